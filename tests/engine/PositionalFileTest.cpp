/*
 * Checks that the SDL_RWops stream from openPositionalFile behaves like an ordinary read-only
 * file. A fixture writes ten digits to a scratch file and opens it before each test, then closes
 * it afterwards. A separate test reads a larger file at scattered offsets, both inside and beyond
 * the read-ahead block. A last test checks that a missing file fails with its name in SDL's error.
 * Reads go through SDL_RWread, so a short read shows up as a shorter string.
 */
#include <SDL.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "engine/platform/PositionalFile.h"

#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

class PositionalFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(path_, "0123456789");
        stream_ = engine::openPositionalFile(path_.string());
        ASSERT_NE(stream_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (stream_ != nullptr) {
            // Closes only a stream that SetUp opened, and expects the close to report success.
            EXPECT_EQ(SDL_RWclose(stream_), 0);
        }
    }

    // Reads up to `count` single bytes at the stream's position.
    std::string read(size_t count) {
        // The buffer is sized for the request and then cut to the count SDL_RWread returns, so a
        // read at the end yields fewer bytes or none.
        std::string bytes(count, '\0');
        bytes.resize(SDL_RWread(stream_, bytes.data(), 1, count));
        return bytes;
    }

    // Declared before path_, so it is built first and path_'s initializer can name a file inside
    // it.
    ScratchDirectory scratch_;
    const fs::path path_ = scratch_ / "digits";
    SDL_RWops* stream_ = nullptr;
};

// FreeType seeks from every origin and reads across the end of a table; the
// stream must keep its position as a file would.
TEST_F(PositionalFileTest, SeeksAndReadsAsAFileWould) {
    EXPECT_EQ(SDL_RWsize(stream_), 10);
    EXPECT_EQ(read(3), "012");
    EXPECT_EQ(SDL_RWtell(stream_), 3);
    EXPECT_EQ(SDL_RWseek(stream_, 2, RW_SEEK_CUR), 5);
    EXPECT_EQ(read(2), "56");
    EXPECT_EQ(SDL_RWseek(stream_, -3, RW_SEEK_END), 7);
    EXPECT_EQ(read(10), "789") << "a read past the end stops at it";
    EXPECT_EQ(read(1), "");
    EXPECT_EQ(SDL_RWseek(stream_, 1, RW_SEEK_SET), 1);
    char pairs[4];
    // Two objects of two bytes from position 1 give "1234" and leave the position at 5, which the
    // refused seek below must keep.
    EXPECT_EQ(SDL_RWread(stream_, pairs, 2, 2), 2U) << "whole objects are counted";
    EXPECT_EQ(std::string(pairs, 4), "1234");
    EXPECT_LT(SDL_RWseek(stream_, -1, RW_SEEK_SET), 0);
    EXPECT_EQ(SDL_RWtell(stream_), 5) << "a refused seek leaves the position";
    // The stream is read-only, so a write stores nothing.
    EXPECT_EQ(SDL_RWwrite(stream_, "x", 1, 1), 0U);
}

// Reads that the read-ahead block serves, reads across its end and reads
// larger than it give the file's bytes all the same.
TEST(PositionalFileReadAheadTest, ReadsAcrossAndBeyondTheBlockGiveTheFilesBytes) {
    const ScratchDirectory scratch;
    const fs::path path = scratch / "large";
    std::string content(20000, '\0');
    // The byte pattern repeats every 251 bytes, so a read from a wrong offset gives other bytes
    // unless the error is a multiple of 251.
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i % 251);
    writeFile(path, content);
    SDL_RWops* stream = engine::openPositionalFile(path.string());
    ASSERT_NE(stream, nullptr) << SDL_GetError();
    const struct {
        Sint64 at;
        size_t length;
    } reads[] = {{0, 10}, {5, 20}, {4090, 100}, {4000, 50}, {100, 9000}, {19990, 100}, {3, 1}};
    for (const auto& wanted : reads) {
        std::string got(wanted.length, '\0');
        ASSERT_EQ(SDL_RWseek(stream, wanted.at, RW_SEEK_SET), wanted.at);
        got.resize(SDL_RWread(stream, got.data(), 1, wanted.length));
        EXPECT_EQ(got, content.substr(static_cast<size_t>(wanted.at), wanted.length)) << "at " << wanted.at;
    }
    EXPECT_EQ(SDL_RWclose(stream), 0);
    fs::remove(path);
}

TEST(PositionalFileOpenTest, AMissingFileIsNullWithItsNameInSdlsError) {
    EXPECT_EQ(engine::openPositionalFile("/nonexistent/zandorel.ttf"), nullptr);
    // The failure is reported through SDL's error string, which must name the path.
    EXPECT_NE(std::string(SDL_GetError()).find("/nonexistent/zandorel.ttf"), std::string::npos);
}

}  // namespace
