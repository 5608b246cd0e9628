// The faces the game's texts are drawn in, for the player's language. The
// game names its faces as Chinese families ("黑体", a sans; "楷体", a brush
// script); a catalogue translates those names into families of its own
// script, which the engine then resolves them to.
#pragma once

class LanguageFonts {
public:
    // Call after the catalogues are bound and before any text is drawn.
    static void install();
    // The faces as written again, for a language switched back to Chinese.
    static void uninstall();
};
