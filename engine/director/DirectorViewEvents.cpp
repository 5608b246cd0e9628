#include "engine/director/DirectorViewEvents.h"

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/events/InputRouter.h"
#include "engine/events/TextInput.h"

namespace engine {

InputRouter* DirectorViewEvents::router() const { return director_.getInputRouter(); }

void DirectorViewEvents::mouseButtonDown(int button, const Vec2& scenePoint) {
    if (InputRouter* input = router()) input->mouseButtonDown(button, scenePoint);
}

void DirectorViewEvents::mouseButtonUp(int button, const Vec2& scenePoint) {
    if (InputRouter* input = router()) input->mouseButtonUp(button, scenePoint);
}

void DirectorViewEvents::mouseMoved(const Vec2& scenePoint) {
    if (InputRouter* input = router()) input->mouseMoved(scenePoint);
}

void DirectorViewEvents::mouseWheel(float scrollX, float scrollY) {
    if (InputRouter* input = router()) input->mouseWheel(scrollX, scrollY);
}

void DirectorViewEvents::keyDown(KeyCode keyCode) {
    if (InputRouter* input = router()) input->keyDown(keyCode);
}

void DirectorViewEvents::keyRepeated(KeyCode keyCode) {
    if (InputRouter* input = router()) input->keyRepeated(keyCode);
}

void DirectorViewEvents::keyUp(KeyCode keyCode) {
    if (InputRouter* input = router()) input->keyUp(keyCode);
}

void DirectorViewEvents::fingerDown(std::int64_t fingerId, const Vec2& scenePoint) {
    if (InputRouter* input = router()) input->fingerDown(fingerId, scenePoint);
}

void DirectorViewEvents::fingerMoved(std::int64_t fingerId, const Vec2& scenePoint) {
    if (InputRouter* input = router()) input->fingerMoved(fingerId, scenePoint);
}

void DirectorViewEvents::fingerUp(std::int64_t fingerId, const Vec2& scenePoint) {
    if (InputRouter* input = router()) input->fingerUp(fingerId, scenePoint);
}

Vec2 DirectorViewEvents::getCursorPosition() const {
    const InputRouter* input = router();
    return input ? input->getCursorPosition() : Vec2::ZERO;
}

bool DirectorViewEvents::isButtonHeld(int button) const {
    const InputRouter* input = router();
    return input && input->isButtonHeld(button);
}

void DirectorViewEvents::commitText(const std::string& utf8) { TextInput::getInstance().commitText(utf8); }

void DirectorViewEvents::compose(const std::string& utf8) { TextInput::getInstance().compose(utf8); }

bool DirectorViewEvents::pressTextKey(KeyCode keyCode, bool ctrlHeld) {
    return TextInput::getInstance().pressKey(keyCode, ctrlHeld);
}

void DirectorViewEvents::attachTextInput(TextInputBackend* backend) { TextInput::getInstance().setBackend(backend); }

void DirectorViewEvents::detachTextInput(const TextInputBackend* backend) {
    if (TextInput::getInstance().getBackend() == backend) TextInput::getInstance().setBackend(nullptr);
}

void DirectorViewEvents::pictureLost() { director_.invalidateAll(); }

void DirectorViewEvents::focusLost() {
    if (Application* application = Application::getInstance()) application->applicationDidLoseFocus();
}

void DirectorViewEvents::enteredBackground() {
    if (Application* application = Application::getInstance()) application->applicationDidEnterBackground();
}

void DirectorViewEvents::willEnterForeground() {
    if (Application* application = Application::getInstance()) application->applicationWillEnterForeground();
}

}  // namespace engine
