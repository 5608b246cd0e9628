/*
 * translate dispatches on the SDL event type. Pointer events are mapped through the letterbox
 * unless SDL made them from touches. Finger events go through translateFinger, and text and
 * composition go straight to ViewEvents. Keys are numbered by toKeyCode and offered to a focused
 * text box before the router. Every handled type returns true even when the event is dropped; any
 * other type returns false.
 */
#include "engine/platform/InputTranslator.h"

#include <SDL.h>
#include <cstdint>
#include <utility>

#include "engine/render/ViewEvents.h"

namespace engine {

namespace {

// Left and right modifiers fold into one engine code, so the router cannot tell the two Shift keys
// apart. The lookup is a linear scan.
constexpr std::pair<SDL_Keycode, KeyCode> NAMED_KEYS[] = {
    {SDLK_ESCAPE, KeyCode::KEY_ESCAPE},
    {SDLK_BACKSPACE, KeyCode::KEY_BACKSPACE},
    {SDLK_TAB, KeyCode::KEY_TAB},
    {SDLK_RETURN, KeyCode::KEY_ENTER},
    {SDLK_SPACE, KeyCode::KEY_SPACE},
    {SDLK_LSHIFT, KeyCode::KEY_SHIFT},
    {SDLK_RSHIFT, KeyCode::KEY_SHIFT},
    {SDLK_LCTRL, KeyCode::KEY_CTRL},
    {SDLK_RCTRL, KeyCode::KEY_CTRL},
    {SDLK_LALT, KeyCode::KEY_ALT},
    {SDLK_RALT, KeyCode::KEY_ALT},
    {SDLK_INSERT, KeyCode::KEY_INSERT},
    {SDLK_DELETE, KeyCode::KEY_DELETE},
    {SDLK_HOME, KeyCode::KEY_HOME},
    {SDLK_END, KeyCode::KEY_END},
    {SDLK_PAGEUP, KeyCode::KEY_PG_UP},
    {SDLK_PAGEDOWN, KeyCode::KEY_PG_DOWN},
    {SDLK_LEFT, KeyCode::KEY_LEFT_ARROW},
    {SDLK_RIGHT, KeyCode::KEY_RIGHT_ARROW},
    {SDLK_UP, KeyCode::KEY_UP_ARROW},
    {SDLK_DOWN, KeyCode::KEY_DOWN_ARROW},
    {SDLK_MINUS, KeyCode::KEY_MINUS},
    {SDLK_EQUALS, KeyCode::KEY_EQUAL},
    {SDLK_COMMA, KeyCode::KEY_COMMA},
    {SDLK_PERIOD, KeyCode::KEY_PERIOD},
    {SDLK_SLASH, KeyCode::KEY_SLASH},
    {SDLK_SEMICOLON, KeyCode::KEY_SEMICOLON},
    {SDLK_QUOTE, KeyCode::KEY_APOSTROPHE},
    {SDLK_LEFTBRACKET, KeyCode::KEY_LEFT_BRACKET},
    {SDLK_RIGHTBRACKET, KeyCode::KEY_RIGHT_BRACKET},
    {SDLK_BACKSLASH, KeyCode::KEY_BACK_SLASH},
    {SDLK_BACKQUOTE, KeyCode::KEY_GRAVE},
    {SDLK_KP_ENTER, KeyCode::KEY_KP_ENTER},
};

// Runs of keys whose SDL codes and engine codes are both consecutive.
KeyCode offsetKey(KeyCode first, int offset) { return static_cast<KeyCode>(static_cast<int>(first) + offset); }

// With no picture a press means nothing, but a button pressed before the
// window shrank must still come up, where the pointer last was.
void releaseWithoutPicture(const SDL_Event& event, int button, ViewEvents& events) {
    // For example, with left held and the window then minimised, the release becomes
    // mouseButtonUp(0) at the last cursor position. A press, or a release of a button that is not
    // held, is dropped.
    if (event.type == SDL_MOUSEBUTTONUP && events.isButtonHeld(button)) {
        events.mouseButtonUp(button, events.getCursorPosition());
    }
}

bool translateFinger(const SDL_TouchFingerEvent& finger, Uint32 type, const Letterbox& letterbox, ViewEvents& events) {
    // These are the touch copies SDL makes of mouse events.
    if (finger.touchId == SDL_MOUSE_TOUCHID) return true;
    const auto id = static_cast<std::int64_t>(finger.fingerId);
    if (!letterbox.hasArea()) {
        // A finger lifted while there is no picture is still released, at the last cursor
        // position; downs and moves are dropped.
        if (type == SDL_FINGERUP) events.fingerUp(id, events.getCursorPosition());
        return true;
    }
    const Vec2 point = letterbox.fractionToScene(finger.x, finger.y);
    switch (type) {
        case SDL_FINGERDOWN: events.fingerDown(id, point); break;
        case SDL_FINGERMOTION: events.fingerMoved(id, point); break;
        // The caller passes only the three finger types, so only SDL_FINGERUP reaches this branch.
        default: events.fingerUp(id, point); break;
    }
    return true;
}

}  // namespace

int InputTranslator::toButton(std::uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return NO_BUTTON;
    }
}

