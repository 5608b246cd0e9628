// The director's side of its view: input goes to the director's input
// router (dropped while it has none), text to the focused text box, window
// events to the application, if one runs.
#pragma once

#include "engine/render/ViewEvents.h"

namespace engine {

class Director;
class InputRouter;

class DirectorViewEvents final : public ViewEvents {
public:
    explicit DirectorViewEvents(Director& director) : director_(director) {}

    void mouseButtonDown(int button, const Vec2& scenePoint) override;
    void mouseButtonUp(int button, const Vec2& scenePoint) override;
    void mouseMoved(const Vec2& scenePoint) override;
    void mouseWheel(float scrollX, float scrollY) override;
    void keyDown(KeyCode keyCode) override;
    void keyRepeated(KeyCode keyCode) override;
    void keyUp(KeyCode keyCode) override;
    void fingerDown(std::int64_t fingerId, const Vec2& scenePoint) override;
    void fingerMoved(std::int64_t fingerId, const Vec2& scenePoint) override;
    void fingerUp(std::int64_t fingerId, const Vec2& scenePoint) override;
    Vec2 getCursorPosition() const override;
    bool isButtonHeld(int button) const override;

    void commitText(const std::string& utf8) override;
    void compose(const std::string& utf8) override;
    bool pressTextKey(KeyCode keyCode, bool ctrlHeld) override;
    void attachTextInput(TextInputBackend* backend) override;
    void detachTextInput(const TextInputBackend* backend) override;

    void pictureLost() override;
    void focusLost() override;
    void enteredBackground() override;
    void willEnterForeground() override;

private:
    InputRouter* router() const;

    Director& director_;
};

}  // namespace engine
