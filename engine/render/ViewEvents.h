// What a view reports to whoever shows the scene in it: pointer, touch and
// key input already in scene coordinates and engine numbering, text for the
// focused text box, and what happened to the window. The director side
// implements it and hands it to the view (GLView::setEvents), so the
// platform layer never reaches up for the director or the application.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"
#include "engine/render/KeyCode.h"

namespace engine {

class TextInputBackend;

class ViewEvents {
public:
    virtual ~ViewEvents() = default;

    // --- pointer and keys: buttons 0 left, 1 right, 2 middle -----------------
    virtual void mouseButtonDown(int button, const Vec2& scenePoint) = 0;
    virtual void mouseButtonUp(int button, const Vec2& scenePoint) = 0;
    virtual void mouseMoved(const Vec2& scenePoint) = 0;
    virtual void mouseWheel(float scrollX, float scrollY) = 0;
    virtual void keyDown(KeyCode keyCode) = 0;
    virtual void keyRepeated(KeyCode keyCode) = 0;
    virtual void keyUp(KeyCode keyCode) = 0;
    virtual void fingerDown(std::int64_t fingerId, const Vec2& scenePoint) = 0;
    virtual void fingerMoved(std::int64_t fingerId, const Vec2& scenePoint) = 0;
    virtual void fingerUp(std::int64_t fingerId, const Vec2& scenePoint) = 0;
    // What the receiving side last saw: a view without a picture releases a
    // held button where the pointer last was.
    virtual Vec2 getCursorPosition() const = 0;
    virtual bool isButtonHeld(int button) const = 0;

    // --- text -----------------------------------------------------------------
    virtual void commitText(const std::string& utf8) = 0;
    virtual void compose(const std::string& utf8) = 0;
    // True when a text box took the key, which then goes no further.
    virtual bool pressTextKey(KeyCode keyCode, bool ctrlHeld) = 0;
    // The view's text input, from when it is given these events until it
    // closes; detaching a backend that is not the current one does nothing.
    virtual void attachTextInput(TextInputBackend* backend) = 0;
    virtual void detachTextInput(const TextInputBackend* backend) = 0;

    // --- the window -----------------------------------------------------------
    // The picture must be redrawn whole (the window changed size).
    virtual void pictureLost() = 0;
    virtual void focusLost() = 0;
    virtual void enteredBackground() = 0;
    virtual void willEnterForeground() = 0;

protected:
    ViewEvents() = default;
    ViewEvents(const ViewEvents&) = default;
    ViewEvents& operator=(const ViewEvents&) = default;
};

}  // namespace engine
