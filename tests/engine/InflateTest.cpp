/*
 * Exercises Inflate::decompress on fixed base64 inputs: each DEFLATE block kind, zlib, gzip and
 * bare wrappers, truncated, damaged and badly checksummed streams, and the output-size limit. It
 * also checks how Base64::decode handles line breaks and bad characters. bytesOf and text convert
 * between base64 text, bytes and strings. bytesOf records a failed decode as a test failure but
 * still returns an empty vector, so the later decompress calls run anyway. packedZeros uses zlib's
 * own deflate to build the large inputs for the limit test.
 */
#include <gtest/gtest.h>

#include "engine/formats/Inflate.h"

#define ZLIB_CONST
#include <algorithm>
#include <string>
#include <zlib.h>

#include "engine/formats/Base64.h"

namespace engine {
namespace {

std::vector<std::uint8_t> bytesOf(const char* base64) {
    const auto bytes = Base64::decode(base64);
    EXPECT_TRUE(bytes) << base64;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

std::string text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// `count` zero bytes in a zlib wrapper, packed a piece at a time so the test
// never holds them all.
std::vector<std::uint8_t> packedZeros(std::size_t count) {
    // Zeros are fed in pieces of 1 MiB, and output goes through a buffer a sixteenth that size, 64
    // KiB, so memory stays small whatever count is asked for.
    constexpr std::size_t PIECE = 1U << 20U;
    const std::vector<std::uint8_t> zeros(PIECE, 0);
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, Z_BEST_SPEED), Z_OK);
    std::vector<std::uint8_t> packed;
    std::uint8_t buffer[PIECE / 16];
    std::size_t left = count;
    // A do-while means a count of zero still runs once with Z_FINISH and yields a complete empty
    // stream. For 2.5 MiB the pieces are 1 MiB, 1 MiB and 0.5 MiB, and only the last finishes.
    do {
        const std::size_t piece = std::min(left, PIECE);
        left -= piece;
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(piece);
        // Earlier pieces use Z_NO_FLUSH, so deflate may hold input back until a later call.
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // Deflate is called again whenever it filled the whole buffer, since a full buffer may
        // mean more output is waiting. A partly filled buffer ends the piece.
        do {
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            packed.insert(packed.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    } while (left > 0);
    deflateEnd(&stream);
    return packed;
}

const std::string SENTENCE =
    "Minesweeper as a small role-playing game: the hero opens cells, flags mines, finds rations and guards, and "
    "every mine that goes off shakes its neighbours; the honour roll remembers the fallen.";

// Each kind of DEFLATE block in a zlib wrapper, and the other wrappers the
// first bytes announce.
TEST(InflateTest, UnpacksEveryBlockKindInEveryWrapper) {
    const struct {
        const char* kind;
        const char* base64;
        std::string expected;
    } cases[] = {
        {"stored", "eAEBCAD3/1phbmRvcmVsDk8DQA==", "Zandorel"},
        {"gzip", "H4sIAAAAAAACA4tKzEvJL0rNAQBrIfe6CAAAAA==", "Zandorel"},
        {"bare", "i0rMS8kvSs0BAA==", "Zandorel"},
        {"fixed", "eNpLys/PVUhCJYpz87NTAXhSCVQ=", "boom boom boom boom smoke"},
        {"dynamic",
         "eNoljtERwjAMQ1fRAMAAMANDuFRJcyROz07huj1u+ZNOOuk9i9K/5EqDOATepFZYr7yuVfaiGVka7xgLsdA6+kp1vFirX5CqZEc7VsIU"
         "nR0mo/RoiM7Im9gcyaH5oe1nNbZkIHc6ekrwRd4hy3AoS16mvpk//oddwxw4wcTGNtH8TFJgUm8/SWpF9A==",
         SENTENCE},
    };
    // The case's kind is streamed into every failure message, so a failing wrapper or block kind
    // is named.
    for (const auto& c : cases) {
        const auto unpacked = Inflate::decompress(bytesOf(c.base64));
        ASSERT_TRUE(unpacked) << c.kind;
        EXPECT_EQ(text(*unpacked), c.expected) << c.kind;
    }
}

TEST(InflateTest, GzipAndZlibWrappersGiveTheSameImage) {
    const auto gzip =
        Inflate::decompress(bytesOf("H4sIAAAAAAACA+sM8HPn5ZLiYmBg4PX0cAkC0iwgzMEGJFd+nFcHpIQ8XRxDKuYk/3h/"
                                    "4IO8pPEEPQaGYw7KD7efbQgAyjJ4uvq5rHNKaAIAyHUOE0sAAAA="));
    const auto zlib = Inflate::decompress(bytesOf(
        "eJzrDPBz5+WS4mJgYOD19HAJAtIsIMzBBiRXfpxXB6SEPF0cQyrmJP94f+CDvKTxBD0GhmMOyg+3n20IAMoyeLr6uaxzSmgCAHiWFGU="));
    ASSERT_TRUE(gzip);
    ASSERT_TRUE(zlib);
    EXPECT_EQ(*gzip, *zlib);
    // Requiring the 8 bytes of a PNG signature also keeps the slice of offsets 1 to 3 in range.
    ASSERT_GE(gzip->size(), 8U);
    EXPECT_EQ(text(std::vector<std::uint8_t>(gzip->begin() + 1, gzip->begin() + 4)), "PNG");
}

TEST(InflateTest, CorruptOrTruncatedDataGivesNothing) {
    std::vector<std::uint8_t> dynamic = bytesOf(
        "eNoljtERwjAMQ1fRAMAAMANDuFRJcyROz07huj1u+ZNOOuk9i9K/5EqDOATepFZYr7yuVfaiGVka7xgLsdA6+kp1vFirX5CqZEc7VsIU"
        "nR0mo/RoiM7Im9gcyaH5oe1nNbZkIHc6ekrwRd4hy3AoS16mvpk//oddwxw4wcTGNtH8TFJgUm8/SWpF9A==");
    // Keeping only the first 60 bytes stops the data before its end and drops the four-byte check
    // value.
    const std::vector<std::uint8_t> truncated(dynamic.begin(), dynamic.begin() + 60);
    EXPECT_FALSE(Inflate::decompress(truncated));

    // After a standard zlib header, 0x07 sets the final-block bit and block type 3 in its low
    // bits, a type DEFLATE reserves.
    const std::vector<std::uint8_t> reservedBlockType{0x78, 0x9C, 0x07};
    EXPECT_FALSE(Inflate::decompress(reservedBlockType));
    std::vector<std::uint8_t> wrongChecksum = dynamic;
    // Flipping the lowest bit of the last byte changes only the Adler-32 trailer, so the data
    // inflates fully and must still be refused.
    wrongChecksum.back() ^= 0x01;
    EXPECT_FALSE(Inflate::decompress(wrongChecksum));
    EXPECT_FALSE(Inflate::decompress({}));

    // A damaged byte anywhere must never read or write out of bounds (the
    // sanitizer build watches); whatever comes out is not the sentence.
    for (std::size_t i = 2; i < dynamic.size() - 4; ++i) {
        std::vector<std::uint8_t> damaged = dynamic;
        damaged[i] ^= 0x5A;
        const auto result = Inflate::decompress(damaged);
        if (result) {
            EXPECT_NE(text(*result), SENTENCE) << "byte " << i;
        }
    }
}

// A few kilobytes in the file must not become gigabytes in memory.
TEST(InflateTest, RefusesMoreThanTheLimitAndTakesTheLimitItself) {
    const struct {
        std::size_t zeros;
        bool accepted;
    } cases[] = {{Inflate::MAX_OUTPUT_BYTES, true}, {Inflate::MAX_OUTPUT_BYTES + 1, false}};
    for (const auto& c : cases) {
        const auto unpacked = Inflate::decompress(packedZeros(c.zeros));
        EXPECT_EQ(unpacked.has_value(), c.accepted) << c.zeros;
        if (unpacked) {
            EXPECT_EQ(unpacked->size(), c.zeros);
        }
    }
}

TEST(InflateTest, Base64SkipsLineBreaksAndRefusesStrangers) {
    // A newline, a carriage return with a newline, and a space inside the text are all skipped.
    const auto wrapped = Base64::decode("Wm\nFu ZG9y\r\nZWw=");
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(text(*wrapped), "Zandorel");
    EXPECT_FALSE(Base64::decode("Wm*u"));
    // Five characters leave one stray character after a full group of four, too few to make a
    // byte.
    EXPECT_FALSE(Base64::decode("WmFuZ"));
    // Padding is refused when it comes before the end.
    EXPECT_FALSE(Base64::decode("Wm=Fu"));
}

}  // namespace
}  // namespace engine