KeyCode InputTranslator::toKeyCode(std::int32_t sdlKeycode) {
    // For example, SDLK_7 - SDLK_0 = 7 gives KEY_0 + 7, and SDLK_c gives KEY_A + 2.
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return offsetKey(KeyCode::KEY_0, sdlKeycode - SDLK_0);
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return offsetKey(KeyCode::KEY_A, sdlKeycode - SDLK_a);
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) return offsetKey(KeyCode::KEY_F1, sdlKeycode - SDLK_F1);
    for (const auto& [sdl, key] : NAMED_KEYS) {
        if (sdl == sdlKeycode) return key;
    }
    // Keypad digits and keys beyond F12 end here too.
    return KeyCode::KEY_NONE;
}

bool InputTranslator::translate(const SDL_Event& event, const Letterbox& letterbox, ViewEvents& events) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // Touch-made motion is skipped because the finger events already carry it.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !letterbox.hasArea()) return true;
            events.mouseMoved(
                letterbox.toScene(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = toButton(event.button.button);
            // Extra buttons, such as side buttons, are ignored.
            if (button == NO_BUTTON || event.button.which == SDL_TOUCH_MOUSEID) return true;
            if (!letterbox.hasArea()) {
                releaseWithoutPicture(event, button, events);
                return true;
            }
            const Vec2 point =
                letterbox.toScene(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                events.mouseButtonDown(button, point);
            } else {
                events.mouseButtonUp(button, point);
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID || !letterbox.hasArea()) return true;
            // The game's scroll convention: positive y when the wheel turns towards the player.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0F : 1.0F;
            // SDL reports y as positive when the wheel turns away from the user, so it is negated;
            // a flipped device reverses both axes. For example, one notch towards the player
            // normally reads preciseY -1 and becomes y +1.
            events.mouseWheel(event.wheel.preciseX * flip, -event.wheel.preciseY * flip);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return translateFinger(event.tfinger, event.type, letterbox, events);
        case SDL_TEXTINPUT: events.commitText(event.text.text); return true;
        case SDL_TEXTEDITING: events.compose(event.edit.text); return true;
        // This event carries an allocated string that the receiver must free; a null string is
        // passed on as empty, and freeing null does nothing.
        case SDL_TEXTEDITING_EXT:
            events.compose(event.editExt.text ? event.editExt.text : "");
            SDL_free(event.editExt.text);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = toKeyCode(event.key.keysym.sym);
            // A focused text box takes every key press, repeats included
            // (a held Backspace keeps deleting); releases still reach the
            // router so that it never thinks a key is held.
            const bool ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
            // The text box sees presses before any filtering, including keys with no engine name
            // (KEY_NONE), together with the Ctrl state; a consumed press reaches nothing else.
            if (event.type == SDL_KEYDOWN && events.pressTextKey(key, ctrl)) return true;
            if (key == KeyCode::KEY_NONE) return true;
            // Repeats never reach keyDown, so the router sees one down per physical press.
            if (event.key.repeat != 0) {
                if (event.type == SDL_KEYDOWN) events.keyRepeated(key);
                return true;
            }
            if (event.type == SDL_KEYDOWN) {
                events.keyDown(key);
            } else {
                events.keyUp(key);
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace engine
