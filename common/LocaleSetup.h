// Sets the process's locale from the player's variables, also on a machine
// where their locale is not generated (a minimal Debian has only C.UTF-8).
//
// glibc picks the catalogue from LANGUAGE, then LC_ALL, LC_MESSAGES and LANG,
// but only through a locale that setlocale() accepted: when the player's
// locale is not generated, setlocale() fails, messages fall back to "C", and
// in "C" glibc ignores LANGUAGE altogether. So the locale is set as far as it
// can be (C.UTF-8 for everything when the player's own fails), messages get
// C.UTF-8 rather than C when a language is wanted, and LANGUAGE is filled in
// from the locale variables when the player did not set it.
#pragma once

#include <functional>
#include <string>

class LocaleSetup {
public:
    // Reads one environment variable; null when unset.
    using Environment = std::function<const char*(const char* name)>;

    // The LANGUAGE list glibc should search for catalogues ("en_US.UTF-8",
    // "fr:en"); empty when the texts are to show as written.
    static std::string messageLanguages(const Environment& environment);
    // Applies the above to this process, from its own environment. Call it
    // once, first thing, before anything reads the locale.
    static void apply();
};
