// The records file on disk: appends in order, a file that cannot be read
// set aside with its reason, interrupted entries cut off, games writing at
// once, and games killed at any moment of an append.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "model/HeroStats.h"
#include "model/StatsLine.h"

#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

// Builds a cleared mission for the given hero; passing a negative timeMs or an odd name gives a
// record the reader refuses, as used further down.
MissionRecord mission(const std::string& hero, int timeMs = 30000) {
    return {"2026-12-18T20:15:03", {6, 6, 1, false, false}, hero, MissionOutcome::CLEARED, timeMs, 5, 9, 0};
}

// Keeps the heroes in file order, so tests can compare both what was stored and its order by name
// alone.
std::vector<std::string> heroesIn(const std::vector<MissionRecord>& records) {
    std::vector<std::string> heroes;
    for (const MissionRecord& record : records) heroes.push_back(record.hero);
    return heroes;
}

// Finds set-aside files by the ".unreadable-" marker in their names; directory order is
// unspecified, so callers compare against a single expected file or a count.
std::vector<fs::path> setAsideIn(const fs::path& directory) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos) files.push_back(entry.path());
    }
    return files;
}

class HeroStatsFile : public ::testing::Test {
protected:
    // ASSERT_TRUE inside a helper ends only this helper, not the calling test, which still runs on
    // after a failed append.
    void append(const MissionRecord& record) {
        const StatsSaveResult result = appendMissionRecord(record, stats);
        ASSERT_TRUE(result.stored) << result.reason;
    }

    ScratchDirectory scratch;
    fs::path stats = scratch / "Hero.stats";
};

TEST_F(HeroStatsFile, AMissingFileIsEmptyAndTheFirstAppendStartsIt) {
    const StatsLoad none = loadHeroStats(stats);
    EXPECT_TRUE(none.records.empty());
    EXPECT_EQ(none.unreadable, "");
    EXPECT_FALSE(fs::exists(stats)) << "reading creates nothing";

    append(mission("Ann"));
    append(mission("Bo"));
    // The header is written once, by the first append, and each later entry is one formatted line
    // after it in append order.
    EXPECT_EQ(readFile(stats), std::string(HERO_STATS_HEADER) + stats_line::format(mission("Ann")) +
                                   stats_line::format(mission("Bo")));
    EXPECT_EQ(loadHeroStats(stats).records, (std::vector<MissionRecord>{mission("Ann"), mission("Bo")}));
}

TEST_F(HeroStatsFile, AnUnreadableFileIsSetAsideWithItsReasonAndCountingStartsAgain) {
    const std::string damaged = std::string(HERO_STATS_HEADER) + "not a mission\n";
    writeFile(stats, damaged);
    const StatsLoad load = loadHeroStats(stats);
    EXPECT_TRUE(load.records.empty());
    EXPECT_NE(load.unreadable.find("line 2"), std::string::npos) << load.unreadable;
    // The path reported in setAsideAs must be the one and only set-aside file in the directory.
    ASSERT_EQ(setAsideIn(scratch.path()), std::vector<fs::path>{load.setAsideAs});
    EXPECT_EQ(readFile(load.setAsideAs), damaged) << "kept as it was";
    EXPECT_FALSE(fs::exists(stats));

    append(mission("Ann"));
    EXPECT_EQ(heroesIn(loadHeroStats(stats).records), std::vector<std::string>{"Ann"});
}

// An append reads only the file's two ends: a file that is not one of ours
// there is set aside before the entry starts a new one.
TEST_F(HeroStatsFile, AnAppendToAFileThatIsNotOursSetsItAside) {
    // Content that does not start with the records header counts as not one of ours.
    writeFile(stats, "<HeroRank/>\n");
    append(mission("Ann"));
    const std::vector<fs::path> aside = setAsideIn(scratch.path());
    ASSERT_EQ(aside.size(), 1U);
    EXPECT_EQ(readFile(aside.front()), "<HeroRank/>\n");
    EXPECT_EQ(heroesIn(loadHeroStats(stats).records), std::vector<std::string>{"Ann"});
}

TEST_F(HeroStatsFile, AnInterruptedEntryIsCutOffAndAWholeOneWithoutItsBreakKept) {
    const std::string ann = stats_line::format(mission("Ann"));
    const std::string bo = stats_line::format(mission("Bo"));
    // The first case ends with half of Bo's line, an entry cut off mid-write, which the append
    // removes before adding Cy.
    writeFile(stats, std::string(HERO_STATS_HEADER) + ann + bo.substr(0, bo.size() / 2));
    append(mission("Cy"));
    EXPECT_EQ(heroesIn(loadHeroStats(stats).records), (std::vector<std::string>{"Ann", "Cy"}));

    // The second case keeps all of Bo's line but drops its final character, the line break; Bo is
    // kept and Cy goes after it on a line of its own.
    writeFile(stats, std::string(HERO_STATS_HEADER) + ann + bo.substr(0, bo.size() - 1));
    append(mission("Cy"));
    EXPECT_EQ(heroesIn(loadHeroStats(stats).records), (std::vector<std::string>{"Ann", "Bo", "Cy"}));
    EXPECT_TRUE(setAsideIn(scratch.path()).empty());
}

TEST_F(HeroStatsFile, ARecordTheReaderWouldRefuseIsNotStored) {
    append(mission("Ann"));
    const std::string before = readFile(stats);
    // Three refused records: an empty hero name, a negative time and an 80-character name; none
    // may change the file.
    for (const MissionRecord& refused : {mission(""), mission("Bo", -1), mission(std::string(80, 'x'))}) {
        const StatsSaveResult result = appendMissionRecord(refused, stats);
        EXPECT_FALSE(result.stored);
        EXPECT_NE(result.reason, "");
    }
    EXPECT_EQ(readFile(stats), before);
}

