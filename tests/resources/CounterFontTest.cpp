#include <SDL_ttf.h>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>

#include "ResourcePath.h"

namespace {

const std::string FONT_FILE = "fonts/Hyperspace Bold.ttf";

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

unsigned bigEndian(const std::string& bytes, std::size_t at, int size) {
    unsigned value = 0;
    for (int i = 0; i < size; ++i) value = value << 8U | static_cast<std::uint8_t>(bytes.at(at + i));
    return value;
}

// The embedding permissions (fsType) of a TrueType file's OS/2 table.
std::optional<unsigned> embeddingFlags(const std::string& font) {
    constexpr std::size_t TABLE_COUNT_AT = 4;
    constexpr std::size_t DIRECTORY_AT = 12;
    constexpr std::size_t RECORD_BYTES = 16;
    constexpr std::size_t RECORD_OFFSET_AT = 8;
    constexpr std::size_t FS_TYPE_AT = 8;
    const unsigned tables = bigEndian(font, TABLE_COUNT_AT, 2);
    for (unsigned i = 0; i < tables; ++i) {
        const std::size_t record = DIRECTORY_AT + i * RECORD_BYTES;
        if (font.compare(record, 4, "OS/2") != 0) continue;
        return bigEndian(font, bigEndian(font, record + RECORD_OFFSET_AT, 4) + FS_TYPE_AT, 2);
    }
    return std::nullopt;
}

// The four counters show whole numbers, negative ones included.
TEST(CounterFontTest, HasEveryDigitAndTheMinusSignAndShipsItsLicence) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(resources_test::resourcePath(FONT_FILE).c_str(), 30);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    for (char glyph : std::string("-0123456789")) {
        EXPECT_TRUE(TTF_GlyphIsProvided(font, static_cast<Uint16>(glyph))) << "no glyph for '" << glyph << "'";
    }
    TTF_CloseFont(font);
    TTF_Quit();

    const std::string licence = readFile(resources_test::resourcePath("fonts/Hyperspace Bold.LICENSE.txt"));
    EXPECT_NE(licence.find("Open Font License"), std::string::npos);
}

// The Open Font License lets the font be embedded anywhere, and keeps the
// Reserved Font Name "DSEG" for the unchanged original: our copy, whose flag
// says so, goes by a name of its own.
TEST(CounterFontTest, AllowsInstallableEmbeddingUnderANameOfItsOwn) {
    constexpr unsigned INSTALLABLE = 0;
    EXPECT_EQ(embeddingFlags(readFile(resources_test::resourcePath(FONT_FILE))), INSTALLABLE);

    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(resources_test::resourcePath(FONT_FILE).c_str(), 30);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    const std::string family = TTF_FontFaceFamilyName(font);
    TTF_CloseFont(font);
    TTF_Quit();
    EXPECT_EQ(family.find("DSEG"), std::string::npos) << family;
}

}  // namespace
