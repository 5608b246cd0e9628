/*
 * Keeps a page node's y between 0 and a top set by setRange, moving it from left-button drags,
 * wheel notches and keys. Every move goes through moveTo, which clamps and then reports the new y
 * to the moved callback. listen registers the mouse handlers on the screen, while keys reach
 * handleKey from the screen's own listener. A press records the cursor and resets the drag
 * distance that later moves add to.
 */
#include "screens/PageScroller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventMouse.h"
#include "engine/nodes/Node.h"

using namespace engine;

PageScroller::PageScroller(Node& screen, Node& page, Moved moved)
    : screen_(screen), page_(page), moved_(std::move(moved)) {}

void PageScroller::setRange(float topY, float rowHeight, float pageStep) {
    // Negative tops are raised to 0, which keeps std::clamp's lower bound at or below its upper.
    topY_ = std::max(0.0F, topY);
    rowHeight_ = rowHeight;
    pageStep_ = pageStep;
    // Re-clamps the current y into the new range and reports it.
    moveTo(page_.getPositionY());
}

void PageScroller::listen() {
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseDown = [this](EventMouse* event) { pressed(*event); };
    mouse->onMouseMove = [this](EventMouse* event) { dragged(*event); };
    // The wheel turned towards the player brings the later rows up.
    mouse->onMouseScroll = [this](EventMouse* event) { moveBy(event->getScrollY() * rowHeight_); };
    screen_.getEventDispatcher()->addEventListenerWithSceneGraphPriority(mouse, &screen_);
}

bool PageScroller::handleKey(KeyCode keyCode) {
    switch (keyCode) {
        case KeyCode::KEY_HOME: moveTo(0.0F); return true;
        case KeyCode::KEY_END: moveTo(topY_); return true;
        case KeyCode::KEY_PG_DOWN: moveBy(pageStep_); return true;
        case KeyCode::KEY_PG_UP: moveBy(-pageStep_); return true;
        case KeyCode::KEY_DOWN_ARROW: moveBy(rowHeight_); return true;
        case KeyCode::KEY_UP_ARROW: moveBy(-rowHeight_); return true;
        default: return false;
    }
}

void PageScroller::moveTo(float y) {
    page_.setPositionY(std::clamp(y, 0.0F, topY_));
    if (moved_) moved_(page_.getPositionY());
}

void PageScroller::moveBy(float dy) { moveTo(page_.getPositionY() + dy); }

void PageScroller::pressed(const EventMouse& event) {
    lastDragPoint_ = event.getLocation();
    dragDistance_ = 0.0F;
}

void PageScroller::dragged(const EventMouse& event) {
    // Moves without the left button neither scroll the page nor add to the drag distance.
    if (event.getMouseButton() != EventMouse::BUTTON_LEFT) return;
    const Vec2 point = event.getLocation();
    const float dy = point.y - lastDragPoint_.y;
    dragDistance_ += std::abs(dy);
    moveBy(dy);
    lastDragPoint_ = point;
}
