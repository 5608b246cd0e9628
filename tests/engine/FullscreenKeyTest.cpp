// F11 and Alt+Enter on the real window (SDL's dummy video driver, whose
// desktop is 1024 × 768): each press toggles full screen, where the scene is
// letterboxed; the keys never reach the game, and Enter alone does.
#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/InputRouter.h"
#include "engine/render/GLView.h"

namespace {

using engine::Director;
using engine::KeyCode;

// Each test gets a fresh director, a 1024 × 700 window set as its view, and a game listener at
// fixed priority 1. That listener records every pressed key it receives in gameKeys_, which is how
// the tests see what reached the game.
class FullscreenKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        view_.reset(engine::GLView::createWithRect("Zandorel", engine::Rect(0.0F, 0.0F, 1024.0F, 700.0F)));
        ASSERT_NE(view_.get(), nullptr);
        director()->setOpenGLView(view_.get());
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode keyCode, engine::Event* /*event*/) { gameKeys_.push_back(keyCode); };
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    }
    void TearDown() override {
        director()->reset();
        view_.reset();
    }

    static Director* director() { return Director::getInstance(); }

    // Queues a press and a release of one key with the given modifiers, then polls once, so the
    // view has handled both before the test looks. repeat marks both as auto-repeats, the way a
    // held key arrives.
    void key(SDL_Keycode sym, Uint16 modifiers, bool repeat = false) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.repeat = repeat ? 1 : 0;
            event.key.keysym.sym = sym;
            event.key.keysym.mod = modifiers;
            SDL_PushEvent(&event);
        }
        view_->pollEvents();
    }

    // Sends the pointer to a window pixel through SDL's queue and reads back the input router's
    // cursor, which is in scene coordinates. This checks the letterbox on the real window.
    engine::Vec2 scenePointOfWindowPixel(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
        view_->pollEvents();
        return director()->getInputRouter()->getCursorPosition();
    }

    engine::RefPtr<engine::GLView> view_;
    std::vector<KeyCode> gameKeys_;
};

TEST_F(FullscreenKeyTest, F11AndAltEnterToggleFullScreenAndStayFromTheGame) {
    const struct {
        const char* name;
        SDL_Keycode sym;
        Uint16 modifiers;
    } toggles[] = {
        {"F11", SDLK_F11, KMOD_NONE},
        {"left Alt+Enter", SDLK_RETURN, KMOD_LALT},
        {"right Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT},
    };
    for (const auto& toggle : toggles) {
        SCOPED_TRACE(toggle.name);
        // Asserting here stops the loop if a case left full screen on, instead of inverting every
        // later expectation.
        ASSERT_FALSE(view_->isFullscreen());
        key(toggle.sym, toggle.modifiers);
        EXPECT_TRUE(view_->isFullscreen());
        key(toggle.sym, toggle.modifiers, true);
        EXPECT_TRUE(view_->isFullscreen()) << "a held key toggles once";
        key(toggle.sym, toggle.modifiers);
        EXPECT_FALSE(view_->isFullscreen()) << "pressed again, back to a window";
    }
    // No toggle press, repeats included, reached the game listener.
    EXPECT_TRUE(gameKeys_.empty());

    // Enter without a modifier is not a toggle: the window stays, and the game gets exactly one
    // KEY_ENTER.
    key(SDLK_RETURN, KMOD_NONE);
    EXPECT_FALSE(view_->isFullscreen());
    EXPECT_EQ(gameKeys_, std::vector<KeyCode>{KeyCode::KEY_ENTER}) << "Enter alone is the game's";
}

// The desktop is taller than the scene: bars of 34 pixels above and below.
TEST_F(FullscreenKeyTest, InFullScreenTheSceneIsLetterboxed) {
    key(SDLK_F11, KMOD_NONE);
    ASSERT_TRUE(view_->isFullscreen());
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    ASSERT_EQ(desktop.w, 1024);
    ASSERT_EQ(desktop.h, 768);
    // At scale 1 the 700-row scene in a 768-row desktop leaves (768 − 700) / 2 = 34 rows above.
    // Window row 384 is 384 − 34 = 350 rows into the picture, and with y up that is scene y 700 −
    // 350 = 350.
    const engine::Vec2 centre = scenePointOfWindowPixel(512, 384);
    EXPECT_NEAR(centre.x, 512.0F, 1.0F);
    EXPECT_NEAR(centre.y, 350.0F, 1.0F);
    // Window row 34 is the picture's top edge, scene y 700.
    const engine::Vec2 topOfScene = scenePointOfWindowPixel(0, 34);
    EXPECT_NEAR(topOfScene.y, 700.0F, 1.0F);
}

}  // namespace
