// Turns raw pointer and key input (already in scene coordinates) into the
// engine's events. The window layer and tests both feed input through it.
//
// Rules: only the left button makes a touch, and only when pressed inside the
// scene; for one press, move or release the touch event is dispatched before
// the mouse event; moves carry the held button (left, else right, else
// middle); a key that is already down does not press again, its
// auto-repeats come as repeat events (EventKeyboard::isRepeat). A finger on
// a touch screen is the left button: the first finger down presses it, moves
// it and lifts it; other fingers meanwhile are ignored, and so is a finger
// while the mouse's left button is held.
//
// While the director has a scene switch pending, input reaches no listener:
// it was aimed at the scene on screen, which is about to be left or covered,
// and a second switch asked for on its behalf would stack a second screen or
// keep a dead one. A press that starts then is ignored whole, its moves and
// its release included, even when they come after the switch; a touch that
// the held-back release would have ended is cancelled instead.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventMouse.h"
#include "engine/events/Touch.h"

namespace engine {

class EventDispatcher;

class InputRouter {
public:
    // What the router asks of the loop that shows the scenes: the scene's
    // size in design units, and whether a scene switch is pending.
    struct SceneState {
        std::function<Size()> sceneSize;
        std::function<bool()> switchPending;
    };

    InputRouter(EventDispatcher& dispatcher, SceneState scene);

    void mouseButtonDown(int button, const Vec2& scenePoint);
    void mouseButtonUp(int button, const Vec2& scenePoint);
    void mouseMoved(const Vec2& scenePoint);
    // At the last known cursor position.
    void mouseWheel(float scrollX, float scrollY);
    void keyDown(KeyCode keyCode);
    // The desktop's auto-repeat of a key that is down; nothing for a key
    // that is not, or whose press was held back.
    void keyRepeated(KeyCode keyCode);
    void keyUp(KeyCode keyCode);
    // The finger goes to its point before it presses, as a mouse would, so
    // that whoever follows the pointer sees it arrive there first.
    void fingerDown(std::int64_t fingerId, const Vec2& scenePoint);
    void fingerMoved(std::int64_t fingerId, const Vec2& scenePoint);
    void fingerUp(std::int64_t fingerId, const Vec2& scenePoint);

    Vec2 getCursorPosition() const { return cursor_; }
    bool isButtonHeld(int button) const { return validButton(button) && buttonHeld_[button]; }
    // Forgets held buttons, keys, the finger and the current touch (the
    // director's reset).
    void reset();

private:
    static constexpr int BUTTON_COUNT = 3;

    static bool validButton(int button) { return button >= 0 && button < BUTTON_COUNT; }
    bool heldBack() const;
    bool insideScene(const Vec2& point) const;
    int heldButton() const;
    void dispatchMouse(EventMouse::MouseEventType type, int button);
    void cancelTouch();

    EventDispatcher& dispatcher_;
    SceneState scene_;
    Vec2 cursor_;
    bool buttonHeld_[BUTTON_COUNT] = {false, false, false};
    // Pressed while a switch was pending: not held for anyone, and released
    // in silence.
    bool buttonIgnored_[BUTTON_COUNT] = {false, false, false};
    RefPtr<Touch> touch_;
    std::set<KeyCode> keysDown_;
    std::set<KeyCode> keysIgnored_;
    std::optional<std::int64_t> finger_;  // the finger acting as the left button
};

}  // namespace engine
