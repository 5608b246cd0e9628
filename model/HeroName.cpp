#include "model/HeroName.h"

#include <algorithm>

#include "engine/base/Utf8Codec.h"

namespace hero_name {

namespace {

// The blanks the name box lets through: Unicode's spaces (its line breaks
// and tabs are control characters, which the box refuses).
constexpr char32_t SPACE = 0x20;
constexpr char32_t NO_BREAK_SPACE = 0xA0;
constexpr char32_t OGHAM_SPACE = 0x1680;
constexpr char32_t FIRST_TYPOGRAPHIC_SPACE = 0x2000;  // en quad
constexpr char32_t LAST_TYPOGRAPHIC_SPACE = 0x200A;   // hair space
constexpr char32_t NARROW_NO_BREAK_SPACE = 0x202F;
constexpr char32_t MATHEMATICAL_SPACE = 0x205F;
constexpr char32_t IDEOGRAPHIC_SPACE = 0x3000;  // the space of a Chinese input method

bool isBlank(char32_t c) {
    return c == SPACE || c == NO_BREAK_SPACE || c == OGHAM_SPACE ||
           (c >= FIRST_TYPOGRAPHIC_SPACE && c <= LAST_TYPOGRAPHIC_SPACE) || c == NARROW_NO_BREAK_SPACE ||
           c == MATHEMATICAL_SPACE || c == IDEOGRAPHIC_SPACE;
}

}  // namespace

std::string trimmed(std::string_view typed) {
    const std::u32string name = engine::utf8::decode(typed);
    const auto first = std::find_if_not(name.begin(), name.end(), isBlank);
    const auto last = std::find_if_not(name.rbegin(), std::make_reverse_iterator(first), isBlank).base();
    return engine::utf8::encode(std::u32string_view(name).substr(static_cast<std::size_t>(first - name.begin()),
                                                                 static_cast<std::size_t>(last - first)));
}

}  // namespace hero_name
