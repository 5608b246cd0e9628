// Turns a font name as the game writes it into a font file and face index: a
// name containing ".ttf" is a file among the resources, anything else a
// family looked up with fontconfig ("黑体" and "楷体" in Simplified Chinese).
// Results are cached per name.
#pragma once

#include <string>
#include <unordered_map>

namespace engine {

struct FontFace {
    std::string path;
    int index = 0;  // the face inside a collection (.ttc)

    bool operator==(const FontFace& other) const = default;
};

class FontResolver {
public:
    static FontResolver* getInstance();

    const FontFace& resolve(const std::string& fontName);
    // From now on `fontName` is looked up as the family `family` (a face for
    // another script, say), with the fallback for what it cannot show. Set
    // before the name is first resolved.
    void substitute(const std::string& fontName, const std::string& family);
    // `fontName` is looked up as itself again (a language switched back).
    void removeSubstitute(const std::string& fontName);
    // The face `fontName` resolves to without its substitute, for text the
    // substitute cannot show (a name in another script); null when the name
    // has no substitute.
    const FontFace* unsubstituted(const std::string& fontName);
    // A face with Chinese glyphs, for text the resolved face cannot show.
    const FontFace& fallback();

private:
    FontResolver() = default;

    FontFace lookUp(const std::string& fontName);
    // A family name as the application wrote it, substitutes aside.
    FontFace lookUpOwn(const std::string& fontName);

    std::unordered_map<std::string, FontFace> faces_;
    std::unordered_map<std::string, std::string> substitutes_;
    std::unordered_map<std::string, FontFace> ownFaces_;
    FontFace fallback_;
};

}  // namespace engine
