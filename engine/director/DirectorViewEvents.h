// The director's side of its view: input goes to the director's input
// router, text to the focused text box, window events to the application's
// hooks, if an application runs. A lost picture asks the director to repaint
// everything, through the function it hands in, so this never names the
// director that owns it.
#pragma once

#include <functional>
#include <utility>

#include "engine/render/ViewEvents.h"

namespace engine {

class InputRouter;

class DirectorViewEvents final : public ViewEvents {
public:
    // The router outlives these events: the director owns both.
    DirectorViewEvents(InputRouter& router, std::function<void()> repaintAll)
        : router_(router), repaintAll_(std::move(repaintAll)) {}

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
    InputRouter& router_;
    std::function<void()> repaintAll_;
};

}  // namespace engine
