// The minefield of one mission as the player works it: the mouse and
// keyboard handling of the board shown by MinefieldView.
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
// When the hero falls the board takes no more input.
#pragma once

#include <utility>
#include <vector>

#include "engine/base/Types.h"

#include "minefield/LongPress.h"
#include "minefield/MinefieldView.h"

class BoardCursor;

namespace engine {
class EventListenerKeyboard;
class EventListenerMouse;
class EventMouse;
enum class KeyCode;
}  // namespace engine

class BoardLayer : public MinefieldView {
public:
    static constexpr float MIN_SCALE = 0.3F;
    static constexpr float MAX_SCALE = 2.0F;
    static constexpr double ZOOM_STEP = 0.1;
    // A right-button drag that moved the board this far or less on both
    // axes still counts as a click.
    static constexpr float DRAG_CLICK_TOLERANCE = 3.0F;
    // The part of the game screen, in scene coordinates, where the board
    // shows: right of the status bar, a little inside the window's edges.
    // The keyboard's cursor is kept in it.
    static constexpr engine::Rect VIEW_AREA = engine::Rect(230.0F, 8.0F, 786.0F, 684.0F);

    // `hero` (may be null) loses health to the mission's mines and hints and
    // must outlive its play; `withItems` false finds no item.
    static BoardLayer* create(int mines, int rows, int columns, HeroVitals* hero, bool withItems);
    bool init(int mines, int rows, int columns, HeroVitals* hero, bool withItems);

    // Screen areas, in scene coordinates, where a release is not a click:
    // the other widgets of the screen the board is played on.
    void setDeadZones(std::vector<engine::Rect> zones) { deadZones_ = std::move(zones); }

    void onEnter() override;
    void onExit() override;
    // Refreshes the chord preview while both buttons are held over a cell.
    void update(float dt) override;

    // The two-button chord on a cell, as its release does: the model's
    // chord or, when the flags do not support it, the neighbours let go.
    bool chordAt(int cell);
    // The chord's preview while both buttons are held: the closed, unflagged
    // neighbours of an open safe cell show pressed, or closed again.
    void previewChord(int cell, bool pressed);

    // Whether the left or right button is held, as far as this board has seen.
    bool leftButtonHeld() const { return leftButtonDown; }
    bool rightButtonHeld() const { return rightButtonDown; }

    // The keyboard's cursor, a child of this board; null on a board without
    // cells.
    const BoardCursor* cursor() const { return cursorNode; }

private:
    friend class engine::Creation;

    BoardLayer() = default;
    // Only the sized init makes a usable board.
    using engine::Sprite::init;

    void endInput() override;

    void onMouseDown(engine::EventMouse* event);
    void onMouseUp(engine::EventMouse* event);
    void onMouseMove(engine::EventMouse* event);
    void onMouseScroll(engine::EventMouse* event);
    void onKeyPressed(engine::KeyCode keyCode);
    void onKeyRepeated(engine::KeyCode keyCode);

    bool inDeadZone(const engine::Vec2& scenePoint) const;
    bool boardMovedBeyondClick() const;
    void click(MineSprite* cell, int button);
    void openCell(const MineSprite* cell);
    void moveCursor(engine::KeyCode keyCode);
    MineSprite* cursorCell() const;
    void pressAtCursor();
    void flagAtCursor();
    bool readyAtCursor();
    void placeCursorInView();
    void scrollToShow(const MineSprite* cell);
    void keepCursorInView();
    void zoomBy(double step);
    void beginLongPress(const engine::Vec2& scenePoint);
    void advanceLongPress(float dtSec);
    void endLongPress();
    void endChord();

    bool leftButtonDown = false;
    bool rightButtonDown = false;
    bool dragged = false;
    bool chordActive = false;
    engine::Vec2 pointerPos;
    engine::Vec2 pressBoardPos;
    engine::Vec2 lastDragPos;
    MineSprite* chordCell = nullptr;                      // a child of this board
    engine::EventListenerMouse* mouseListener = nullptr;  // held by the event dispatcher
    engine::EventListenerKeyboard* keyboardListener = nullptr;
    BoardCursor* cursorNode = nullptr;  // a child of this board
    LongPress longPress;
    bool inputEnded = false;
    bool cursorPlaced = false;
    std::vector<engine::Rect> deadZones_;
};
