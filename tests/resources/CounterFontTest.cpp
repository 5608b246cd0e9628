#include "PlistNode.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// The four counters show whole numbers, negative ones included.
TEST(CounterFontTest, HasEveryDigitAndTheMinusSignAndShipsItsLicence) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(resources_test::resourcePath("fonts/Hyperspace Bold.ttf").c_str(), 30);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    for (char glyph : std::string("-0123456789")) {
        EXPECT_TRUE(TTF_GlyphIsProvided(font, static_cast<Uint16>(glyph))) << "no glyph for '" << glyph << "'";
    }
    TTF_CloseFont(font);
    TTF_Quit();

    std::ifstream licence(resources_test::resourcePath("fonts/Hyperspace Bold.LICENSE.txt"));
    const std::string text((std::istreambuf_iterator<char>(licence)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Open Font License"), std::string::npos);
}

}  // namespace
