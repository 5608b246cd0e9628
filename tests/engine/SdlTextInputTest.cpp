/*
 * Sends hand-made SDL keyboard and text events through InputTranslator into DirectorViewEvents and
 * checks where each one lands. With no box focused, keys reach a keyboard listener on the
 * director's dispatcher and text is dropped. With RecordingClient focused through TextInput, text,
 * composition and edit keys go to the client and none reach the game. SetUp registers an
 * SdlTextInput backend on TextInput and TearDown removes it, and the tests check that SDL's text
 * input state follows focus and blur.
 */
#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/DirectorViewEvents.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/TextInput.h"
#include "engine/platform/InputTranslator.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/SdlTextInput.h"

#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Logs each call as a tagged string, so a test compares the whole sequence with one vector; edit
// keys are logged by their numeric enum value.
class RecordingClient : public TextInputClient {
public:
    void insertText(const std::string& utf8) override { log.push_back("text:" + utf8); }
    void setComposition(const std::string& utf8) override { log.push_back("compose:" + utf8); }
    void pressEditKey(EditKey key) override { log.push_back("key:" + std::to_string(static_cast<int>(key))); }
    void focusLost() override { log.emplace_back("lost"); }
    std::vector<std::string> log;
};

// SDL's events, as the window layer receives them, through the translator
// into the text channel or the game's keyboard listeners.
class SdlTextInputTest : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The backend and the text input checks need SDL's video subsystem; if it fails to start,
        // the test stops here with SDL's error.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Made after SDL's video start, which turns text input on, as the
        // window is.
        backend = std::make_unique<SdlTextInput>(test_support::DESIGN_SIZE, [this] { return letterbox.viewport(); });
        // TextInput keeps a pointer to the fixture-owned backend, so TearDown clears it again
        // before the backend is freed.
        TextInput::getInstance().setBackend(backend.get());
        auto* listener = EventListenerKeyboard::create();
        // Records every key that reaches the game's listeners; the tests compare this list to see
        // whether a key went to the game or to the box.
        listener->onKeyPressed = [this](KeyCode key, Event*) { gameKeys.push_back(key); };
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }
    void TearDown() override {
        // Blur first, then unset the backend, then stop video, so the client is never left focused
        // on a backend that is gone.
        TextInput::getInstance().blur(&client);
        TextInput::getInstance().setBackend(nullptr);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        EngineFixture::TearDown();
    }
    // Each event is turned into calls on viewEvents_, using letterbox to map window coordinates to
    // the design size.
    void feed(const SDL_Event& event) { InputTranslator::translate(event, letterbox, viewEvents_); }
    // One call is a full press: the down carries the given repeat flag, the up always has repeat
    // 0.
    void keyDown(SDL_Keycode key, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        event.key.repeat = repeat;
        feed(event);
        event.type = SDL_KEYUP;
        event.key.repeat = 0;
        feed(event);
    }
    void text(const char* utf8, Uint32 type = SDL_TEXTINPUT) {
        SDL_Event event{};
        event.type = type;
        // Committed text lives in event.text and composition in event.edit.
        char* target = type == SDL_TEXTINPUT ? event.text.text : event.edit.text;
        // Copying at most size minus one bytes leaves the last byte zero from the
        // value-initialisation, so the text stays terminated; longer input is cut short.
        std::strncpy(target, utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
        feed(event);
    }

    // Maps the design size onto a 1024 × 700 window.
    Letterbox letterbox{test_support::DESIGN_SIZE, 1024, 700};
    engine::DirectorViewEvents viewEvents_{*director()->getInputRouter(), [] {}};
    std::unique_ptr<SdlTextInput> backend;
    RecordingClient client;
    std::vector<KeyCode> gameKeys;
};

TEST_F(SdlTextInputTest, WithoutAFocusedBoxKeysGoToTheGameAndTextIsDropped) {
    // SDL's text input starts off here.
    EXPECT_FALSE(SDL_IsTextInputActive());
    keyDown(SDLK_x);
    text("x");
    EXPECT_EQ(gameKeys, std::vector<KeyCode>{KeyCode::KEY_X});
    EXPECT_TRUE(client.log.empty());
}

TEST_F(SdlTextInputTest, AFocusedBoxTakesTextCompositionAndEveryKeyPressRepeatsIncluded) {
    TextInput::getInstance().focus(&client, Rect(100.0F, 100.0F, 300.0F, 60.0F));
    EXPECT_TRUE(SDL_IsTextInputActive());

    keyDown(SDLK_x);
    text("x");
    text("ming", SDL_TEXTEDITING);
    // An empty editing event clears the composition and is logged as "compose:".
    text("", SDL_TEXTEDITING);
    text("名");
    keyDown(SDLK_BACKSPACE);
    // A repeated backspace (repeat 1) still reaches the client as a second backspace.
    keyDown(SDLK_BACKSPACE, KMOD_NONE, 1);
    keyDown(SDLK_HOME);
    ASSERT_EQ(SDL_SetClipboardText("粘贴"), 0) << SDL_GetError();
    // Ctrl+V inserts the clipboard's text, logged as "text:粘贴", and does not reach the game.
    keyDown(SDLK_v, KMOD_LCTRL);

    const auto backspace = "key:" + std::to_string(static_cast<int>(EditKey::BACKSPACE));
    const auto home = "key:" + std::to_string(static_cast<int>(EditKey::HOME));
    EXPECT_EQ(client.log, (std::vector<std::string>{"text:x", "compose:ming", "compose:", "text:名", backspace,
                                                    backspace, home, "text:粘贴"}));
    EXPECT_TRUE(gameKeys.empty()) << "typing into a box does not reach the game";

    TextInput::getInstance().blur(&client);
    // Blurring turns SDL's text input off again and sends keys back to the game.
    EXPECT_FALSE(SDL_IsTextInputActive());
    keyDown(SDLK_x);
    EXPECT_EQ(gameKeys, std::vector<KeyCode>{KeyCode::KEY_X});
}

}  // namespace
}  // namespace engine
