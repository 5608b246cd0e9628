// The game as a player with LANGUAGE=en sees it: the English catalogue and
// the Latin faces it names, for the life of the object. The Chinese texts
// and faces come back afterwards, for the tests run after it in the same
// process.
#pragma once

#include "common/LanguageFonts.h"

#include "tests/support/EnglishCatalogue.h"

class EnglishGame {
public:
    EnglishGame() { LanguageFonts::install(); }
    ~EnglishGame() { LanguageFonts::uninstall(); }
    EnglishGame(const EnglishGame&) = delete;
    EnglishGame& operator=(const EnglishGame&) = delete;

private:
    // Made first: the faces come from the catalogue.
    EnglishCatalogue catalogue_;
};
