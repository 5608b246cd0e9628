/*
 * Repaints the grid's cells in place and, when a last blow is given, adds one pulsing mark made of
 * two frames over that cell as this node's only child. The model's cells are only read, never
 * changed.
 */
#include "minefield/FallReveal.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"

#include "common/SharedFrameCache.h"
#include "minefield/CellFrame.h"

using namespace engine;

namespace {

// A red frame on a dark rim, breathing like the hint's mark so that it is
// found at once on a big board.
const Color4B BLOW_RIM(40, 10, 10, 230);
const Color4B BLOW_COLOUR(255, 48, 36, 255);
constexpr float BLOW_RIM_SIDE = 50.0F;
constexpr float BLOW_RIM_EDGE = 8.0F;
constexpr float BLOW_SIDE = 48.0F;
constexpr float BLOW_EDGE = 5.0F;
constexpr float BLOW_PULSE_SEC = 0.3F;
constexpr float BLOW_PULSE_SCALE = 1.15F;

void show(MineSprite* cell, const char* frameName) { cell->setSpriteFrame(sharedFrame(frameName)); }

}  // namespace

FallReveal* FallReveal::create(const Minefield& field, const MineSprite::Grid& grid, const MineSprite* lastBlow) {
    return createAutoreleased<FallReveal>(field, grid, lastBlow);
}

bool FallReveal::init(const Minefield& field, const MineSprite::Grid& grid, const MineSprite* lastBlow) {
    if (!Node::init()) return false;
    for (const auto& cells : grid) {
        for (MineSprite* cell : cells) {
            const Minefield::Cell& state = field.cell(cell->row(), cell->column());
            // The two tests exclude each other, so each cell is repainted at most once, and a
            // flagged mine is left showing its flag.
            if (state.value == Minefield::MINE && !state.flagged) show(cell, FRAME_UNEXPLODED);
            if (state.flagged && state.value != Minefield::MINE) show(cell, FRAME_WRONG_FLAG);
        }
    }
    if (lastBlow == nullptr) return true;
    Node* mark = Node::create();
    CellFrame* rim = CellFrame::create(BLOW_RIM, BLOW_RIM_SIDE, BLOW_RIM_EDGE);
    CellFrame* frame = CellFrame::create(BLOW_COLOUR, BLOW_SIDE, BLOW_EDGE);
    // A frame that fails to build leaves the reveal without its mark but still succeeds, keeping
    // the cells already repainted.
    if (rim == nullptr || frame == nullptr) return true;
    mark->addChild(rim);
    mark->addChild(frame);
    // Half a pitch on each axis is added to the cell's position, the point about which the centred
    // frames are drawn.
    const float half = MineSprite::CELL_PITCH * 0.5F;
    mark->setPosition(lastBlow->getPosition() + Vec2(half, half));
    // Each pulse grows to 1.15 over 0.3 s and shrinks back over 0.3 s, a 0.6 s cycle repeated for
    // as long as the node lives.
    mark->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(BLOW_PULSE_SEC, BLOW_PULSE_SCALE), ScaleTo::create(BLOW_PULSE_SEC, 1.0F))));
    addChild(mark);
    lastBlowMark_ = mark;
    return true;
}
