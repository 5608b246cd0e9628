// What a text box offers the text-input channel while it has the keyboard
// focus. Text arrives as UTF-8 and may hold anything the platform or the
// clipboard produced: the client filters it.
#pragma once

#include <string>

namespace engine {

// Keys that edit rather than type. A paste is not a key here: the channel
// reads the clipboard and hands its text to insertText.
enum class EditKey { BACKSPACE, DELETE, LEFT, RIGHT, HOME, END, ENTER, ESCAPE };

class TextInputClient {
public:
    virtual ~TextInputClient() = default;

    // Text typed, committed by an input method, or pasted.
    virtual void insertText(const std::string& utf8) = 0;
    // An input method's text still being composed; empty when composition
    // ends (a commit follows through insertText, or it was cancelled).
    virtual void setComposition(const std::string& utf8) = 0;
    virtual void pressEditKey(EditKey key) = 0;
    // The focus went to another client or was taken away; the client stops
    // editing without calling back into the channel.
    virtual void focusLost() = 0;

protected:
    TextInputClient() = default;
    TextInputClient(const TextInputClient&) = default;
    TextInputClient& operator=(const TextInputClient&) = default;
};

}  // namespace engine
