#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

#include "model/GameModel.h"
#include "model/HeroSaveWriter.h"
#include "model/HeroState.h"

#include "tests/model/SavedGameExamples.h"
#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

SavedGame numbered(int missionCount) {
    SavedGame game = saved_game_examples::hero("Ann");
    game.missionCount = missionCount;
    return game;
}

// Holds each write just before its file is replaced until the test lets it
// go, and counts the writes.
class WriteGate {
public:
    WriteGate() {
        hero_save_testing::setBeforeReplaceHook([this](const fs::path&) {
            std::unique_lock lock(mutex_);
            ++entered_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            return std::error_code();
        });
    }
    ~WriteGate() { hero_save_testing::setBeforeReplaceHook(nullptr); }
    WriteGate(const WriteGate&) = delete;
    WriteGate& operator=(const WriteGate&) = delete;

    void awaitWrite(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_ >= count; });
    }
    void open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    int writes() {
        const std::lock_guard lock(mutex_);
        return entered_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0;
    bool open_ = false;
};

class HeroSaveWriterTest : public ::testing::Test {
protected:
    void SetUp() override { initGameModel(); }

    std::optional<SavedGame> kept() const { return loadHeroSave(files).game; }

    ScratchDirectory scratch;
    HeroFiles files{scratch / "Hero.rank", scratch / "Hero.save"};
};

TEST_F(HeroSaveWriterTest, FlushWaitsUntilTheLastStateIsOnTheDisk) {
    HeroSaveWriter writer(files);
    const SavedGame largest = saved_game_examples::all().at(9).game;
    writer.submit(numbered(1));
    writer.submit(largest);
    const HonourSaveResult result = writer.flush();
    EXPECT_TRUE(result.stored) << result.reason;
    EXPECT_EQ(kept(), largest);
}

TEST_F(HeroSaveWriterTest, TheDestructorFlushes) {
    { HeroSaveWriter(files).submit(numbered(4)); }
    EXPECT_EQ(kept(), numbered(4));
}

// While one write is under way, the states that come are not queued up:
// only the newest is written after it.
TEST_F(HeroSaveWriterTest, OnlyTheNewestWaitingStateIsWritten) {
    WriteGate gate;
    HeroSaveWriter writer(files);
    writer.submit(numbered(1));
    gate.awaitWrite(1);
    for (int state = 2; state <= 5; ++state) writer.submit(numbered(state));
    gate.open();
    EXPECT_TRUE(writer.flush().stored);
    EXPECT_EQ(gate.writes(), 2);
    EXPECT_EQ(kept(), numbered(5));
}

// The screen learns of an outcome only through the settled call: it comes
// once the writer is idle with the newest outcome stored, once for states
// that came during a write, and before a flush returns.
TEST_F(HeroSaveWriterTest, TheSettledCallComesOnceIdleWithTheOutcomeStored) {
    WriteGate gate;
    std::vector<bool> seen;  // per call: whether the writer was still busy
    HeroSaveWriter* self = nullptr;
    HeroSaveWriter writer(files, [&] { seen.push_back(self->busy() || !self->lastResult().stored); });
    self = &writer;
    writer.submit(numbered(1));
    gate.awaitWrite(1);
    writer.submit(numbered(2));
    gate.open();
    writer.flush();
    EXPECT_EQ(seen, std::vector<bool>{false}) << "one call, made idle, with the outcome stored";
}

TEST_F(HeroSaveWriterTest, FlushReportsAWriteThatFailed) {
    HeroSaveWriter writer(HeroFiles{scratch / "Hero.rank", scratch / "gone" / "Hero.save"});
    writer.submit(numbered(1));
    const HonourSaveResult result = writer.flush();
    EXPECT_FALSE(result.stored);
    EXPECT_NE(result.reason, "");
}

// The death comes while a write is under way and another waits: neither may
// land after the death, or the dead hero would be offered again.
TEST_F(HeroSaveWriterTest, NothingSubmittedLandsAfterTheDeath) {
    WriteGate gate;
    HeroSaveWriter writer(files);
    writer.submit(numbered(1));
    gate.awaitWrite(1);
    writer.submit(numbered(2));

    std::atomic<bool> discarding = false;
    HonourSaveResult death;
    std::thread dying([&] {
        discarding = true;
        writer.discardPendingAndWait();
        death = recordDeath(HeroState("Ann"), files);
    });
    while (!discarding) std::this_thread::yield();
    // The waiting state is dropped at once; the write under way is waited for.
    std::this_thread::sleep_for(100ms);
    gate.open();
    dying.join();
    EXPECT_TRUE(writer.flush().stored);

    EXPECT_TRUE(death.stored) << death.reason;
    EXPECT_EQ(gate.writes(), 2) << "the first state and the fallen form, not the waiting state";
    EXPECT_EQ(loadHeroSave(files).status, HeroSaveLoad::Status::NONE);
    EXPECT_EQ(loadHonourRoll(files.roll).size(), 1U);
}

}  // namespace
