#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/director/DirectorViewEvents.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/platform/InputTranslator.h"

#include "tests/support/EngineFixture.h"

namespace {

using engine::InputTranslator;
using engine::KeyCode;
using engine::Letterbox;

TEST(InputTranslator, MapsTheKeysTheGameListensFor) {
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_F2, KeyCode::KEY_F2},        {SDLK_x, KeyCode::KEY_X},
        {SDLK_z, KeyCode::KEY_Z},          {SDLK_1, KeyCode::KEY_1},
        {SDLK_6, KeyCode::KEY_6},          {SDLK_0, KeyCode::KEY_0},
        {SDLK_a, KeyCode::KEY_A},          {SDLK_F12, KeyCode::KEY_F12},
        {SDLK_RETURN, KeyCode::KEY_ENTER}, {SDLK_ESCAPE, KeyCode::KEY_ESCAPE},
        {SDLK_RSHIFT, KeyCode::KEY_SHIFT}, {SDLK_KP_1, KeyCode::KEY_NONE},  // the keypad is not the main row
    };
    for (const auto& [sdl, key] : cases) EXPECT_EQ(InputTranslator::toKeyCode(sdl), key) << SDL_GetKeyName(sdl);
}

TEST(InputTranslator, NumbersButtonsLeftRightMiddle) {
    EXPECT_EQ(InputTranslator::toButton(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(InputTranslator::toButton(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(InputTranslator::toButton(SDL_BUTTON_MIDDLE), 2);
    EXPECT_EQ(InputTranslator::toButton(SDL_BUTTON_X1), InputTranslator::NO_BUTTON);
}

class InputTranslatorScene : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Scene* scene = engine::Scene::create();
        auto* mouse = engine::EventListenerMouse::create();
        mouse->onMouseDown = [this](engine::EventMouse* e) { log("down", e); };
        mouse->onMouseUp = [this](engine::EventMouse* e) { log("up", e); };
        mouse->onMouseScroll = [this](engine::EventMouse* e) {
            events_.push_back("scroll " + std::to_string(static_cast<int>(e->getScrollY())));
        };
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode key, engine::Event*) {
            events_.push_back("key " + std::to_string(static_cast<int>(key)));
        };
        keys->onKeyRepeated = [this](KeyCode key, engine::Event*) {
            events_.push_back("repeat " + std::to_string(static_cast<int>(key)));
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(mouse, scene);
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
        runScene(scene);
    }

    void log(const char* what, engine::EventMouse* e) {
        events_.push_back(std::string(what) + " " + std::to_string(e->getMouseButton()) + " at " +
                          std::to_string(static_cast<int>(e->getCursorX())) + "," +
                          std::to_string(static_cast<int>(e->getCursorY())));
    }
    void feed(const SDL_Event& event) { InputTranslator::translate(event, letterbox_, viewEvents_); }

    // A window twice the design size with 100-pixel bars left and right.
    Letterbox letterbox_{{1024.0F, 700.0F}, 2248, 1400};
    engine::DirectorViewEvents viewEvents_{*director()->getInputRouter(), [] {}};
    std::vector<std::string> events_;
};

SDL_Event buttonEvent(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

TEST_F(InputTranslatorScene, ClicksArriveInSceneCoordinatesThroughTheLetterbox) {
    feed(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100 + 2 * 300, 1400 - 2 * 200));
    feed(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 100 + 2 * 300, 1400 - 2 * 200));
    feed(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 500, 500));
    EXPECT_EQ(events_, (std::vector<std::string>{"down 1 at 300,200", "up 1 at 300,200"}));
}

// A held key's repeats are never presses; they reach the repeat callback
// while the key is down, and a stray one after its release reaches nobody.
TEST_F(InputTranslatorScene, AutoRepeatedKeysAreRepeatsNotPresses) {
    feed(keyEvent(SDL_KEYDOWN, SDLK_F2, 0));
    feed(keyEvent(SDL_KEYDOWN, SDLK_F2, 1));
    feed(keyEvent(SDL_KEYDOWN, SDLK_F2, 1));
    feed(keyEvent(SDL_KEYUP, SDLK_F2, 0));
    feed(keyEvent(SDL_KEYDOWN, SDLK_F2, 1));
    feed(keyEvent(SDL_KEYDOWN, SDLK_F2, 0));
    const std::string f2 = std::to_string(static_cast<int>(KeyCode::KEY_F2));
    EXPECT_EQ(events_, (std::vector<std::string>{"key " + f2, "repeat " + f2, "repeat " + f2, "key " + f2}));
}

SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A touch screen plays as the left button. SDL's own mouse copies of the
// touch (and its touch copies of the mouse) are dropped, so that one tap is
// one press and one release; a second finger meanwhile is ignored.
TEST_F(InputTranslatorScene, AFingerIsTheLeftButtonOnceOnly) {
    // (700, 1000) in the 2248 × 1400 window is scene (300, 200).
    const float x = 700.0F / 2248.0F;
    const float y = 1000.0F / 1400.0F;
    feed(fingerEvent(SDL_FINGERDOWN, 1, x, y));
    SDL_Event copy = buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 700, 1000);
    copy.button.which = SDL_TOUCH_MOUSEID;
    feed(copy);
    feed(fingerEvent(SDL_FINGERDOWN, 2, 0.9F, 0.9F));
    feed(fingerEvent(SDL_FINGERUP, 2, 0.9F, 0.9F));
    feed(fingerEvent(SDL_FINGERMOTION, 1, x, y));
    copy.type = SDL_MOUSEBUTTONUP;
    feed(copy);
    feed(fingerEvent(SDL_FINGERUP, 1, x, y));
    feed(fingerEvent(SDL_FINGERDOWN, 3, 0.5F, 0.5F, SDL_MOUSE_TOUCHID));
    feed(fingerEvent(SDL_FINGERUP, 3, 0.5F, 0.5F, SDL_MOUSE_TOUCHID));
    EXPECT_EQ(events_, (std::vector<std::string>{"down 0 at 300,200", "up 0 at 300,200"}));
}

TEST_F(InputTranslatorScene, WheelTurnedAwayScrollsNegative) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = 1;
    event.wheel.preciseY = 1.0F;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    feed(event);
    EXPECT_EQ(events_, (std::vector<std::string>{"scroll -1"}));
}

// A window shrunk to nothing shows no picture, and a point in it has no
// place in the scene: pointer input is dropped then, except the release of a
// button pressed while the picture was there, which comes where the pointer
// last was, so that nothing stays pressed.
TEST_F(InputTranslatorScene, APictureWithoutAreaTakesNoPointerInput) {
    feed(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100 + 2 * 300, 1400 - 2 * 200));
    letterbox_ = Letterbox({1024.0F, 700.0F}, 0, 0);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 3;
    motion.motion.y = 4;
    feed(motion);
    feed(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 4));
    feed(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 3, 4));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.0F;
    feed(wheel);
    EXPECT_EQ(input().getCursorPosition(), engine::Vec2(300.0F, 200.0F));
    feed(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 3, 4));

    EXPECT_EQ(events_, (std::vector<std::string>{"down 1 at 300,200", "up 1 at 300,200"}));
}

}  // namespace
