/*
 * Uses SDL_ttf to open the faces that the font resolver returns and checks their family names and
 * whether they have a given glyph. Chinese family names map to faces that contain the glyph, and
 * so does the fallback face. A substitute family replaces a name's face until the substitute is
 * removed, unless that family cannot be found. A name ending in .ttf is looked up as a file under
 * the resource root, and a missing file gives the fallback face plus an error report on stderr.
 * The SDL_ttf library is initialized once for the whole suite.
 */
#include <SDL_ttf.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/FontResolver.h"
#include "engine/platform/SdlPtr.h"

#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::FontFace;
using engine::FontResolver;

constexpr Uint32 LEI = 0x96F7;  // 雷, in the game's mine counter

class FontResolverTest : public ::testing::Test {
protected:
    // TTF_Init returns 0 on success.
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }

    static engine::SdlPtr<TTF_Font> open(const FontFace& face) {
        // The font is opened at size 20 using the face's index within its file. SdlPtr owns the
        // handle, and it is empty if opening failed.
        return engine::SdlPtr<TTF_Font>(TTF_OpenFontIndex(face.path.c_str(), 20, face.index));
    }
};

TEST_F(FontResolverTest, ChineseFamilyNamesGiveFacesWithChineseGlyphs) {
    struct Case {
        const char* name;
        const char* family;
    };
    const Case cases[] = {{"黑体", "Noto Sans CJK SC"}, {"楷体", "AR PL UKai CN"}};
    for (const Case& c : cases) {
        const FontFace& face = FontResolver::getInstance()->resolve(c.name);
        const auto font = open(face);
        ASSERT_TRUE(font) << c.name << " → " << face.path;
        EXPECT_STREQ(TTF_FontFaceFamilyName(font.get()), c.family) << c.name;
        // TTF_GlyphIsProvided32 returns non-zero when the font has a glyph for the code point.
        EXPECT_NE(TTF_GlyphIsProvided32(font.get(), LEI), 0) << c.name;
    }
}

TEST_F(FontResolverTest, ASubstitutedNameResolvesToItsFamilyAnUnknownFamilyOrARemovedSubstituteToTheOldLookUp) {
    FontResolver* resolver = FontResolver::getInstance();
    // The face resolved before any substitution is the baseline that removing the substitute must
    // restore.
    const std::string before = resolver->resolve("宋体").path;
    resolver->substitute("宋体", "DejaVu Serif");
    const auto font = open(resolver->resolve("宋体"));
    ASSERT_TRUE(font);
    EXPECT_STREQ(TTF_FontFaceFamilyName(font.get()), "DejaVu Serif");

    // unsubstituted returns the face that the name gave before it was substituted, and returns
    // null for a name that has no substitute.
    ASSERT_NE(resolver->unsubstituted("宋体"), nullptr);
    EXPECT_EQ(resolver->unsubstituted("宋体")->path, before) << "text in the name's own script keeps its face";
    EXPECT_EQ(resolver->unsubstituted("SimHei"), nullptr) << "a name without a substitute";

    // A family that cannot be found leaves the name on its original face.
    resolver->substitute("宋体", "No Such Family At All");
    EXPECT_EQ(resolver->resolve("宋体").path, before) << "fontconfig's best guess for an unknown family is not wanted";

    resolver->substitute("宋体", "DejaVu Serif");
    ASSERT_NE(resolver->resolve("宋体").path, before);
    resolver->removeSubstitute("宋体");
    EXPECT_EQ(resolver->resolve("宋体").path, before);
    EXPECT_EQ(resolver->unsubstituted("宋体"), nullptr);
}

TEST_F(FontResolverTest, TheFallbackHasChineseGlyphs) {
    const auto font = open(FontResolver::getInstance()->fallback());
    ASSERT_TRUE(font);
    EXPECT_NE(TTF_GlyphIsProvided32(font.get(), LEI), 0);
}

TEST_F(FontResolverTest, ATtfNameIsAFileAmongTheResources) {
    const ScratchDirectory scratch;
    const fs::path& root = scratch.path();
    fs::create_directories(root / "fonts");
    const FontFace system = FontResolver::getInstance()->resolve("DejaVu Sans");
    // A real font file copied under the resource root, with a space in its name, stands as the
    // .ttf file to find.
    fs::copy_file(system.path, root / "fonts/Counter Face.ttf");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string savedRoot = files->getResourceRoot();
    files->setResourceRoot(root.string());

    const FontFace found = FontResolver::getInstance()->resolve("fonts/Counter Face.ttf");
    ::testing::internal::CaptureStderr();
    const FontFace missing = FontResolver::getInstance()->resolve("fonts/Missing.ttf");
    const std::string report = ::testing::internal::GetCapturedStderr();

    // The resource root is restored before the checks, so a failure does not affect later tests.
    files->setResourceRoot(savedRoot);
    EXPECT_EQ(found.path, (root / "fonts/Counter Face.ttf").string());
    // A missing .ttf file falls back to the fallback face instead of giving an empty result.
    EXPECT_EQ(missing, FontResolver::getInstance()->fallback());
    EXPECT_NE(report.find("Missing.ttf"), std::string::npos);
}

}  // namespace
