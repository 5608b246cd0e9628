// Turns SDL's pointer, touch and keyboard events into the director's input:
// window pixels become scene coordinates through the letterbox, SDL buttons
// and keys become the engine's numbering, and auto-repeated key presses
// become repeat events; text input goes to the text box that has the focus.
// While the window shows no picture (shrunk to nothing) pointer input is
// dropped.
//
// Touch: fingers go to the router, which makes the first one the left
// button. SDL also turns touches into mouse events of its own (and, when
// asked to, mouse events into touches); those copies are dropped, so that
// nothing is pressed twice.
#pragma once

#include <cstdint>

#include "engine/platform/Letterbox.h"
#include "engine/render/KeyCode.h"

union SDL_Event;

namespace engine {

class ViewEvents;

class InputTranslator {
public:
    static constexpr int NO_BUTTON = -1;

    // Feeds one event to `events` as input, or as text and keys for the
    // focused text box; false when it is not pointer, key or text input.
    static bool translate(const SDL_Event& event, const Letterbox& letterbox, ViewEvents& events);
    // 0 left, 1 right, 2 middle; NO_BUTTON for the others.
    static int toButton(std::uint8_t sdlButton);
    // KEY_NONE for keys the game has no name for.
    static KeyCode toKeyCode(std::int32_t sdlKeycode);
};

}  // namespace engine
