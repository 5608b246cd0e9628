// The game's texts are its Chinese source strings, looked up in the catalogue
// of the player's language (gettext's "zandorel" domain). With no catalogue
// for that language, or in the C locale, they show as written, so Chinese
// needs no catalogue of its own.
//
// tr() and trc() look a text up where it is shown. N_() and NC_() mark a text
// kept in a constant or a table, to be looked up when it is shown: they
// return it unchanged, and exist so that xgettext collects it (po/ names all
// four as its keywords). A context tells apart texts written alike and is
// never shown.
#pragma once

#include <string>

constexpr const char* N_(const char* text) { return text; }
constexpr const char* NC_(const char* /*context*/, const char* text) { return text; }

const char* tr(const char* text);
std::string tr(const std::string& text);
const char* trc(const char* context, const char* text);

class Translation {
public:
    static constexpr const char* DOMAIN = "zandorel";

    // Points gettext at `localeDir`/<language>/LC_MESSAGES/zandorel.mo, read
    // as UTF-8 whatever the locale's character set (in the C locale glibc
    // would otherwise turn every translated character into '?').
    static void bindCatalogues(const std::string& localeDir);
    // The catalogues for an executable in `executableDir`: the build tree's
    // "locale/" beside it, else an installation's "../share/locale".
    static std::string locateCatalogues(const std::string& executableDir);
    // The language of the catalogue in use ("en"); empty when the texts show
    // as written.
    static std::string language();
};
