// Unpacks DEFLATE data (RFC 1951) inside a gzip (RFC 1952) or zlib
// (RFC 1950) wrapper, or bare. Particle files embed their texture that way.
// Corrupt or truncated input gives nothing rather than a partial result;
// output beyond MAX_OUTPUT_BYTES is refused, so a hostile file cannot
// exhaust memory. Checksums are not verified: the image decoder checks what
// it reads.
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
    // Bare DEFLATE data from `offset` on.
    static std::optional<std::vector<std::uint8_t>> inflateRaw(std::span<const std::uint8_t> data,
                                                               std::size_t offset);
};

}  // namespace engine
