// A mouse press, release, move or wheel turn. Positions are in scene
// coordinates (origin bottom-left, y up, design units) for every kind,
// whatever the window's size.
#pragma once

#include "engine/base/Types.h"
#include "engine/events/Event.h"

namespace engine {

class EventMouse : public Event {
public:
    enum class MouseEventType { MOUSE_NONE, MOUSE_DOWN, MOUSE_UP, MOUSE_MOVE, MOUSE_SCROLL };

    static constexpr int BUTTON_NONE = -1;
    static constexpr int BUTTON_LEFT = 0;
    static constexpr int BUTTON_RIGHT = 1;
    static constexpr int BUTTON_MIDDLE = 2;

    explicit EventMouse(MouseEventType mouseEventType) : Event(Type::MOUSE), mouseEventType_(mouseEventType) {}

    MouseEventType getMouseEventType() const { return mouseEventType_; }

    // For moves: the held button (left, else right, else middle), or
    // BUTTON_NONE.
    void setMouseButton(int button) { button_ = button; }
    int getMouseButton() const { return button_; }

    void setCursorPosition(float x, float y) { cursor_ = Vec2(x, y); }
    float getCursorX() const { return cursor_.x; }
    float getCursorY() const { return cursor_.y; }
    Vec2 getLocation() const { return cursor_; }

    // Wheel steps; y positive when the wheel turns towards the user.
    void setScrollData(float scrollX, float scrollY) {
        scrollX_ = scrollX;
        scrollY_ = scrollY;
    }
    float getScrollX() const { return scrollX_; }
    float getScrollY() const { return scrollY_; }

private:
    MouseEventType mouseEventType_;
    int button_ = BUTTON_NONE;
    Vec2 cursor_;
    float scrollX_ = 0.0F;
    float scrollY_ = 0.0F;
};

}  // namespace engine
