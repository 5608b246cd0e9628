/*
 * Checks the UTF-8 helpers. decode turns bytes into characters and drops malformed bytes; next
 * reads one character at a position and moves the position on, giving nullopt for a malformed
 * sequence; encode then decode must return the original characters.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "engine/base/Utf8Codec.h"

namespace {

using engine::utf8::decode;
using engine::utf8::next;

// Malformed bytes are dropped, and a byte that breaks a sequence off still
// starts the next character.
TEST(Utf8CodecTest, DecodesWellFormedTextAndDropsMalformedBytes) {
    const struct {
        const char* name;
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"one to four bytes", "A\xC3\xA9\xE5\x8B\x87\xF0\x9F\x92\xA3", U"A\u00E9\u52C7\U0001F4A3"},
        {"stray continuation", "a\x80z", U"az"},
        {"cut short by a new lead",
         "\xE5\x8B"
         "A",
         U"A"},
        {"cut short by the end", "A\xE5\x8B", U"A"},
        {"overlong slash", "\xC0\xAF/", U"/"},
        {"surrogate", "\xED\xA0\x80x", U"x"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80x", U"x"},
        {"invalid lead", "\xFF\xF8x", U"x"},
    };
    // Each case is labelled with its name, so a failure says which kind of input went wrong.
    for (const auto& c : cases) {
        EXPECT_EQ(decode(c.bytes), c.expected) << c.name;
    }
}

TEST(Utf8CodecTest, NextStepsOverOneSequenceAndAtLeastOneByte) {
    // The literal is split so that the hex escape stops before 'A', which would otherwise be read
    // as one more hex digit.
    const std::string text =
        "\xE5\x8B\x87\x80\xE5\x8B"
        "A";
    std::size_t position = 0;
    EXPECT_EQ(next(text, position), std::optional<char32_t>(U'\u52C7'));
    // One three-byte sequence moves the position from 0 to 3.
    EXPECT_EQ(position, 3U);
    EXPECT_EQ(next(text, position), std::nullopt) << "stray continuation";
    // A malformed byte still moves the position by one, so a loop over next always ends.
    EXPECT_EQ(position, 4U);
    EXPECT_EQ(next(text, position), std::nullopt) << "cut short";
    EXPECT_EQ(position, 6U) << "the 'A' that cut it short is not swallowed";
    EXPECT_EQ(next(text, position), std::optional<char32_t>(U'A'));
    EXPECT_EQ(position, text.size());
}

TEST(Utf8CodecTest, EncodingThenDecodingGivesTheCharactersBack) {
    // The smallest and largest code points of each UTF-8 length, from one byte to four, up to
    // U+10FFFF.
    const std::u32string characters = U"\u0001~\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF";
    EXPECT_EQ(decode(engine::utf8::encode(characters)), characters);
}

}  // namespace
