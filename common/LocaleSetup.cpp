#include "common/LocaleSetup.h"

#include <array>
#include <clocale>
#include <cstdlib>
#include <string_view>

namespace {

// The variables that name the messages' locale, in gettext's order.
constexpr std::array<const char*, 3> LOCALE_VARIABLES{"LC_ALL", "LC_MESSAGES", "LANG"};
constexpr const char* LANGUAGE_VARIABLE = "LANGUAGE";
// Present on every glibc system, generated or not, and unlike "C" it lets
// LANGUAGE choose the catalogue.
constexpr const char* ALWAYS_THERE = "C.UTF-8";

std::string_view nonEmpty(const char* value) { return value != nullptr ? value : ""; }

// "C" and "POSIX" chosen on purpose mean the program's own texts, which
// gettext defines as winning over LANGUAGE.
bool isPlainC(std::string_view locale) { return locale == "C" || locale == "POSIX"; }

// C.UTF-8 and its spellings name no language of their own.
bool namesNoLanguage(std::string_view locale) { return locale.empty() || isPlainC(locale) || locale.starts_with("C."); }

}  // namespace

std::string LocaleSetup::messageLanguages(const Environment& environment) {
    std::string_view locale;
    for (const char* variable : LOCALE_VARIABLES) {
        locale = nonEmpty(environment(variable));
        if (!locale.empty()) break;
    }
    if (isPlainC(locale)) return {};
    const std::string_view languages = nonEmpty(environment(LANGUAGE_VARIABLE));
    if (!languages.empty()) return std::string(languages);
    return namesNoLanguage(locale) ? std::string() : std::string(locale);
}

void LocaleSetup::apply() {
    if (std::setlocale(LC_ALL, "") == nullptr) std::setlocale(LC_ALL, ALWAYS_THERE);
    const std::string languages = messageLanguages([](const char* name) { return std::getenv(name); });
    if (languages.empty()) {
        // Also where C.UTF-8 stood in for the player's locale, which would let LANGUAGE through.
        std::setlocale(LC_MESSAGES, "C");
        return;
    }
    if (isPlainC(nonEmpty(std::setlocale(LC_MESSAGES, nullptr)))) std::setlocale(LC_MESSAGES, ALWAYS_THERE);
    setenv(LANGUAGE_VARIABLE, languages.c_str(), 1);
}
