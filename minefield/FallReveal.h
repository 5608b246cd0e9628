// What the board shows between the hero's fall and the mission-end screen:
// every mine that has not gone off laid bare (a flagged one keeps its flag,
// which was right), every flag on a safe cell crossed out, and a pulsing red
// frame round the mine whose blast took the last of the hero's health.
//
// Only what the cells show changes, never their state: the counters and the
// mission's results stay as they were when the hero fell.
#pragma once

#include "engine/nodes/Node.h"

#include "minefield/MineSprite.h"

class FallReveal : public engine::Node {
public:
    static constexpr const char* FRAME_UNEXPLODED = "Mine_Open_Unexploded.png";
    static constexpr const char* FRAME_WRONG_FLAG = "Mine_Flag_Wrong.png";
    // Above the cells, their effects and the hint's mark.
    static constexpr int Z_ORDER = 3;

    // Shows the truth of the field on the grid's cells; `lastBlow` (may be
    // null: a hint can take the last health too) gets the mark. Add the
    // result to the board at Z_ORDER.
    static FallReveal* create(const Minefield& field, const MineSprite::Grid& grid, const MineSprite* lastBlow);
    bool init(const Minefield& field, const MineSprite::Grid& grid, const MineSprite* lastBlow);

    // The last blow's mark, a child of this node; null when there is none.
    const engine::Node* lastBlowMark() const { return lastBlowMark_; }

private:
    friend class engine::Creation;

    FallReveal() = default;
    using engine::Node::init;

    engine::Node* lastBlowMark_ = nullptr;
};
