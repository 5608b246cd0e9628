/*
 * Turns raw pointer, finger and key input into touch, mouse and keyboard events for one
 * dispatcher. Each entry point asks whether a scene switch is pending; presses held back are
 * marked in buttonIgnored_ or keysIgnored_ so that their releases stay silent. touch_ lives from a
 * left press inside the scene until its release ends it or a held-back release cancels it.
 */
#include "engine/events/InputRouter.h"

#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventTouch.h"

namespace engine {

InputRouter::InputRouter(EventDispatcher& dispatcher, SceneState scene)
    : dispatcher_(dispatcher), scene_(std::move(scene)) {}

void InputRouter::mouseButtonDown(int button, const Vec2& scenePoint) {
    cursor_ = scenePoint;
    if (heldBack()) {
        if (validButton(button)) buttonIgnored_[button] = true;
        return;
    }
    if (validButton(button)) buttonHeld_[button] = true;
    if (button == EventMouse::BUTTON_LEFT && insideScene(scenePoint)) {
        touch_ = RefPtr<Touch>(new Touch(scenePoint));
        touch_->release();  // the RefPtr holds the only reference
        EventTouch began(EventTouch::EventCode::BEGAN, touch_.get());
        dispatcher_.dispatchEvent(&began);
    }
    // Every press still gives a mouse down, whatever the button and whether or not a touch began.
    dispatchMouse(EventMouse::MouseEventType::MOUSE_DOWN, button);
}

void InputRouter::mouseButtonUp(int button, const Vec2& scenePoint) {
    cursor_ = scenePoint;
    // std::exchange reads and clears the flag at once, so a silent release is consumed once and
    // the next press of that button counts again.
    if (validButton(button) && std::exchange(buttonIgnored_[button], false)) return;
    if (validButton(button)) buttonHeld_[button] = false;
    if (heldBack()) {
        // The touch begun before the switch is cancelled rather than ended, so it does not stay
        // open.
        if (button == EventMouse::BUTTON_LEFT) cancelTouch();
        return;
    }
    if (button == EventMouse::BUTTON_LEFT && touch_) {
        // Moving out clears touch_ before dispatch, so listeners see no current touch, while the
        // local RefPtr keeps the touch alive until the event is done.
        const RefPtr<Touch> touch = std::move(touch_);
        touch->moveTo(scenePoint);
        EventTouch ended(EventTouch::EventCode::ENDED, touch.get());
        dispatcher_.dispatchEvent(&ended);
    }
    dispatchMouse(EventMouse::MouseEventType::MOUSE_UP, button);
}

void InputRouter::mouseMoved(const Vec2& scenePoint) {
    cursor_ = scenePoint;
    if (heldBack()) return;
    if (touch_) {
        // A copy, not a move: the touch stays current, and the copy keeps it alive if a listener
        // calls reset.
        const RefPtr<Touch> touch = touch_;
        touch->moveTo(scenePoint);
        EventTouch moved(EventTouch::EventCode::MOVED, touch.get());
        dispatcher_.dispatchEvent(&moved);
    }
    dispatchMouse(EventMouse::MouseEventType::MOUSE_MOVE, heldButton());
}

void InputRouter::mouseWheel(float scrollX, float scrollY) {
    // Wheel turns leave cursor_ alone and report the last pointer position.
    if (heldBack()) return;
    EventMouse event(EventMouse::MouseEventType::MOUSE_SCROLL);
    event.setCursorPosition(cursor_.x, cursor_.y);
    event.setScrollData(scrollX, scrollY);
    dispatcher_.dispatchEvent(&event);
}

// An ignored key stays down, so that it does not repeat after the switch.
void InputRouter::keyDown(KeyCode keyCode) {
    // insert fails for a key already down, so a second keyDown before keyUp sends nothing.
    if (!keysDown_.insert(keyCode).second) return;
    if (heldBack()) {
        keysIgnored_.insert(keyCode);
        return;
    }
    EventKeyboard event(keyCode, true);
    dispatcher_.dispatchEvent(&event);
}

void InputRouter::keyRepeated(KeyCode keyCode) {
    // A key pressed before the switch keeps repeating after it; one pressed during the switch
    // stays in keysIgnored_ and never repeats.
    if (keysDown_.count(keyCode) == 0 || keysIgnored_.count(keyCode) > 0 || heldBack()) return;
    EventKeyboard event(keyCode, true, true);
    dispatcher_.dispatchEvent(&event);
}

void InputRouter::keyUp(KeyCode keyCode) {
    keysDown_.erase(keyCode);
    // keysDown_ is cleared first, so even a silent or held-back release leaves the key free to be
    // pressed again.
    if (keysIgnored_.erase(keyCode) > 0 || heldBack()) return;
    EventKeyboard event(keyCode, false);
    dispatcher_.dispatchEvent(&event);
}

void InputRouter::fingerDown(std::int64_t fingerId, const Vec2& scenePoint) {
    // A second finger, or a finger while the left button is held or silently pressed, is dropped,
    // and its later moves and lifts fail the id check.
    if (finger_ || buttonHeld_[EventMouse::BUTTON_LEFT] || buttonIgnored_[EventMouse::BUTTON_LEFT]) return;
    finger_ = fingerId;
    // The move runs before the press, so it sends only a mouse move; the press then begins the
    // touch at that point.
    mouseMoved(scenePoint);
    mouseButtonDown(EventMouse::BUTTON_LEFT, scenePoint);
}

void InputRouter::fingerMoved(std::int64_t fingerId, const Vec2& scenePoint) {
    if (finger_ == fingerId) mouseMoved(scenePoint);
}

void InputRouter::fingerUp(std::int64_t fingerId, const Vec2& scenePoint) {
    if (finger_ != fingerId) return;
    finger_.reset();
    mouseButtonUp(EventMouse::BUTTON_LEFT, scenePoint);
}

void InputRouter::reset() {
    for (bool& held : buttonHeld_) held = false;
    for (bool& ignored : buttonIgnored_) ignored = false;
    // Nothing is dispatched here: the current touch is dropped without a cancel.
    touch_.reset();
    keysDown_.clear();
    keysIgnored_.clear();
    finger_.reset();
    cursor_ = Vec2::ZERO;
}

bool InputRouter::heldBack() const { return scene_.switchPending(); }

bool InputRouter::insideScene(const Vec2& point) const {
    // The rectangle runs from the origin to the scene size, e.g. for a 480x320 scene a press at
    // (500, 10) makes a mouse down but no touch.
    return Rect(Vec2::ZERO, scene_.sceneSize()).containsPoint(point);
}

// Whoever took the touch forgets it, as when its scene is left.
void InputRouter::cancelTouch() {
    if (!touch_) return;
    const RefPtr<Touch> touch = std::move(touch_);
    EventTouch cancelled(EventTouch::EventCode::CANCELLED, touch.get());
    dispatcher_.dispatchEvent(&cancelled);
}

int InputRouter::heldButton() const {
    for (const int button : {EventMouse::BUTTON_LEFT, EventMouse::BUTTON_RIGHT, EventMouse::BUTTON_MIDDLE}) {
        if (buttonHeld_[button]) return button;
    }
    return EventMouse::BUTTON_NONE;
}

void InputRouter::dispatchMouse(EventMouse::MouseEventType type, int button) {
    EventMouse event(type);
    event.setMouseButton(button);
    event.setCursorPosition(cursor_.x, cursor_.y);
    dispatcher_.dispatchEvent(&event);
}

}  // namespace engine
