#include "engine/platform/SdlTextInput.h"

#include <SDL.h>
#include <cmath>
#include <utility>

namespace engine {

namespace {

int toPixel(float value) { return static_cast<int>(std::lround(value)); }

// Scene rectangle (y up) to window pixels (y down) through the letterbox.
SDL_Rect toWindow(const Rect& scene, const PixelRect& viewport, const Size& designSize) {
    const float scaleX = static_cast<float>(viewport.w) / designSize.width;
    const float scaleY = static_cast<float>(viewport.h) / designSize.height;
    return {viewport.x + toPixel(scene.getMinX() * scaleX),
            viewport.y + toPixel((designSize.height - scene.getMaxY()) * scaleY), toPixel(scene.size.width * scaleX),
            toPixel(scene.size.height * scaleY)};
}

}  // namespace

SdlTextInput::SdlTextInput(const Size& designSize, std::function<PixelRect()> viewport)
    : designSize_(designSize), viewport_(std::move(viewport)) {
    // SDL's video start turns text input on; the input method should only
    // wake up while a text box has the focus.
    SDL_StopTextInput();
}

void SdlTextInput::startTextInput(const Rect& sceneArea) {
    SDL_Rect area = toWindow(sceneArea, viewport_(), designSize_);
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
}

void SdlTextInput::stopTextInput() { SDL_StopTextInput(); }

std::string SdlTextInput::getClipboardText() {
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string result(text);
    SDL_free(text);
    return result;
}

}  // namespace engine
