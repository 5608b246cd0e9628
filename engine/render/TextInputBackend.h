// The platform's side of the text-input channel (TextInput): text input on or
// off, and the clipboard.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {

class TextInputBackend {
public:
    virtual ~TextInputBackend() = default;
    // `sceneArea` is where the text is edited, for the input method's
    // candidate window.
    virtual void startTextInput(const Rect& sceneArea) = 0;
    virtual void stopTextInput() = 0;
    virtual std::string getClipboardText() = 0;

protected:
    TextInputBackend() = default;
    TextInputBackend(const TextInputBackend&) = default;
    TextInputBackend& operator=(const TextInputBackend&) = default;
};

}  // namespace engine
