#include "engine/formats/Inflate.h"

#define ZLIB_CONST
#include <algorithm>
#include <limits>
#include <memory>
#include <zlib.h>

namespace engine {

namespace {

constexpr int MAX_WINDOW_BITS = 15;  // the 32 KiB window every DEFLATE stream fits in
// Added to the window bits, zlib takes a gzip or a zlib wrapper, whichever
// the header shows; negative window bits mean no wrapper at all.
constexpr int GZIP_OR_ZLIB = 32;
// The output grows by doubling from this.
constexpr std::size_t FIRST_CHUNK_BYTES = 16U * 1024U;

constexpr std::uint8_t GZIP_ID1 = 0x1F;
constexpr std::uint8_t GZIP_ID2 = 0x8B;
constexpr std::uint8_t DEFLATE_METHOD = 8;
constexpr unsigned ZLIB_HEADER_CHECK = 31;

bool isGzipHeader(std::span<const std::uint8_t> data) {
    return data.size() >= 2 && data[0] == GZIP_ID1 && data[1] == GZIP_ID2;
}

bool isZlibHeader(std::span<const std::uint8_t> data) {
    if (data.size() < 2) return false;
    const unsigned header = (static_cast<unsigned>(data[0]) << 8U) | data[1];
    return (data[0] & 0x0FU) == DEFLATE_METHOD && header % ZLIB_HEADER_CHECK == 0;
}

int windowBitsFor(std::span<const std::uint8_t> data) {
    return isGzipHeader(data) || isZlibHeader(data) ? MAX_WINDOW_BITS + GZIP_OR_ZLIB : -MAX_WINDOW_BITS;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Inflate::decompress(std::span<const std::uint8_t> data) {
    if (data.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
    z_stream stream{};
    if (inflateInit2(&stream, windowBitsFor(data)) != Z_OK) return std::nullopt;
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> finish(&stream, &inflateEnd);
    stream.next_in = data.data();
    stream.avail_in = static_cast<uInt>(data.size());

    // One byte of room beyond the limit tells a stream of exactly the
    // limit from a longer one.
    std::vector<std::uint8_t> out;
    while (out.size() <= MAX_OUTPUT_BYTES) {
        const std::size_t used = out.size();
        const std::size_t room = std::min(std::max(FIRST_CHUNK_BYTES, used), MAX_OUTPUT_BYTES + 1 - used);
        out.resize(used + room);
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(room);
        const int status = inflate(&stream, Z_NO_FLUSH);
        out.resize(used + room - stream.avail_out);
        if (status == Z_STREAM_END && out.size() <= MAX_OUTPUT_BYTES) return out;
        // Anything else (a data or checksum error, input that ends too
        // soon, a preset dictionary) leaves the picture unusable.
        if (status != Z_OK) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace engine
