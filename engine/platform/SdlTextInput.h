// The SDL side of the text-input channel: SDL's text input (and with it the
// input method) is on only while a text box has the focus, the input method's
// candidate window is placed at the box, and the clipboard is SDL's.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/SoftwareRenderer.h"
#include "engine/render/TextInputBackend.h"

namespace engine {

class SdlTextInput final : public TextInputBackend {
public:
    // `viewport` tells where the scene of `designSize` is in the window right
    // now, in window pixels. Make it after SDL's video has started: it turns
    // text input off until a box takes the focus.
    SdlTextInput(const Size& designSize, std::function<PixelRect()> viewport);

    void startTextInput(const Rect& sceneArea) override;
    void stopTextInput() override;
    std::string getClipboardText() override;

private:
    Size designSize_;
    std::function<PixelRect()> viewport_;
};

}  // namespace engine
