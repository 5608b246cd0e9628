/*
 * Checks the game's sound files in two ways: their first bytes must match the container format,
 * and SDL_mixer must decode them to a length within bounds. The fixture opens audio for each test
 * at a fixed output format. decodedSeconds turns a decoded chunk's byte length into seconds using
 * that same format, so the constants and the Mix_OpenAudio call must stay in step.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "ResourcePath.h"

namespace {

// These three constants must match what Mix_OpenAudio is given: chunks are decoded into the opened
// format, and decodedSeconds divides by their product.
constexpr int OUTPUT_RATE = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int BYTES_PER_SAMPLE = 2;

std::string firstBytes(const std::string& path, std::size_t count) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(count, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(count));
    // A missing or short file gives an empty string, which the callers' size assertions report as
    // "missing".
    return file ? bytes : std::string();
}

// Decodes every sound through SDL_mixer, as the game does, with the dummy
// audio driver of the test environment.
class SoundFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        // The result is not checked; an MP3 that cannot be decoded shows up as a failed load in
        // decodedSeconds instead.
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(OUTPUT_RATE, AUDIO_S16SYS, OUTPUT_CHANNELS, 1024), 0) << Mix_GetError();
    }

    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // Seconds of audio after decoding, or a negative value when it does not load.
    static double decodedSeconds(const std::string& relative) {
        Mix_Chunk* chunk = Mix_LoadWAV(resources_test::resourcePath(relative).c_str());
        if (!chunk) {
            return -1.0;
        }
        // alen counts bytes of output audio. For example, 88200 bytes / (44100 × 2 × 2) = 0.5 s.
        const double seconds = static_cast<double>(chunk->alen) / (OUTPUT_RATE * OUTPUT_CHANNELS * BYTES_PER_SAMPLE);
        Mix_FreeChunk(chunk);
        return seconds;
    }
};

TEST_F(SoundFileTest, EffectsAreShortWaveFiles) {
    struct Case {
        const char* file;
        double maxSeconds;
    };
    const Case cases[] = {{"sound/Click.wav", 0.2},
                          {"sound/Click2.wav", 0.3},
                          {"sound/Click3.wav", 0.2},
                          {"sound/FoundItem.wav", 1.5},
                          {"sound/eat.wav", 1.5}};
    for (const auto& sound : cases) {
        SCOPED_TRACE(sound.file);
        const std::string head = firstBytes(resources_test::resourcePath(sound.file), 12);
        ASSERT_EQ(head.size(), 12u) << "missing";
        // A WAVE file starts with "RIFF", then a four-byte size, then "WAVE", so bytes 4 to 7 are
        // not compared.
        EXPECT_EQ(head.substr(0, 4), "RIFF");
        EXPECT_EQ(head.substr(8, 4), "WAVE");
        const double seconds = decodedSeconds(sound.file);
        // The 0.02 s floor rejects a sound that decodes to next to nothing; a failed load returns
        // -1 and also fails here, with the mixer's error attached.
        EXPECT_GT(seconds, 0.02) << Mix_GetError();
        EXPECT_LE(seconds, sound.maxSeconds);
    }
}

TEST_F(SoundFileTest, ExplosionAndMusicAreRealMp3sOfTheirLength) {
    struct Case {
        const char* file;
        double minSeconds;
        double maxSeconds;
    };
    const Case cases[] = {{"sound/boom.mp3", 0.7, 2.0}, {"sound/BG.mp3", 60.0, 240.0}};
    for (const auto& sound : cases) {
        SCOPED_TRACE(sound.file);
        const std::string head = firstBytes(resources_test::resourcePath(sound.file), 4);
        ASSERT_EQ(head.size(), 4u) << "missing";
        // An MP3 may open with an ID3 tag or straight with a frame, whose sync is the first eleven
        // bits all set.
        const bool id3 = head.substr(0, 3) == "ID3";
        const bool mpegFrame =
            static_cast<unsigned char>(head[0]) == 0xFF && (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0;
        EXPECT_TRUE(id3 || mpegFrame) << "does not start with an MPEG audio frame";
        const double seconds = decodedSeconds(sound.file);
        EXPECT_GE(seconds, sound.minSeconds) << Mix_GetError();
        EXPECT_LE(seconds, sound.maxSeconds);
    }
}

}  // namespace
