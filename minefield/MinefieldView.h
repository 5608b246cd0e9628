// The minefield on screen: a grid of cell sprites that shows one mission's
// model (which it owns), the banners and marks that go with it, and the
// timers that step the model. Input lives in BoardLayer, built on this.
//
// Stepping: the clock is a timer that falls due at each whole second of
// mission time; while a chain of explosions is due, or the no-guess search
// runs, the per-frame update steps the model every frame, and otherwise it
// only runs on frames that come anyway (so an idle mission sleeps).
//
// When the hero falls the board stops its chains and shows the truth (see
// FallReveal); the input built on top is told through endInput().
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/nodes/Sprite.h"

#include "common/Translation.h"
#include "minefield/ItemSource.h"
#include "minefield/MineSprite.h"
#include "minefield/Minefield.h"
#include "minefield/MinefieldListener.h"

class BoardHost;
class FallReveal;
class HeroVitals;

namespace engine {
class Scene;
}  // namespace engine

class MinefieldView : public engine::Sprite, private MinefieldListener, private ItemSource {
public:
    using Grid = MineSprite::Grid;

    static constexpr float CELL_PITCH = MineSprite::CELL_PITCH;
    static constexpr const char* NO_GUARANTEE_TEXT = N_("本局无法保证无猜");
    // Key H: marks what a careful player would open next (see BoardHint)
    // with a pulsing frame, lights the numbers that prove it for a while,
    // or, when nothing is provably safe, names the best guess's chance. A
    // hint costs the hero health; the mark goes at the next click.
    static constexpr float HINT_PROOF_SEC = 2.0F;
    static constexpr const char* HINT_GUESS_PREFIX = N_("猜：");
    // Long-press cue: a white frame that swells and fades from the flagged cell.
    static constexpr float LONG_PRESS_CUE_SEC = 0.3F;

    // The screen the board is played on; it must outlive the board's input,
    // or be taken back with null. Without one, no item is found, no opening
    // pass runs and a restart keeps the mission on screen.
    void setHost(BoardHost* screen) { host_ = screen; }
    BoardHost* host() const { return host_; }

    Minefield& minefield() { return *field_; }
    const Minefield& minefield() const { return *field_; }
    const Grid& grid() const { return grid_; }
    MineSprite* cellSprite(int cell) const;

    void onEnter() override;
    // Steps the model's chains and judges its moves.
    void update(float dt) override;

    void showHint();
    // The hinted cell's mark (a child of this board) and its guess label, if any.
    engine::Node* hintMark() const { return hintMarkNode_; }
    const FallReveal* fallReveal() const { return fallRevealNode_; }

protected:
    MinefieldView() = default;
    ~MinefieldView() override;
    // Builds the model and the grid of closed cells (none for a degenerate
    // size). `hero` may be null, and must outlive the mission's play.
    bool init(int mines, int rows, int columns, HeroVitals* hero, bool withItems);

    // Tells the player a long press set its flag and may end.
    void showLongPressCue(const MineSprite* cell);
    bool cellContains(const MineSprite* cell, const engine::Vec2& scenePoint) const;
    // Cells share their edges, so a point on an edge lies in two cells: a
    // click takes the first in row order, a chord the last.
    MineSprite* firstCellAt(const engine::Vec2& scenePoint) const;
    MineSprite* lastCellAt(const engine::Vec2& scenePoint) const;
    int cellOf(const MineSprite* cell) const;

    // The hero fell: the input built on top takes no more.
    virtual void endInput() = 0;
    void clearHint();
    void restartMission();
    // Once after a click or chord that opened cells.
    void applyAfterOpeningPass();

    // Only the sized init makes a usable board.
    using engine::Sprite::init;

private:
    void buildGrid();
    void paceUpdates();
    void armClock();
    void showFall(std::optional<int> lastBlow);
    void announce(const std::string& text, float shownSec);
    engine::Node* makeHintMark(const MineSprite* cell) const;
    void lightProof(const MineSprite* number);

    // The model's news.
    void cellChanged(int cell, Change change) override;
    void chainFired(int cell) override;
    void playerOpened() override;
    void itemFound(int cell, const std::string& itemName) override;
    void noGuessSearchBegan(int firstCell) override;
    void noGuessSearchEnded(int firstCell, bool guaranteed) override;
    void heroFell(std::optional<int> lastBlow) override;
    void boardCleared() override;
    // The bag, through the host.
    bool hasRoom() const override;
    std::optional<std::string> takeItem(int cell) override;

    std::unique_ptr<Minefield> field_;
    Grid grid_;
    engine::Node* hintMarkNode_ = nullptr;  // a child of this board
    FallReveal* fallRevealNode_ = nullptr;  // a child of this board
    BoardHost* host_ = nullptr;             // the screen around the board; not owned
};
