// The minefield of one mission: a grid of cells, its size and mine count,
// and the mouse and keyboard handling of the board.
//
// The mines are not placed when the board is built: every cell starts closed
// and empty, and the first left click that lands on a cell scatters them
// away from that cell and its neighbours, so the first click opens a blank
// region.
//
// Input: clicks are taken on release; a release over one of the dead zones
// (the bag, the game screen's two buttons) is not a click; the right button
// drags the board; both buttons over an open number make a chord; the wheel
// and X/Z zoom about the board's bottom-left corner; F2 restarts; H asks
// for a hint. A left press held still on a closed cell (a finger's, too)
// flags it (see LongPress).
//
// Keyboard play: the cursor keys move a cursor over the cells (see
// BoardCursor), Space or Enter acts there as a left click would (a
// two-button click on an open cell), F as a right click; the board scrolls
// to keep the cursor in view.
//
// When the hero falls the board takes no more input, stops its chains and
// shows the truth (see FallReveal); a cleared board flags its last mines.
#pragma once

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Types.h"
#include "engine/nodes/Sprite.h"

#include "minefield/LongPress.h"
#include "minefield/MineSprite.h"
#include "minefield/NoGuessSearch.h"

class BoardCursor;
class BoardHost;
class FallReveal;

namespace engine {
class EventListenerKeyboard;
class EventListenerMouse;
class EventMouse;
enum class KeyCode;
}  // namespace engine

class BoardLayer : public engine::Sprite {
public:
    using Grid = MineSprite::Grid;

    // Cells are 40 × 40 frames laid edge to edge.
    static constexpr float CELL_PITCH = 40.0F;
    static constexpr float MIN_SCALE = 0.3F;
    static constexpr float MAX_SCALE = 2.0F;
    static constexpr double ZOOM_STEP = 0.1;
    // A right-button drag that moved the board this far or less on both
    // axes still counts as a click.
    static constexpr float DRAG_CLICK_TOLERANCE = 3.0F;
    // Whether the left or right button is held, as far as any board has
    // seen; shared by every board and kept from one board to the next.
    static inline bool leftButtonDown = false;
    static inline bool rightButtonDown = false;
    // The part of the game screen, in scene coordinates, where the board
    // shows: right of the status bar, a little inside the window's edges.
    // The keyboard's cursor is kept in it.
    static constexpr engine::Rect VIEW_AREA = engine::Rect(230.0F, 8.0F, 786.0F, 684.0F);

    static BoardLayer* create(int mines, int rows, int columns);
    // The screen the board is played on; it must outlive the board's input,
    // or be taken back with null. Without one, no item is found, no opening
    // pass runs and a restart keeps the mission on screen.
    void setHost(BoardHost* screen) { host_ = screen; }
    BoardHost* host() const { return host_; }
    // Screen areas, in scene coordinates, where a release is not a click:
    // the other widgets of the screen the board is played on.
    void setDeadZones(std::vector<engine::Rect> zones) { deadZones_ = std::move(zones); }
    // The sizes are kept as given. A board with fewer than one mine or
    // fewer than two rows or columns has no cells at all.
    bool init(int mines, int rows, int columns);

    // Builds the grid of closed empty cells (none for a degenerate size).
    void generateCells();
    // Scatters the mines at the board's first left click on a cell, away
    // from that cell and its neighbours, then links every cell and counts
    // its adjacent mines. Picks that land on the first cell's neighbourhood
    // count without placing a mine, so the board may hold fewer mines than
    // asked for, and the loop always ends.
    void placeMines(MineSprite* firstCell);
    // Points for one correctly flagged mine on a board of this size and
    // density.
    int pointsPerMine() const;

    void onEnter() override;
    void onExit() override;
    // Refreshes the chord preview while both buttons are held over a cell.
    void update(float dt) override;

    // Read by the status bar and the game screen.
    Grid grid;
    int mineCount = 0;
    int rowCount = 0;
    int columnCount = 0;
    // Chance term of the item draw of an opened cell; 0 when the hero
    // plays without items.
    double itemProbability = 0.0;
    // True until the first left click on a cell has placed the mines.
    bool firstClickPending = false;
    // Set by the game screen before the first click: the mines are placed
    // so that the whole board can be opened from that click by reasoning
    // alone. The search runs off the frame; meanwhile the clicked cell shows
    // pressed and the board takes no clicks. A search that finds nothing in
    // its time limit gives a normal board and says so.
    bool noGuess = false;
    std::chrono::milliseconds noGuessTimeLimit = NoGuessSearch::TIME_LIMIT;
    static constexpr const char* NO_GUARANTEE_TEXT = "本局无法保证无猜";
    // Whether a no-guess search is running, and whether the board it placed
    // was checked to need no guess.
    bool noGuessSearchRunning() const { return noGuessSearch != nullptr; }
    bool noGuessGuaranteed = false;

