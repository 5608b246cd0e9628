/*
 * Tests the SimpleAudioEngine singleton with a one-second WAV tone written into a scratch resource
 * root: an effect plays, a missing file fails quietly, a flood of effects stops at the channel
 * count, and background music reports its state. SetUp writes the file and points FileUtils at the
 * scratch folder, keeping the old root, and TearDown ends the audio and puts that root back.
 * Failed plays return 0, so a test treats any nonzero id as a started effect.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SimpleAudioEngine.h"

#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::SimpleAudioEngine;

// Writes the lowest bytes of value, least significant first; for example, 0x12345678 with bytes 2
// writes 0x78 and then 0x56.
void writeLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFFU));
}

// One second of a quiet 16-bit mono tone as a WAV file.
void writeTone(const fs::path& path) {
    constexpr std::uint32_t RATE = 22050;
    // One sample per tick at RATE makes the data exactly one second long.
    constexpr std::uint32_t SAMPLES = RATE;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of fmt chunk and 8 of data
    // header (36) plus 44100 bytes of samples.
    writeLittleEndian(out, 36 + SAMPLES * 2, 4);
    out << "WAVEfmt ";
    writeLittleEndian(out, 16, 4);
    writeLittleEndian(out, 1, 2);  // PCM
    writeLittleEndian(out, 1, 2);  // mono
    writeLittleEndian(out, RATE, 4);
    // Byte rate is 22050 samples × 2 bytes = 44100; the next two fields are 2 bytes per frame and
    // 16 bits per sample.
    writeLittleEndian(out, RATE * 2, 4);
    writeLittleEndian(out, 2, 2);
    writeLittleEndian(out, 16, 2);
    out << "data";
    writeLittleEndian(out, SAMPLES * 2, 4);
    // A square wave that flips every 25 samples between 1000 and 0xFFFF − 1000, which as signed 16
    // bits is −1001; a 50-sample period gives 441 Hz.
    for (std::uint32_t i = 0; i < SAMPLES; ++i) writeLittleEndian(out, (i / 25) % 2 == 0 ? 1000 : 0xFFFF - 1000, 2);
}

// Runs with SDL's dummy audio driver (set by the test main), which mixes in
// real time like a real device.
class SimpleAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "sound");
        writeTone(root_ / "sound/Click.wav");
        savedRoot_ = engine::FileUtils::getInstance()->getResourceRoot();
        engine::FileUtils::getInstance()->setResourceRoot(root_.string());
        // The tests need the audio device, so they stop here if the engine reports none.
        ASSERT_TRUE(audio()->isAvailable());
    }
    void TearDown() override {
        audio()->end();
        engine::FileUtils::getInstance()->setResourceRoot(savedRoot_);
    }
    static SimpleAudioEngine* audio() { return SimpleAudioEngine::getInstance(); }

    // scratch_ is declared before root_, so it is built first and root_ can take its path.
    ScratchDirectory scratch_;
    const fs::path root_ = scratch_.path();
    std::string savedRoot_;
};

TEST_F(SimpleAudioEngineTest, PlaysAnEffectFromTheResources) {
    EXPECT_GT(audio()->playEffect("sound/Click.wav"), 0U);
    EXPECT_EQ(audio()->getPlayingEffectCount(), 1);
}

TEST_F(SimpleAudioEngineTest, AMissingFileIsReportedOnceAndPlaysNothing) {
    ::testing::internal::CaptureStderr();
    const unsigned int first = audio()->playEffect("sound/Missing.wav");
    const unsigned int second = audio()->playEffect("sound/Missing.wav");
    audio()->playBackgroundMusic("sound/Missing.wav", true);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(first, 0U);
    EXPECT_EQ(second, 0U);
    EXPECT_EQ(audio()->getPlayingEffectCount(), 0);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // Three attempts on the same missing file must give exactly one line of report.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_NE(report.find("Missing.wav"), std::string::npos);
}

TEST_F(SimpleAudioEngineTest, AFloodOfEffectsFillsTheChannelsAndDropsTheRest) {
    constexpr int FLOOD = 2401;  // every cell of a 49 × 49 board opening at once
    int started = 0;
    // Counts the plays that returned a nonzero id.
    for (int i = 0; i < FLOOD; ++i) started += audio()->playEffect("sound/Click.wav") > 0 ? 1 : 0;
    // Exactly EFFECT_CHANNELS plays start; every one after that returns 0.
    EXPECT_EQ(started, SimpleAudioEngine::EFFECT_CHANNELS);
    EXPECT_EQ(audio()->getPlayingEffectCount(), SimpleAudioEngine::EFFECT_CHANNELS);
    audio()->stopAllEffects();
    // Stopping all effects frees the channels, so a new effect starts again.
    EXPECT_GT(audio()->playEffect("sound/Click.wav"), 0U);
}

TEST_F(SimpleAudioEngineTest, BackgroundMusicPlaysPausesAndStops) {
    audio()->playBackgroundMusic("sound/Click.wav", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->pauseBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying()) << "paused music still counts as playing";
    audio()->resumeBackgroundMusic();
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->playBackgroundMusic("sound/Click.wav", false);
    // Music played without looping also counts as playing right after it starts.
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

}  // namespace