TEST_F(HeroStatsFile, ClearingLeavesTheHeaderAlone) {
    append(mission("Ann"));
    const StatsSaveResult cleared = clearHeroStats(stats);
    ASSERT_TRUE(cleared.stored) << cleared.reason;
    // Clearing removes the entries but leaves exactly the header, so the next append adds to it
    // without writing the header again.
    EXPECT_EQ(readFile(stats), HERO_STATS_HEADER);
    append(mission("Bo"));
    EXPECT_EQ(heroesIn(loadHeroStats(stats).records), std::vector<std::string>{"Bo"});
}

TEST_F(HeroStatsFile, GamesAppendingAtOnceKeepEveryEntryInTheirOwnOrder) {
    constexpr int GAMES = 4;
    constexpr int ENTRIES_EACH = 25;
    std::vector<pid_t> games;
    for (int game = 0; game < GAMES; ++game) {
        // Each child is a separate process appending to the same file, so the test covers writers
        // that do not share memory or locks in this program.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int lost = 0;
            for (int entry = 0; entry < ENTRIES_EACH; ++entry) {
                const std::string hero = "g" + std::to_string(game) + "-" + std::to_string(entry);
                if (!appendMissionRecord(mission(hero), stats).stored) ++lost;
            }
            ::_exit(lost);
        }
        games.push_back(child);
    }
    for (const pid_t game : games) {
        int status = 0;
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "entries a game could not store";
    }
    const std::vector<std::string> heroes = heroesIn(loadHeroStats(stats).records);
    // Four games of 25 entries make 100; any lost or doubled entry changes this count.
    ASSERT_EQ(heroes.size(), static_cast<std::size_t>(GAMES * ENTRIES_EACH));
    for (int game = 0; game < GAMES; ++game) {
        const std::string prefix = "g" + std::to_string(game) + "-";
        std::vector<std::string> own;
        // Filtering by prefix gives each game's own entries in file order, which must match the
        // order that game appended them, while entries of different games may interleave freely.
        std::copy_if(heroes.begin(), heroes.end(), std::back_inserter(own),
                     [&](const std::string& hero) { return hero.starts_with(prefix); });
        std::vector<std::string> expected;
        for (int entry = 0; entry < ENTRIES_EACH; ++entry) expected.push_back(prefix + std::to_string(entry));
        EXPECT_EQ(own, expected);
    }
}

// A scripted game appends numbered entries and tells each stored number down
// a pipe; it is killed at a random moment, and the next one goes on from
// where the file stands. The first games are killed at any moment from their
// start, the first one while it may still be making the file; the others
// once they have stored an entry, so that every game reaches the appends
// however slow the machine. Every number told must be in the file, the
// file's numbers only ever rise, and the file is never set aside.
TEST_F(HeroStatsFile, GamesKilledAtRandomMomentsLoseNoStoredEntry) {
    constexpr int GAMES = 30;
    constexpr int KILLED_FROM_THE_START = 5;
    constexpr int MAX_LIFE_US = 20000;
    // A fixed seed makes every run use the same sequence of lifetimes, from 0 to 20000
    // microseconds.
    std::mt19937 random(38);
    std::uniform_int_distribution<int> lifeUs(0, MAX_LIFE_US);
    std::vector<int> told;
    int next = 0;
    for (int game = 0; game < GAMES; ++game) {
        int pipeEnds[2];
        // Each game gets a new pipe, so numbers are always read from the game that told them.
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            for (int number = next;; ++number) {
                // A number is told only after its append returned stored, so every number read
                // must be in the file; a failed append or write ends the game normally, which the
                // WIFSIGNALED check then reports.
                if (!appendMissionRecord(mission("n" + std::to_string(number)), stats).stored) ::_exit(1);
                if (::write(pipeEnds[1], &number, sizeof number) != sizeof number) ::_exit(1);
            }
        }
        ::close(pipeEnds[1]);
        int number = 0;
        // For game 5 onward the parent blocks until the first number arrives, so the game has
        // stored one entry before its lifetime starts; a failed read records nothing.
        if (game >= KILLED_FROM_THE_START && ::read(pipeEnds[0], &number, sizeof number) == sizeof number) {
            told.push_back(number);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(lifeUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the game stopped before it was killed";
        while (::read(pipeEnds[0], &number, sizeof number) == sizeof number) told.push_back(number);
        ::close(pipeEnds[0]);

        const StatsLoad load = loadHeroStats(stats);
        // No game may leave the file in a state the reader sets aside.
        ASSERT_EQ(load.unreadable, "") << "after game " << game;
        // The next game starts after the last stored number: a last hero "n41" gives substr(1)
        // "41" and so next 42.
        if (!load.records.empty()) next = std::stoi(load.records.back().hero.substr(1)) + 1;
    }
    std::vector<int> stored;
    for (const MissionRecord& record : loadHeroStats(stats).records) stored.push_back(std::stoi(record.hero.substr(1)));
    // Sorted with no equal neighbours means the stored numbers strictly rise, so a number written
    // twice would be caught.
    EXPECT_TRUE(std::is_sorted(stored.begin(), stored.end()));
    EXPECT_EQ(std::adjacent_find(stored.begin(), stored.end()), stored.end()) << "an entry stored twice";
    // binary_search needs the sorted order checked just above.
    for (const int number : told) {
        EXPECT_TRUE(std::binary_search(stored.begin(), stored.end(), number)) << "entry " << number << " was lost";
    }
    // Each of the 25 games killed after their first stored entry told at least one number.
    EXPECT_GE(told.size(), static_cast<std::size_t>(GAMES - KILLED_FROM_THE_START));
    EXPECT_TRUE(setAsideIn(scratch.path()).empty());
}

}  // namespace