    // The cells as a kept game stores them, row by row, and back. Restoring
    // takes firstClickPending as already set: a board whose mines are placed
    // links its cells to their neighbours first.
    std::vector<SavedCell> savedCells() const;
    void restoreCells(const std::vector<SavedCell>& cells);

    // Key H: marks what a careful player would open next (see BoardHint)
    // with a pulsing frame, lights the numbers that prove it for a while,
    // or, when nothing is provably safe, names the best guess's chance. A
    // hint costs the hero health; the mark goes at the next click.
    static constexpr float HINT_COST = 0.02F;
    static constexpr float HINT_PROOF_SEC = 2.0F;
    static constexpr const char* HINT_GUESS_PREFIX = "猜：";
    void showHint();
    // The hinted cell's mark (a child of this board) and its guess label, if any.
    engine::Node* hintMark() const { return hintMarkNode; }

    // The keyboard's cursor, a child of this board; null on a board without
    // cells.
    const BoardCursor* cursor() const { return cursorNode; }
    // Long-press cue: a white frame that swells and fades from the flagged cell.
    static constexpr float LONG_PRESS_CUE_SEC = 0.3F;

    // Called by a mine whose blast takes the hero's last health.
    void noteFatalBlow(MineSprite* cell);
    // The hero fell: no more input, the chains stop where they are, and the
    // cells show the truth.
    void showFall();
    const FallReveal* fallReveal() const { return fallRevealNode; }
    // The board was cleared: the mines left get their flags, quietly.
    void flagRemainingMines();

private:
    friend class engine::Creation;

    BoardLayer() = default;
    // Only the sized init makes a usable board.
    using engine::Sprite::init;

    double computeItemProbability() const;

    void onMouseDown(engine::EventMouse* event);
    void onMouseUp(engine::EventMouse* event);
    void onMouseMove(engine::EventMouse* event);
    void onMouseScroll(engine::EventMouse* event);
    void onKeyPressed(engine::KeyCode keyCode);
    void onKeyRepeated(engine::KeyCode keyCode);

    bool inDeadZone(const engine::Vec2& scenePoint) const;
    bool boardMovedBeyondClick() const;
    bool cellContains(const MineSprite* cell, const engine::Vec2& scenePoint) const;
    MineSprite* firstCellAt(const engine::Vec2& scenePoint) const;
    MineSprite* lastCellAt(const engine::Vec2& scenePoint) const;
    void click(MineSprite* cell, int button);
    void openCell(MineSprite* cell);
    void moveCursor(engine::KeyCode keyCode);
    MineSprite* cursorCell() const;
    void pressAtCursor();
    void flagAtCursor();
    bool readyAtCursor();
    void placeCursorInView();
    void scrollToShow(const MineSprite* cell);
    void keepCursorInView();
    void beginLongPress(const engine::Vec2& scenePoint);
    void advanceLongPress(float dtSec);
    void endLongPress();
    void showLongPressCue(const MineSprite* cell);
    void startNoGuessSearch(MineSprite* firstCell);
    void pollNoGuessSearch();
    void layMines(const std::vector<std::uint8_t>& mines);
    void announceNoGuarantee();
    void clearHint();
    engine::Node* makeHintMark(const MineSprite* cell) const;
    void lightProof(const MineSprite* number);
    void endChord();
    void zoomBy(double step);
    void restartMission();
    // Gives the hero the carried items' per-opening effects once after a
    // click or chord that opened cells.
    void applyAfterOpeningPass();

    bool dragged = false;
    bool chordActive = false;
    engine::Vec2 pointerPos;
    engine::Vec2 pressBoardPos;
    engine::Vec2 lastDragPos;
    MineSprite* chordCell = nullptr;                      // a child of this board
    engine::EventListenerMouse* mouseListener = nullptr;  // held by the event dispatcher
    engine::EventListenerKeyboard* keyboardListener = nullptr;
    std::unique_ptr<NoGuessSearch> noGuessSearch;
    MineSprite* noGuessFirstCell = nullptr;  // a child of this board
    engine::Node* hintMarkNode = nullptr;    // a child of this board
    BoardCursor* cursorNode = nullptr;       // a child of this board
    LongPress longPress;
    bool inputEnded = false;
    bool cursorPlaced = false;
    MineSprite* fatalBlowCell = nullptr;   // a child of this board
    FallReveal* fallRevealNode = nullptr;  // a child of this board
    BoardHost* host_ = nullptr;            // the screen around the board; not owned
    std::vector<engine::Rect> deadZones_;
};
