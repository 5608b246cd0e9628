/*
 * Holds the single text-input focus and passes platform text, compositions and keys to the focused
 * client, turning the backend's input method on or off as the focus comes and goes. Without a
 * focus, nothing is consumed.
 */
#include "engine/events/TextInput.h"

#include <optional>

namespace engine {

namespace {

// Both Enter keys map to ENTER; any key not listed gives nothing.
std::optional<EditKey> editKeyFor(KeyCode keyCode) {
    switch (keyCode) {
        case KeyCode::KEY_BACKSPACE: return EditKey::BACKSPACE;
        case KeyCode::KEY_DELETE: return EditKey::DELETE;
        case KeyCode::KEY_LEFT_ARROW: return EditKey::LEFT;
        case KeyCode::KEY_RIGHT_ARROW: return EditKey::RIGHT;
        case KeyCode::KEY_HOME: return EditKey::HOME;
        case KeyCode::KEY_END: return EditKey::END;
        case KeyCode::KEY_ENTER:
        case KeyCode::KEY_KP_ENTER: return EditKey::ENTER;
        case KeyCode::KEY_ESCAPE: return EditKey::ESCAPE;
        default: return std::nullopt;
    }
}

}  // namespace

TextInput& TextInput::getInstance() {
    static TextInput instance;
    return instance;
}

void TextInput::setBackend(Backend* backend) {
    // Stops text input on the old backend only while a client has the focus; the new backend is
    // not started for the current focus.
    if (backend_ && focus_) backend_->stopTextInput();
    backend_ = backend;
}

void TextInput::focus(TextInputClient* client, const Rect& sceneArea) {
    // Focusing the same client again skips focusLost but still restarts text input with the new
    // area.
    if (focus_ != client && focus_) focus_->focusLost();
    focus_ = client;
    if (backend_) backend_->startTextInput(sceneArea);
}

void TextInput::blur(const TextInputClient* client) {
    // A null or unfocused client is ignored, so a box that already lost the focus cannot take it
    // from the new holder.
    if (!client || focus_ != client) return;
    focus_ = nullptr;
    if (backend_) backend_->stopTextInput();
}

void TextInput::commitText(const std::string& utf8) {
    if (focus_) focus_->insertText(utf8);
}

void TextInput::compose(const std::string& utf8) {
    if (focus_) focus_->setComposition(utf8);
}

bool TextInput::pressKey(KeyCode keyCode, bool ctrlHeld) {
    if (!focus_) return false;
    if (ctrlHeld && keyCode == KeyCode::KEY_V) {
        if (backend_) focus_->insertText(backend_->getClipboardText());
    } else if (const std::optional<EditKey> key = editKeyFor(keyCode)) {
        focus_->pressEditKey(*key);
    }
    // Also true for keys that map to nothing, e.g. F1 with a focused client is swallowed without
    // effect.
    return true;
}

}  // namespace engine
