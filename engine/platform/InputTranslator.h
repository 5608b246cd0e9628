// Turns SDL's pointer and keyboard events into the director's input: window
// pixels become scene coordinates through the letterbox, SDL buttons and
// keys become the engine's numbering, and auto-repeated key presses vanish;
// text input goes to the text box that has the focus. While the window shows
// no picture (shrunk to nothing) pointer input is dropped.
#pragma once

#include <cstdint>

#include "engine/events/EventKeyboard.h"
#include "engine/platform/Letterbox.h"

union SDL_Event;

namespace engine {

class InputRouter;

class InputTranslator {
public:
    static constexpr int NO_BUTTON = -1;

    // Feeds one event to the router, or text and keys to the focused text
    // box; false when it is not pointer, key or text input.
    static bool translate(const SDL_Event& event, const Letterbox& letterbox, InputRouter& router);
    // 0 left, 1 right, 2 middle; NO_BUTTON for the others.
    static int toButton(std::uint8_t sdlButton);
    // KEY_NONE for keys the game has no name for.
    static KeyCode toKeyCode(std::int32_t sdlKeycode);
};

}  // namespace engine
