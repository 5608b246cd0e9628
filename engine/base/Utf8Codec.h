// UTF-8 to code points and back, for text that is edited one character at a
// time. Decoding drops malformed bytes (stray continuation bytes, truncated
// or overlong sequences, surrogates) instead of failing.
#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

std::u32string decode(std::string_view text);
std::string encode(std::u32string_view codePoints);
std::string encode(char32_t codePoint);

}  // namespace engine::utf8
