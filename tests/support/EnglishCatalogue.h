// Shows the game's texts in English for the life of the object, from the
// build tree's catalogue, as a player with LANGUAGE=en on a machine without
// generated locales sees them; the C locale's texts come back afterwards.
// ctest runs each test in a process of its own, but a test binary run by
// hand runs them one after another, hence the restoring.
#pragma once

#include <clocale>
#include <cstdlib>
#include <libintl.h>

#include "common/Translation.h"

class EnglishCatalogue {
public:
    EnglishCatalogue() {
        Translation::bindCatalogues(ZANDOREL_TEST_LOCALE_DIR);
        setenv("LANGUAGE", "en", 1);
        // Setting the locale also tells gettext to drop what it looked up before.
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    ~EnglishCatalogue() {
        unsetenv("LANGUAGE");
        std::setlocale(LC_MESSAGES, "C");
    }
    EnglishCatalogue(const EnglishCatalogue&) = delete;
    EnglishCatalogue& operator=(const EnglishCatalogue&) = delete;
};
