// Unpacks DEFLATE data inside a gzip (RFC 1952) or zlib (RFC 1950) wrapper,
// or bare, with zlib. Particle files embed their texture that way. Corrupt
// or truncated input, or a checksum that does not match, gives nothing
// rather than a partial result; output beyond MAX_OUTPUT_BYTES is refused,
// so a hostile file cannot exhaust memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Inflate {
public:
    static constexpr std::size_t MAX_OUTPUT_BYTES = 64U * 1024U * 1024U;

    // The wrapper is recognised from the first bytes.
    static std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> data);
};

}  // namespace engine
