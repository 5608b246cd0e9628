// Decodes base64 text (RFC 4648, standard alphabet). Whitespace and line
// breaks are skipped, as property lists wrap long data; padding is optional.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    // Nothing for a character outside the alphabet or a dangling last
    // character.
    static std::optional<std::vector<std::uint8_t>> decode(std::string_view text);
};

}  // namespace engine
