// Moves a page of rows up and down as the honour roll's page moves: by
// dragging with the left button, by the wheel (a row a notch) and by the
// keys Up / Down (a row), Page Up / Page Down (a page), Home and End.
//
// The page's y runs from 0 (its start) up to a top the screen sets; it
// never leaves that range. The scroller belongs to the screen that owns
// the page and registers its listeners on that screen, so they go with it.
#pragma once

#include <functional>

#include "engine/base/Types.h"
#include "engine/events/EventKeyboard.h"

namespace engine {
class EventMouse;
class Node;
}  // namespace engine

class PageScroller {
public:
    // Called after every move with the page's new y.
    using Moved = std::function<void(float y)>;

    // `screen` owns the page and the scroller; the page is one of its
    // descendants.
    PageScroller(engine::Node& screen, engine::Node& page, Moved moved);

    // The highest y, the height of a row and of a page step.
    void setRange(float topY, float rowHeight, float pageStep);
    // Registers the mouse listener on the screen. Keys come through
    // handleKey, from the screen's own keyboard listener, which has keys
    // of its own (Escape).
    void listen();
    // True when the key moves the page.
    bool handleKey(engine::KeyCode keyCode);

    void moveTo(float y);
    void moveBy(float dy);

    float topY() const { return topY_; }
    float rowHeight() const { return rowHeight_; }
    float pageStep() const { return pageStep_; }
    // How far the cursor travelled since the last press: a press and release
    // that moved the page are a drag, not a click.
    float dragDistance() const { return dragDistance_; }

private:
    void pressed(const engine::EventMouse& event);
    void dragged(const engine::EventMouse& event);

    engine::Node& screen_;
    engine::Node& page_;
    Moved moved_;
    float topY_ = 0.0F;
    float rowHeight_ = 1.0F;
    float pageStep_ = 1.0F;
    engine::Vec2 lastDragPoint_;
    float dragDistance_ = 0.0F;
};
