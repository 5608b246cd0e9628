#include "common/LanguageFonts.h"

#include <string_view>

#include "engine/platform/FontResolver.h"

#include "common/Translation.h"

namespace {

constexpr const char* FONT_CONTEXT = "font family";
// TRANSLATORS: these two are font families, not words the player reads:
// name installed faces that suit your script (fc-list : family lists them),
// a plain sans for the first, a calligraphic or classical one for the second.
constexpr const char* GAME_FACES[] = {NC_("font family", "黑体"), NC_("font family", "楷体")};

}  // namespace

void LanguageFonts::install() {
    for (const char* face : GAME_FACES) {
        const std::string_view family = trc(FONT_CONTEXT, face);
        if (family != face) engine::FontResolver::getInstance()->substitute(face, std::string(family));
    }
}

void LanguageFonts::uninstall() {
    for (const char* face : GAME_FACES) engine::FontResolver::getInstance()->removeSubstitute(face);
}
