/*
 * Passes the view's events on: pointer, key and finger events go to the input router unchanged,
 * text goes to the TextInput singleton, and a lost picture calls the director's repaint callback.
 * Focus and background changes reach the application only through hooks that are currently
 * installed.
 */
#include "engine/director/DirectorViewEvents.h"

#include "engine/director/ApplicationHooks.h"
#include "engine/events/InputRouter.h"
#include "engine/events/TextInput.h"

namespace engine {

void DirectorViewEvents::mouseButtonDown(int button, const Vec2& scenePoint) {
    router_.mouseButtonDown(button, scenePoint);
}

void DirectorViewEvents::mouseButtonUp(int button, const Vec2& scenePoint) {
    router_.mouseButtonUp(button, scenePoint);
}

void DirectorViewEvents::mouseMoved(const Vec2& scenePoint) { router_.mouseMoved(scenePoint); }

void DirectorViewEvents::mouseWheel(float scrollX, float scrollY) { router_.mouseWheel(scrollX, scrollY); }

void DirectorViewEvents::keyDown(KeyCode keyCode) { router_.keyDown(keyCode); }

void DirectorViewEvents::keyRepeated(KeyCode keyCode) { router_.keyRepeated(keyCode); }

void DirectorViewEvents::keyUp(KeyCode keyCode) { router_.keyUp(keyCode); }

void DirectorViewEvents::fingerDown(std::int64_t fingerId, const Vec2& scenePoint) {
    router_.fingerDown(fingerId, scenePoint);
}

void DirectorViewEvents::fingerMoved(std::int64_t fingerId, const Vec2& scenePoint) {
    router_.fingerMoved(fingerId, scenePoint);
}

void DirectorViewEvents::fingerUp(std::int64_t fingerId, const Vec2& scenePoint) {
    router_.fingerUp(fingerId, scenePoint);
}

Vec2 DirectorViewEvents::getCursorPosition() const { return router_.getCursorPosition(); }

bool DirectorViewEvents::isButtonHeld(int button) const { return router_.isButtonHeld(button); }

// Text skips the router and goes straight to the TextInput singleton.
void DirectorViewEvents::commitText(const std::string& utf8) { TextInput::getInstance().commitText(utf8); }

void DirectorViewEvents::compose(const std::string& utf8) { TextInput::getInstance().compose(utf8); }

bool DirectorViewEvents::pressTextKey(KeyCode keyCode, bool ctrlHeld) {
    return TextInput::getInstance().pressKey(keyCode, ctrlHeld);
}

void DirectorViewEvents::attachTextInput(TextInputBackend* backend) { TextInput::getInstance().setBackend(backend); }

void DirectorViewEvents::detachTextInput(const TextInputBackend* backend) {
    // Only the backend currently attached is detached, so an older view cannot unhook a newer
    // one's backend.
    if (TextInput::getInstance().getBackend() == backend) TextInput::getInstance().setBackend(nullptr);
}

// The picture on screen was lost, so the whole scene is repainted at the next drawn frame.
void DirectorViewEvents::pictureLost() { repaintAll_(); }

void DirectorViewEvents::focusLost() {
    // No hooks installed means the event is dropped.
    if (ApplicationHooks* application = ApplicationHooks::current()) application->applicationDidLoseFocus();
}

void DirectorViewEvents::enteredBackground() {
    if (ApplicationHooks* application = ApplicationHooks::current()) application->applicationDidEnterBackground();
}

void DirectorViewEvents::willEnterForeground() {
    if (ApplicationHooks* application = ApplicationHooks::current()) application->applicationWillEnterForeground();
}

}  // namespace engine
