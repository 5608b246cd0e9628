// The keyboard's text channel: at most one client (a text box) has the focus
// and receives typed and composed text and editing keys; the platform layer
// feeds it (the window's text input, text editing, key presses, the clipboard) and
// tests inject the same calls. While a client has the focus the platform
// turns on the input method; without one, keys go to the keyboard listeners.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/TextInputClient.h"
#include "engine/render/TextInputBackend.h"

namespace engine {

class TextInput {
public:
    // The platform's side: text input on or off, and the clipboard.
    using Backend = TextInputBackend;

    static TextInput& getInstance();
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    // Not owned; null detaches (no text input, an empty clipboard).
    void setBackend(Backend* backend);
    Backend* getBackend() const { return backend_; }

    // Gives the focus to `client`; a previous client gets focusLost.
    void focus(TextInputClient* client, const Rect& sceneArea);
    // Takes the focus from `client` if it has it.
    void blur(const TextInputClient* client);
    TextInputClient* getFocus() const { return focus_; }
    bool hasFocus() const { return focus_ != nullptr; }

    // --- input, from the platform or a test -------------------------------
    void commitText(const std::string& utf8);
    void compose(const std::string& utf8);
    // True when a client has the focus: it takes every key then, so that
    // typing does not reach the game's keyboard listeners. Ctrl+V pastes.
    bool pressKey(KeyCode keyCode, bool ctrlHeld);

private:
    TextInput() = default;
    ~TextInput() = default;

    TextInputClient* focus_ = nullptr;
    Backend* backend_ = nullptr;
};

}  // namespace engine
