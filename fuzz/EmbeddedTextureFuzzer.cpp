// Runs the path of a particle file's embedded texture on arbitrary bytes:
// base64 text unpacked by zlib (gzip, zlib or bare DEFLATE), and the bytes
// unpacked as they are. A hostile file must give an image or nothing, within
// the output limit, never a crash, a hang or a memory blow-up.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/formats/Base64.h"
#include "engine/formats/Inflate.h"

namespace {

void unpack(std::span<const std::uint8_t> packed) {
    const std::optional<std::vector<std::uint8_t>> image = engine::Inflate::decompress(packed);
    if (image && image->size() > engine::Inflate::MAX_OUTPUT_BYTES) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<std::vector<std::uint8_t>> decoded =
        engine::Base64::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (decoded) {
        // Four characters carry three bytes.
        if (decoded->size() * 4 > size * 3) __builtin_trap();
        unpack(*decoded);
    }
    unpack(std::span(data, size));
    return 0;
}
