/*
 * Looks texts up in the gettext domain Translation::DOMAIN, and finds and reads that domain's
 * catalogues. tr returns the catalogue's text or the given one. trc joins context and text into
 * one key and falls back to the bare text. language reads the Language field from the header of
 * the catalogue in use. Lookups use catalogues under a directory only after bindCatalogues has
 * named it.
 */
#include "common/Translation.h"

#include <filesystem>
#include <libintl.h>
#include <string_view>

namespace {

// gettext's own separator between a context and its text.
constexpr char CONTEXT_GLUE = '\004';
constexpr std::string_view BUILD_TREE_CATALOGUES = "locale";
constexpr std::string_view INSTALLED_CATALOGUES = "../share/locale";
constexpr std::string_view LANGUAGE_FIELD = "Language:";

}  // namespace

const char* tr(const char* text) { return dgettext(Translation::DOMAIN, text); }

std::string tr(const std::string& text) { return tr(text.c_str()); }

const char* trc(const char* context, const char* text) {
    // The context "menu" with the text "Open" gives the single key "menu\004Open", the form
    // xgettext writes for a context.
    const std::string key = std::string(context) + CONTEXT_GLUE + text;
    const char* found = dgettext(Translation::DOMAIN, key.c_str());
    // Untranslated, gettext hands back the key itself, context and all.
    return found == key.c_str() ? text : found;
}

void Translation::bindCatalogues(const std::string& localeDir) {
    bindtextdomain(DOMAIN, localeDir.c_str());
    bind_textdomain_codeset(DOMAIN, "UTF-8");
}

std::string Translation::locateCatalogues(const std::string& executableDir) {
    namespace fs = std::filesystem;
    const fs::path buildTree = fs::path(executableDir) / BUILD_TREE_CATALOGUES;
    std::error_code error;
    // The error_code overload makes an unreadable or missing path count as absent instead of
    // throwing.
    if (fs::is_directory(buildTree, error)) return buildTree.string();
    // For "/opt/game/bin" this gives "/opt/game/share/locale", with the ".." removed by
    // lexically_normal.
    return (fs::path(executableDir) / INSTALLED_CATALOGUES).lexically_normal().string();
}

std::string Translation::language() {
    // The empty text's translation is the catalogue's header.
    const char* header = dgettext(DOMAIN, "");
    const std::string_view fields = header;
    const std::size_t start = fields.find(LANGUAGE_FIELD);
    // An empty header, or a header with no Language field, gives the empty language.
    if (fields.empty() || start == std::string_view::npos) return {};
    std::string_view value = fields.substr(start + LANGUAGE_FIELD.size());
    value = value.substr(0, value.find('\n'));
    // The line "Language: en" leaves " en" after the field name, and skipping spaces gives "en"; a
    // field with only spaces gives the empty string.
    const std::size_t first = value.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(value.substr(first));
}
