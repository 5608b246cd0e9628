// Sections: creation; listeners; the mouse (clicks, chords, drags); the
// wheel and the keys; the keyboard's cursor; the long press; hit tests.
#include "minefield/BoardLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventMouse.h"

#include "minefield/BoardCursor.h"

using namespace engine;

namespace {

constexpr const char* LONG_PRESS_KEY = "longPress";

}  // namespace

BoardLayer* BoardLayer::create(int mines, int rows, int columns, HeroVitals* hero, bool withItems) {
    return createAutoreleased<BoardLayer>(mines, rows, columns, hero, withItems);
}

bool BoardLayer::init(int mines, int rows, int columns, HeroVitals* hero, bool withItems) {
    if (!MinefieldView::init(mines, rows, columns, hero, withItems)) return false;
    if (!grid().empty()) {
        cursorNode = BoardCursor::create(rows, columns);
        if (cursorNode == nullptr) return false;
        addChild(cursorNode, BoardCursor::Z_ORDER);
    }
    return true;
}

void BoardLayer::onEnter() {
    dragged = false;
    pointerPos = Vec2::ZERO;
    pressBoardPos = getPosition();

    mouseListener = EventListenerMouse::create();
    mouseListener->onMouseDown = [this](EventMouse* event) { onMouseDown(event); };
    mouseListener->onMouseUp = [this](EventMouse* event) { onMouseUp(event); };
    mouseListener->onMouseMove = [this](EventMouse* event) { onMouseMove(event); };
    mouseListener->onMouseScroll = [this](EventMouse* event) { onMouseScroll(event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(mouseListener, this);

    keyboardListener = EventListenerKeyboard::create();
    keyboardListener->onKeyPressed = [this](KeyCode keyCode, Event* /*event*/) { onKeyPressed(keyCode); };
    keyboardListener->onKeyRepeated = [this](KeyCode keyCode, Event* /*event*/) { onKeyRepeated(keyCode); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboardListener, this);

    MinefieldView::onEnter();
}

void BoardLayer::onExit() {
    getEventDispatcher()->removeEventListener(mouseListener);
    getEventDispatcher()->removeEventListener(keyboardListener);
    mouseListener = nullptr;
    keyboardListener = nullptr;
    MinefieldView::onExit();
}

void BoardLayer::update(float dt) {
    MinefieldView::update(dt);
    if (chordActive && chordCell != nullptr) previewChord(cellOf(chordCell), true);
}

void BoardLayer::onMouseDown(EventMouse* event) {
    if (inputEnded) return;
    const int button = event->getMouseButton();
    dragged = false;
    chordActive = false;
    chordCell = nullptr;
    pressBoardPos = getPosition();

    if (button == EventMouse::BUTTON_RIGHT) {
        pointerPos = event->getLocation();
        lastDragPos = pointerPos;
        rightButtonDown = true;
    }
    if (button == EventMouse::BUTTON_LEFT) {
        leftButtonDown = true;
    } else if (!leftButtonDown) {
        return;
    }
    if (!rightButtonDown) {
        if (button == EventMouse::BUTTON_LEFT) beginLongPress(event->getLocation());
        return;
    }

    // Both buttons are held now. The chord takes the cell under the last
    // right press or move, not under this event.
    endLongPress();
    chordCell = lastCellAt(pointerPos);
    chordActive = chordCell != nullptr;
}

void BoardLayer::onMouseMove(EventMouse* event) {
    if (inputEnded) return;
    const Vec2 location = event->getLocation();
    longPress.follow(location);
    // The mouse has taken over from the keys.
    if (cursorNode != nullptr && cursorNode->isShown() && firstCellAt(location) != nullptr) cursorNode->hide();
    if (chordActive && chordCell != nullptr && !cellContains(chordCell, location)) {
        previewChord(cellOf(chordCell), false);
        endChord();
    }
    if (event->getMouseButton() == EventMouse::BUTTON_RIGHT) {
        dragged = true;
        setPosition(getPositionX() + (location.x - lastDragPos.x), getPositionY() + (location.y - lastDragPos.y));
        lastDragPos = location;
    }
    pointerPos = location;
}

void BoardLayer::onMouseUp(EventMouse* event) {
    if (inputEnded) return;
    const int button = event->getMouseButton();
    // A long press has already had its effect: its release opens nothing.
    if (button == EventMouse::BUTTON_LEFT && longPress.end()) {
        unschedule(LONG_PRESS_KEY);
        leftButtonDown = false;
        return;
    }
    if (button == EventMouse::BUTTON_LEFT) endLongPress();
    if (inDeadZone(pointerPos)) {
        leftButtonDown = false;
        rightButtonDown = false;
        dragged = false;
        return;
    }
    if (button == EventMouse::BUTTON_LEFT) leftButtonDown = false;
    if (button == EventMouse::BUTTON_RIGHT) rightButtonDown = false;

    // The chord fires on the first of the two releases; the second one is an
    // ordinary release over an open cell.
    if (chordActive) {
        if (chordCell == nullptr) return;
        chordAt(cellOf(chordCell));
        endChord();
        return;
    }
    if (dragged && boardMovedBeyondClick()) {
        dragged = false;
        return;
    }
    MineSprite* cell = firstCellAt(event->getLocation());
    if (cell != nullptr) click(cell, button);
}

void BoardLayer::click(MineSprite* cell, int button) {
    if (minefield().noGuessSearchRunning()) return;
    clearHint();
    if (button == EventMouse::BUTTON_LEFT) {
        leftButtonDown = false;
        openCell(cell);
    } else if (button == EventMouse::BUTTON_RIGHT) {
        rightButtonDown = false;
        minefield().toggleFlag(cellOf(cell));
    }
}

// The model tells the opening pass itself, after its cells have opened.
void BoardLayer::openCell(const MineSprite* cell) { minefield().open(cellOf(cell)); }

bool BoardLayer::chordAt(int cell) {
    if (minefield().chord(cell)) return true;
    previewChord(cell, false);
    return false;
}

// Letting go shows every closed neighbour closed, whatever the cell is: a
// press may have come between two frames, before any preview.
void BoardLayer::previewChord(int cell, bool pressed) {
    const Minefield::Cell& centre = minefield().cell(cell);
    if (pressed && (!centre.opened || centre.value < 0)) return;
    for (const int neighbour : minefield().neighbours(cell)) {
        const Minefield::Cell& around = minefield().cell(neighbour);
        if (around.opened || around.flagged) continue;
        if (pressed) {
            cellSprite(neighbour)->showPressed();
        } else {
            cellSprite(neighbour)->showClosed();
        }
    }
}

void BoardLayer::endChord() {
    chordActive = false;
    chordCell = nullptr;
}

// The wheel turned towards the player (positive) zooms out.
void BoardLayer::onMouseScroll(EventMouse* event) {
    if (inputEnded) return;
    const float scrollY = event->getScrollY();
    if (scrollY > 0.0F) {
        zoomBy(-ZOOM_STEP);
    } else if (scrollY < 0.0F) {
        zoomBy(ZOOM_STEP);
    }
    if (getScale() < MIN_SCALE) setScale(MIN_SCALE);
    if (getScale() > MAX_SCALE) setScale(MAX_SCALE);
    keepCursorInView();
}

void BoardLayer::onKeyPressed(KeyCode keyCode) {
    if (inputEnded) return;
    if (BoardCursor::isMoveKey(keyCode)) {
        moveCursor(keyCode);
        return;
    }
    switch (keyCode) {
        case KeyCode::KEY_SPACE:
        case KeyCode::KEY_ENTER:
        case KeyCode::KEY_KP_ENTER: pressAtCursor(); break;
        case KeyCode::KEY_F: flagAtCursor(); break;
        case KeyCode::KEY_F2: restartMission(); break;
        case KeyCode::KEY_H: showHint(); break;
        case KeyCode::KEY_X:
            zoomBy(-ZOOM_STEP);
            if (getScale() < MIN_SCALE) setScale(MIN_SCALE);
            keepCursorInView();
            break;
        case KeyCode::KEY_Z:
            zoomBy(ZOOM_STEP);
            if (getScale() > MAX_SCALE) setScale(MAX_SCALE);
            keepCursorInView();
            break;
        default: break;
    }
}

// --- the keyboard's cursor --------------------------------------------------

// Only the cursor keys repeat: a held Space or F would open or flag on and
// off, a held F2 restart again and again.
void BoardLayer::onKeyRepeated(KeyCode keyCode) {
    if (!inputEnded && BoardCursor::isMoveKey(keyCode)) moveCursor(keyCode);
}

// The step is taken in double precision and stored as the node's float scale.
void BoardLayer::zoomBy(double step) { setScale(static_cast<float>(static_cast<double>(getScale()) + step)); }

// After a zoom, a cursor on show stays in view.
void BoardLayer::keepCursorInView() {
    if (cursorNode != nullptr && cursorNode->isShown()) scrollToShow(cursorCell());
}

// A hidden cursor comes back where it was without moving: the first key
// shows the player where the next one acts. The very first time it comes
// up in the middle of what is on show.
void BoardLayer::moveCursor(KeyCode keyCode) {
    if (cursorNode == nullptr) return;
    if (!cursorNode->isShown()) {
        placeCursorInView();
    } else {
        cursorNode->move(keyCode);
    }
    scrollToShow(cursorCell());
}

void BoardLayer::placeCursorInView() {
    if (cursorPlaced) {
        cursorNode->show();
        return;
    }
    cursorPlaced = true;
    const Rect board(convertToWorldSpace(Vec2::ZERO), Size(CELL_PITCH * static_cast<float>(minefield().columns()),
                                                           CELL_PITCH * static_cast<float>(minefield().rows())) *
                                                          getScale());
    const float left = std::max(board.getMinX(), VIEW_AREA.getMinX());
    const float right = std::min(board.getMaxX(), VIEW_AREA.getMaxX());
    const float bottom = std::max(board.getMinY(), VIEW_AREA.getMinY());
    const float top = std::min(board.getMaxY(), VIEW_AREA.getMaxY());
    const MineSprite* middle = firstCellAt(Vec2((left + right) * 0.5F, (bottom + top) * 0.5F));
    if (middle != nullptr) {
        cursorNode->moveTo(middle->row(), middle->column());
    } else {
        cursorNode->moveTo(minefield().rows() / 2, minefield().columns() / 2);
    }
    cursorNode->show();
}

MineSprite* BoardLayer::cursorCell() const {
    return cellSprite(minefield().cellAt(cursorNode->row(), cursorNode->column()));
}

// Moves the board just enough to bring the whole cell into the view area,
// along each axis on its own.
void BoardLayer::scrollToShow(const MineSprite* cell) {
    const Vec2 corner = convertToWorldSpace(cell->getPosition());
    const float side = CELL_PITCH * getScale();
    const auto shift = [](float low, float high, float viewLow, float viewHigh) {
        if (low < viewLow) return viewLow - low;
        if (high > viewHigh) return viewHigh - high;
        return 0.0F;
    };
    const float dx = shift(corner.x, corner.x + side, VIEW_AREA.getMinX(), VIEW_AREA.getMaxX());
    const float dy = shift(corner.y, corner.y + side, VIEW_AREA.getMinY(), VIEW_AREA.getMaxY());
    if (dx != 0.0F || dy != 0.0F) setPosition(getPosition() + Vec2(dx, dy));
}

// Space or Enter: a left click on a closed cell, a two-button click on an
// open one. With the cursor hidden it only shows the cursor.
void BoardLayer::pressAtCursor() {
    if (!readyAtCursor()) return;
    const MineSprite* cell = cursorCell();
    if (!minefield().cell(cellOf(cell)).opened) {
        openCell(cell);
    } else {
        chordAt(cellOf(cell));
    }
}

void BoardLayer::flagAtCursor() {
    if (readyAtCursor()) minefield().toggleFlag(cellOf(cursorCell()));
}

// Whether a key may act on the cursor's cell: a hidden cursor is only shown,
// and while a no-guess search places the mines the board takes nothing. A
// key that acts takes the hint's mark away, as a click does.
bool BoardLayer::readyAtCursor() {
    if (cursorNode == nullptr) return false;
    if (!cursorNode->isShown()) {
        moveCursor(KeyCode::KEY_NONE);
        return false;
    }
    if (minefield().noGuessSearchRunning()) return false;
    clearHint();
    return true;
}

// --- the long press ---------------------------------------------------------

// Timed from the frames after the press; see LongPress for the first one.
void BoardLayer::beginLongPress(const Vec2& scenePoint) {
    if (inDeadZone(scenePoint)) return;
    MineSprite* cell = firstCellAt(scenePoint);
    if (cell == nullptr || minefield().cell(cellOf(cell)).opened) return;
    longPress.begin(cell, scenePoint);
    unschedule(LONG_PRESS_KEY);
    schedule([this](float dtSec) { advanceLongPress(dtSec); }, LONG_PRESS_KEY);
}

void BoardLayer::advanceLongPress(float dtSec) {
    MineSprite* cell = longPress.advance(dtSec);
    if (!longPress.isTiming()) unschedule(LONG_PRESS_KEY);
    if (cell == nullptr || minefield().noGuessSearchRunning()) return;
    clearHint();
    minefield().toggleFlag(cellOf(cell));
    showLongPressCue(cell);
}

void BoardLayer::endLongPress() {
    longPress.cancel();
    unschedule(LONG_PRESS_KEY);
}

// The hero fell: no more input, and nothing half-done is left on show.
void BoardLayer::endInput() {
    inputEnded = true;
    endLongPress();
    endChord();
    if (cursorNode != nullptr) cursorNode->hide();
}

bool BoardLayer::inDeadZone(const Vec2& scenePoint) const {
    for (const Rect& zone : deadZones_) {
        if (zone.containsPoint(scenePoint)) return true;
    }
    return false;
}

bool BoardLayer::boardMovedBeyondClick() const {
    const Vec2 moved = getPosition() - pressBoardPos;
    return std::abs(moved.x) > DRAG_CLICK_TOLERANCE || std::abs(moved.y) > DRAG_CLICK_TOLERANCE;
}
