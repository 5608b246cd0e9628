/*
 * Resolves a font name in layers. resolve caches lookUp per name. lookUp treats a ".ttf" name as a
 * resource file, then tries a substitute family that must really be installed, then lookUpOwn.
 * lookUpOwn tries the kai family for kai names, then asks fontconfig for the name itself, adding
 * the Chinese language when the name looks Chinese. Every miss ends at a sans-serif face that
 * covers Chinese. substitute and removeSubstitute drop a name's cached face so that the next
 * resolve looks again.
 */
#include "engine/platform/FontResolver.h"

#include <array>
#include <fontconfig/fontconfig.h>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// fontconfig knows no Chinese family names; with the language set it picks
// a face that covers Simplified Chinese. A kai (brush) face is only found by
// its own name.
const char* const CHINESE_LANGUAGE = "zh-cn";
const char* const KAI_FAMILY = "AR PL UKai CN";
const char* const FALLBACK_FAMILY = "sans-serif";
constexpr std::array<std::string_view, 3> KAI_NAMES{"楷体", "KaiTi", "STKaiti"};
constexpr std::array<std::string_view, 6> CHINESE_NAMES{"黑体",   "SimHei",   "宋体",
                                                        "SimSun", "微软雅黑", "Microsoft YaHei"};

bool contains(const auto& names, const std::string& name) {
    for (std::string_view candidate : names) {
        if (candidate == name) return true;
    }
    return false;
}

// Any byte at 0x80 or above, that is any non-ASCII UTF-8 name, counts as Chinese; the list only
// catches the romanised names.
bool isChineseName(const std::string& name) {
    for (unsigned char c : name) {
        if (c >= 0x80) return true;
    }
    return contains(CHINESE_NAMES, name);
}

// fontconfig answers any family with its best guess; a substitute is wanted
// only when its own family is installed.
bool hasFamily(FcPattern* found, const std::string& family) {
    FcChar8* name = nullptr;
    // A matched face can carry several family names; any one equal to the requested name counts.
    for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (family == reinterpret_cast<const char*>(name)) return true;
    }
    return false;
}

// With `exactly`, fontconfig's best guess is rejected unless it carries the requested family. An
// empty path in the result means no face was found.
FontFace match(const std::string& family, bool chinese, bool exactly = false) {
    // FcInit loads the default configuration, which the nullptr config arguments below rely on.
    FcInit();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (chinese) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(CHINESE_LANGUAGE));
    // Config and default substitution complete the pattern, which FcFontMatch needs before it can
    // compare faces.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FontFace face;
    if (found && (!exactly || hasFamily(found, family))) {
        FcChar8* file = nullptr;
        int index = 0;
        // The file string belongs to `found`, so it is copied into face.path before `found` is
        // destroyed.
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) face.path = reinterpret_cast<char*>(file);
        if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    }
    if (found) FcPatternDestroy(found);
    FcPatternDestroy(pattern);
    return face;
}

}  // namespace

FontResolver* FontResolver::getInstance() {
    static FontResolver instance;
    return &instance;
}

const FontFace& FontResolver::resolve(const std::string& fontName) {
    auto found = faces_.find(fontName);
    // References into an unordered_map survive rehashing, so the returned face stays valid until
    // substitute or removeSubstitute erases that name.
    if (found == faces_.end()) found = faces_.emplace(fontName, lookUp(fontName)).first;
    return found->second;
}

const FontFace* FontResolver::unsubstituted(const std::string& fontName) {
    // Names without a substitute get null and add nothing to ownFaces_.
    if (!substitutes_.contains(fontName)) return nullptr;
    auto found = ownFaces_.find(fontName);
    if (found == ownFaces_.end()) found = ownFaces_.emplace(fontName, lookUpOwn(fontName)).first;
    return &found->second;
}

void FontResolver::substitute(const std::string& fontName, const std::string& family) {
    substitutes_[fontName] = family;
    // The next resolve then applies the new family; a reference obtained earlier from resolve for
    // this name ends with this erase.
    faces_.erase(fontName);
}

void FontResolver::removeSubstitute(const std::string& fontName) {
    substitutes_.erase(fontName);
    faces_.erase(fontName);
}

const FontFace& FontResolver::fallback() {
    // Cached after the first successful match; an empty path makes every later call try again.
    if (fallback_.path.empty()) fallback_ = match(FALLBACK_FAMILY, true);
    return fallback_;
}

FontFace FontResolver::lookUp(const std::string& fontName) {
    // A name that contains ".ttf" anywhere is taken as a file name.
    if (fontName.find(".ttf") != std::string::npos) {
        FileUtils* files = FileUtils::getInstance();
        if (files->isFileExist(fontName)) return {files->fullPathForFilename(fontName), 0};
        // A missing file is reported, and the Chinese-capable fallback is used instead.
        engine::report("font file ", files->fullPathForFilename(fontName), " not found, using ", FALLBACK_FAMILY);
        return fallback();
    }
    if (const auto substitute = substitutes_.find(fontName); substitute != substitutes_.end()) {
        // When the substitute family is not installed, the name falls through to its own lookup.
        FontFace face = match(substitute->second, false, true);
        if (!face.path.empty()) return face;
    }
    return lookUpOwn(fontName);
}

FontFace FontResolver::lookUpOwn(const std::string& fontName) {
    // If the kai family is missing, the name goes to fontconfig as itself, like any other name.
    if (contains(KAI_NAMES, fontName)) {
        FontFace kai = match(KAI_FAMILY, true);
        if (!kai.path.empty()) return kai;
    }
    FontFace face = match(fontName, isChineseName(fontName));
    // Only an empty path counts as a miss here.
    return face.path.empty() ? fallback() : face;
}

}  // namespace engine
