#include "engine/formats/Inflate.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/formats/Base64.h"

namespace engine {
namespace {

std::vector<std::uint8_t> bytesOf(const char* base64) {
    const auto bytes = Base64::decode(base64);
    EXPECT_TRUE(bytes) << base64;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

std::string text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

const std::string SENTENCE =
    "Minesweeper as a small role-playing game: the hero opens cells, flags mines, finds rations and guards, and "
    "every mine that goes off shakes its neighbours; the honour roll remembers the fallen.";

// One case per kind of DEFLATE block, each in a zlib wrapper.
TEST(InflateTest, UnpacksStoredFixedAndDynamicBlocks) {
    const struct {
        const char* kind;
        const char* base64;
        std::string expected;
    } cases[] = {
        {"stored", "eAEBCAD3/1phbmRvcmVsDk8DQA==", "Zandorel"},
        {"fixed", "eNpLys/PVUhCJYpz87NTAXhSCVQ=", "boom boom boom boom smoke"},
        {"dynamic",
         "eNoljtERwjAMQ1fRAMAAMANDuFRJcyROz07huj1u+ZNOOuk9i9K/5EqDOATepFZYr7yuVfaiGVka7xgLsdA6+kp1vFirX5CqZEc7VsIU"
         "nR0mo/RoiM7Im9gcyaH5oe1nNbZkIHc6ekrwRd4hy3AoS16mvpk//oddwxw4wcTGNtH8TFJgUm8/SWpF9A==",
         SENTENCE},
    };
    for (const auto& c : cases) {
        const auto unpacked = Inflate::decompress(bytesOf(c.base64));
        ASSERT_TRUE(unpacked) << c.kind;
        EXPECT_EQ(text(*unpacked), c.expected) << c.kind;
    }
}

TEST(InflateTest, GzipAndZlibWrappersGiveTheSameImage) {
    const auto gzip = Inflate::decompress(bytesOf(
        "H4sIAAAAAAACA+sM8HPn5ZLiYmBg4PX0cAkC0iwgzMEGJFd+nFcHpIQ8XRxDKuYk/3h/4IO8pPEEPQaGYw7KD7efbQgAyjJ4uvq5rHNKaAIAyHUOE0sAAAA="));
    const auto zlib = Inflate::decompress(bytesOf(
        "eJzrDPBz5+WS4mJgYOD19HAJAtIsIMzBBiRXfpxXB6SEPF0cQyrmJP94f+CDvKTxBD0GhmMOyg+3n20IAMoyeLr6uaxzSmgCAHiWFGU="));
    ASSERT_TRUE(gzip);
    ASSERT_TRUE(zlib);
    EXPECT_EQ(*gzip, *zlib);
    ASSERT_GE(gzip->size(), 8U);
    EXPECT_EQ(text(std::vector<std::uint8_t>(gzip->begin() + 1, gzip->begin() + 4)), "PNG");
}

TEST(InflateTest, CorruptOrTruncatedDataGivesNothing) {
    std::vector<std::uint8_t> dynamic = bytesOf(
        "eNoljtERwjAMQ1fRAMAAMANDuFRJcyROz07huj1u+ZNOOuk9i9K/5EqDOATepFZYr7yuVfaiGVka7xgLsdA6+kp1vFirX5CqZEc7VsIU"
        "nR0mo/RoiM7Im9gcyaH5oe1nNbZkIHc6ekrwRd4hy3AoS16mvpk//oddwxw4wcTGNtH8TFJgUm8/SWpF9A==");
    const std::vector<std::uint8_t> truncated(dynamic.begin(), dynamic.begin() + 60);
    EXPECT_FALSE(Inflate::decompress(truncated));

    const std::vector<std::uint8_t> reservedBlockType{0x78, 0x9C, 0x07};
    EXPECT_FALSE(Inflate::decompress(reservedBlockType));
    // A back-reference to before the start of the output.
    const std::vector<std::uint8_t> distanceTooFar{0x03, 0x02, 0x00};
    EXPECT_FALSE(Inflate::inflateRaw(distanceTooFar, 0));
    const std::vector<std::uint8_t> storedLengthMismatch{0x01, 0x05, 0x00, 0x00, 0x00};
    EXPECT_FALSE(Inflate::inflateRaw(storedLengthMismatch, 0));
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

TEST(InflateTest, Base64SkipsLineBreaksAndRefusesStrangers) {
    const auto wrapped = Base64::decode("Wm\nFu ZG9y\r\nZWw=");
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(text(*wrapped), "Zandorel");
    EXPECT_FALSE(Base64::decode("Wm*u"));
    EXPECT_FALSE(Base64::decode("WmFuZ"));
    EXPECT_FALSE(Base64::decode("Wm=Fu"));
}

}  // namespace
}  // namespace engine
