// UTF-8 to code points and back, for text that is edited one character at a
// time. Decoding drops malformed bytes (stray continuation bytes, truncated
// or overlong sequences, surrogates) instead of failing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::utf8 {

// The character whose sequence starts at `position`, which moves past it (by
// one byte at least); nothing for a malformed sequence. `position` must be
// inside the text.
std::optional<char32_t> next(std::string_view text, std::size_t& position);
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view codePoints);
std::string encode(char32_t codePoint);

}  // namespace engine::utf8
