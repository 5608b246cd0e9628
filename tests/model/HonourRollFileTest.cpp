/*
 * Drives appendHonourRecord and loadHonourRoll against real files in a scratch folder. It checks
 * the XML text written, that a new record goes after the others while the root's count is raised,
 * and that hand-made content such as the declaration, comments, root name and other attributes
 * survives. It also covers what surrounds the roll: unreadable rolls set aside under a new name,
 * unwritable places and permissions, a save halted just before it replaces the roll, several
 * processes appending at once, a lock held by another process, and rolls reached through symbolic
 * links. The fixture resets the test hooks after every test because they outlive a single test.
 */
#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "model/FileLock.h"
#include "model/HeroState.h"
#include "model/HonourRoll.h"

#include "tests/model/UnprivilegedChild.h"
#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

// The four totals set here are what the roll's msNum, time, missionNum and point attributes are
// written from, as the first test's text shows with 12, 340, 3 and 95; rank is written as 0.
HeroState fallenHero(const std::string& name, int minesCleared = 0, int totalSeconds = 0, int missionCount = 1,
                     int totalPoints = 0) {
    HeroState hero(name);
    hero.minesCleared = minesCleared;
    hero.totalSeconds = totalSeconds;
    hero.missionCount = missionCount;
    hero.totalPoints = totalPoints;
    return hero;
}

std::vector<std::string> namesIn(const std::vector<HonourRecord>& records) {
    std::vector<std::string> names;
    for (const auto& record : records) names.push_back(record.name.value_or("<none>"));
    return names;
}

// File names only, sorted, so expectations don't depend on directory order and any stray lock,
// temporary or set-aside file shows up.
std::vector<fs::path> filesIn(const fs::path& directory) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(directory)) files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

class HonourRollFile : public ::testing::Test {
protected:
    // The hook and the lock wait outlive a test, so both are put back here, which also runs after
    // an ASSERT has ended the test early.
    void TearDown() override {
        honour_roll_testing::setBeforeReplaceHook(nullptr);
        honour_roll_testing::setLockWait(FileLock::DEFAULT_WAIT);
    }

    // An ASSERT here returns from this helper only; the test carries on, but the failure is
    // recorded. A successful save must also give an empty reason.
    void append(const HeroState& hero) {
        const HonourSaveResult result = appendHonourRecord(hero, roll);
        ASSERT_TRUE(result.stored) << result.reason;
        EXPECT_EQ(result.reason, "");
    }

    ScratchDirectory scratch;
    // Tests use this path unless they name another roll.
    fs::path roll = scratch / "Hero.rank";
};

TEST_F(HonourRollFile, FirstAppendCreatesTheRoll) {
    append(fallenHero("秦始皇", 12, 340, 3, 95));
    EXPECT_EQ(readFile(roll),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<HeroRank Pnum=\"1\">\n"
              "    <PeoPle msNum=\"12\" time=\"340\" missionNum=\"3\" rank=\"0\" point=\"95\">秦始皇</PeoPle>\n"
              "</HeroRank>\n");
    // A first append leaves the lock file beside the roll and no temporary file.
    EXPECT_EQ(filesIn(scratch.path()), (std::vector<fs::path>{"Hero.rank", "Hero.rank.lock"}));
}

// A root without Pnum gets one and keeps its own name; the self-closing root is opened to hold the
// child, indented four spaces, and no declaration is added where there was none.
TEST_F(HonourRollFile, AppendToARootWithoutPnumOrChildren) {
    writeFile(roll, "<Roll/>");
    append(fallenHero("Bo", 1, 2, 1, 3));
    EXPECT_EQ(readFile(roll),
              "<Roll Pnum=\"1\">\n"
              "    <PeoPle msNum=\"1\" time=\"2\" missionNum=\"1\" rank=\"0\" point=\"3\">Bo</PeoPle>\n"
              "</Roll>\n");
}

// Existing children, the comment included, are re-indented to four spaces; Pnum goes from 1 to 2
// while keeper and the standalone declaration stay as written.
TEST_F(HonourRollFile, DeclarationCommentsRootNameAndOtherAttributesSurviveAnAppend) {
    writeFile(roll,
              "<?xml version=\"1.0\" standalone=\"yes\"?>\n"
              "<!-- kept by hand -->\n"
              "<Fallen Pnum=\"1\" keeper=\"me\">\n"
              "  <!-- first -->\n"
              "  <PeoPle msNum=\"5\" time=\"60\" missionNum=\"2\" rank=\"0\" point=\"20\">Ann</PeoPle>\n"
              "</Fallen>\n");
    append(fallenHero("Bo", 1, 2, 1, 3));
    EXPECT_EQ(readFile(roll),
              "<?xml version=\"1.0\" standalone=\"yes\"?>\n"
              "<!-- kept by hand -->\n"
              "<Fallen Pnum=\"2\" keeper=\"me\">\n"
              "    <!-- first -->\n"
              "    <PeoPle msNum=\"5\" time=\"60\" missionNum=\"2\" rank=\"0\" point=\"20\">Ann</PeoPle>\n"
              "    <PeoPle msNum=\"1\" time=\"2\" missionNum=\"1\" rank=\"0\" point=\"3\">Bo</PeoPle>\n"
              "</Fallen>\n");
}

TEST_F(HonourRollFile, HeroesWithTheSameNameAreKeptOldestFirst) {
    append(fallenHero("Ann", 3));
    append(fallenHero("Ann", 8));
    const auto records = loadHonourRoll(roll);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].msNum, 3);
    EXPECT_EQ(records[1].msNum, 8);
    EXPECT_NE(readFile(roll).find("Pnum=\"2\""), std::string::npos);
}

// Pnum 3 over five children: the new count is 3+1=4, not 6, and the record goes after e, the last
// child, so the reader's first four children are a to d and f stays hidden.
TEST_F(HonourRollFile, AppendAfterAHandSetSmallerPnumCountsFromPnum) {
    writeFile(roll,
              "<R Pnum=\"3\"><PeoPle>a</PeoPle><PeoPle>b</PeoPle><PeoPle>c</PeoPle>"
              "<PeoPle>d</PeoPle><PeoPle>e</PeoPle></R>");
    append(fallenHero("f"));
    EXPECT_EQ(namesIn(loadHonourRoll(roll)), (std::vector<std::string>{"a", "b", "c", "d"}));
    const std::string written = readFile(roll);
    EXPECT_NE(written.find("Pnum=\"4\""), std::string::npos) << written;
    EXPECT_NE(written.find("<PeoPle>e</PeoPle>\n    <PeoPle msNum=\"0\""), std::string::npos) << written;
}

// A hand-edited count with a blank after it still counts the records before
// it; the next append counts on from there instead of hiding them all.
TEST_F(HonourRollFile, AppendAfterAPnumWithABlankCountsOn) {
    // The blank after 2 is tolerated when read, so the count becomes 2+1=3 and c, the third child,
    // is visible.
    writeFile(roll, "<R Pnum=\"2 \"><PeoPle>a</PeoPle><PeoPle>b</PeoPle></R>");
    EXPECT_EQ(namesIn(loadHonourRoll(roll)), (std::vector<std::string>{"a", "b"}));
    append(fallenHero("c"));
    EXPECT_NE(readFile(roll).find("Pnum=\"3\""), std::string::npos) << readFile(roll);
    EXPECT_EQ(namesIn(loadHonourRoll(roll)), (std::vector<std::string>{"a", "b", "c"}));
}

// At 2147483647, the int maximum, adding one would overflow, so the count stays; the reader still
// returns only the two children that exist.
TEST_F(HonourRollFile, PnumAtTheLargestValueStaysThere) {
    writeFile(roll, "<R Pnum=\"2147483647\"><PeoPle>a</PeoPle></R>");
    append(fallenHero("b"));
    EXPECT_NE(readFile(roll).find("Pnum=\"2147483647\""), std::string::npos);
    EXPECT_EQ(namesIn(loadHonourRoll(roll)), (std::vector<std::string>{"a", "b"}));
}

class HonourRollNames : public HonourRollFile, public ::testing::WithParamInterface<std::string> {};

// The second append reloads and resaves the first record, so both the
// writer's and the re-writer's handling of the name are exercised.
TEST_P(HonourRollNames, ComeBackUnchangedAfterTwoSaves) {
    // Equal names also check that duplicates are kept apart, not merged.
    append(fallenHero(GetParam()));
    append(fallenHero(GetParam()));
    EXPECT_EQ(namesIn(loadHonourRoll(roll)), (std::vector<std::string>{GetParam(), GetParam()}));
}

// XML's special characters, text that looks like an entity, blanks and line breaks at the edges,
// non-ASCII text and the CDATA end marker ]]> must all survive escaping and decoding.
INSTANTIATE_TEST_SUITE_P(Names, HonourRollNames,
                         ::testing::Values("Tom & Jerry", "a<b>c", "\"quoted\" and 'single'", "&amp; literally",
                                           "  blanks around  ", "\ttab\t", "first line\nsecond line\n", "无名英雄",
                                           "张三 & <李四>\n\"王五\" ", "]]>"));

// Reading alone neither moves a broken roll aside nor rewrites it, and creates no lock file.
TEST_F(HonourRollFile, ReaderLeavesAnUnreadableRollUntouched) {
    const std::string garbage = "<HeroRank Pnum=\"1\"><PeoPle>cut off";
    writeFile(roll, garbage);
    EXPECT_TRUE(loadHonourRoll(roll).empty());
    EXPECT_EQ(readFile(roll), garbage);
    EXPECT_EQ(filesIn(scratch.path()), std::vector<fs::path>{"Hero.rank"});
}

TEST_F(HonourRollFile, MissingRollReadsAsEmpty) { EXPECT_TRUE(loadHonourRoll(roll).empty()); }

class UnreadableRoll : public HonourRollFile, public ::testing::WithParamInterface<std::string> {};

// The broken file is renamed, not deleted, to Hero.rank.unreadable- plus eight digits, a dash and
// six digits, with its bytes kept exactly; a fresh roll then holds only the new record.
TEST_P(UnreadableRoll, IsMovedAsideAndANewRollStarted) {
    writeFile(roll, GetParam());
    append(fallenHero("Cy"));

    EXPECT_EQ(namesIn(loadHonourRoll(roll)), std::vector<std::string>{"Cy"});
    const auto files = filesIn(scratch.path());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], "Hero.rank");
    EXPECT_EQ(files[1], "Hero.rank.lock");
    EXPECT_TRUE(std::regex_match(files[2].string(), std::regex(R"(Hero\.rank\.unreadable-\d{8}-\d{6})"))) << files[2];
    EXPECT_EQ(readFile(scratch / files[2].string()), GetParam());
}

// The last value is built with an explicit length of 8 so the NUL inside the root survives, since
// a C string would end there. Empty text is set aside too, unlike a missing roll.
INSTANTIATE_TEST_SUITE_P(Contents, UnreadableRoll,
                         ::testing::Values("<HeroRank Pnum=\"4\"><PeoPle msNum=\"1\">trunc", "", "not xml at all",
                                           "<!-- a comment but no root -->", std::string("<R>\0</R>", 8)));

// Two set-asides in quick succession can share the digits in their names; each must still exist
// with its own content, so the second must not overwrite the first.
TEST_F(HonourRollFile, UnreadableRollsSetAsideInTheSameSecondAreAllKept) {
    writeFile(roll, "first broken <");
    append(fallenHero("a"));
    writeFile(roll, "second broken <");
    append(fallenHero("b"));
    std::vector<std::string> setAside;
    for (const auto& file : filesIn(scratch.path())) {
        if (file.string().find(".unreadable-") != std::string::npos) {
            setAside.push_back(readFile(scratch / file.string()));
        }
    }
    // Sorted, since the file names' order need not follow the order of saving.
    std::sort(setAside.begin(), setAside.end());
    EXPECT_EQ(setAside, (std::vector<std::string>{"first broken <", "second broken <"}));
}

struct UnwritablePlace {
    const char* label;
    // Makes the scratch folder unusable in its own way before the append runs.
    void (*prepare)(const fs::path& directory);
    // Path, relative to the scratch folder, that the append is asked to write.
    const char* rollName;
};

class UnwritableRoll : public HonourRollFile, public ::testing::WithParamInterface<UnwritablePlace> {};

TEST_P(UnwritableRoll, FailureIsReportedToTheCallerAndOnStderr) {
    GetParam().prepare(scratch.path());
    ::testing::internal::CaptureStderr();
    const HonourSaveResult result = appendHonourRecord(fallenHero("Di"), scratch / GetParam().rollName);
    const std::string logged = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(result.stored);
    EXPECT_NE(result.reason, "");
    EXPECT_NE(logged.find(result.reason), std::string::npos) << logged;
    // Exactly one line reaches stderr, and it contains the same reason the caller gets.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
}

// A regular file where the folder should be, a folder that is not there, and a folder standing
// where the roll should be.
INSTANTIATE_TEST_SUITE_P(
    Places, UnwritableRoll,
    ::testing::Values(UnwritablePlace{"DirectoryReplacedByAFile",
                                      [](const fs::path& d) { writeFile(d / "saves", "a file"); }, "saves/Hero.rank"},
                      UnwritablePlace{"DirectoryMissing", [](const fs::path&) {}, "gone/Hero.rank"},
                      UnwritablePlace{"RollIsADirectory",
                                      [](const fs::path& d) { fs::create_directory(d / "Hero.rank"); }, "Hero.rank"}),
    [](const auto& placeInfo) { return std::string(placeInfo.param.label); });

// An unreadable roll whose set-aside name cannot be used (here longer than a
// file name may be) is a save failure like the others: reported, and the
// roll left as it was.
TEST_F(HonourRollFile, ARollThatCannotBeSetAsideIsReportedAndKept) {
    // The 240-byte name fits and so does its lock file's, but the set-aside name adds .unreadable-
    // and fifteen more characters, 27 in all, giving 267 bytes, past the common 255-byte limit on
    // a file name.
    const fs::path longRoll = scratch / std::string(240, 'r');
    writeFile(longRoll, "broken <");
    ::testing::internal::CaptureStderr();
    const HonourSaveResult result = appendHonourRecord(fallenHero("Di"), longRoll);
    const std::string logged = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(result.stored);
    EXPECT_NE(result.reason, "");
    EXPECT_NE(logged.find(result.reason), std::string::npos) << logged;
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    // The roll keeps its broken bytes, and no set-aside copy or temporary file appears, only the
    // roll and its lock.
    EXPECT_EQ(readFile(longRoll), "broken <");
    EXPECT_EQ(filesIn(scratch.path()),
              (std::vector<fs::path>{longRoll.filename(), FileLock::lockFileFor(longRoll).filename()}));
}

// What an append in the child process did, in a few words.
std::string outcomeOf(const HonourSaveResult& result, const std::string& logged) {
    // Gives each result a fixed wording a table row can state as text; the error's message is the
    // system's text, such as Permission denied for EACCES.
    if (result.stored) return logged.empty() ? "stored silently" : "stored, but said: " + logged;
    return "not stored (" + result.error.message() + ")" + (logged.empty() ? ", silently" : "");
}

struct Permissions {
    const char* label;
    fs::perms folder;
    fs::perms roll;
    bool lockFileThere;
    const char* outcome;
};

void PrintTo(const Permissions& row, std::ostream* out) { *out << row.label; }

// Owner, group and others may list and enter the folder but not create, rename or delete files in
// it.
constexpr fs::perms READ_ONLY_FOLDER = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms WRITABLE_FOLDER = fs::perms::all;
// Readable by all and writable by none; WRITABLE_ROLL adds write for all three.
constexpr fs::perms READ_ONLY_ROLL = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms WRITABLE_ROLL =
    READ_ONLY_ROLL | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

class RollPermissions : public HonourRollFile, public ::testing::WithParamInterface<Permissions> {};

// Where nothing can be made beside the roll but the roll can be written, it
// is written in place; only a roll that can be written neither way is lost.
TEST_P(RollPermissions, DecideWhetherTheRecordIsStored) {
    // The first append runs with full rights, so the roll and its lock file exist before
    // permissions are narrowed.
    append(fallenHero("Ann"));
    const std::string before = readFile(roll);
    if (!GetParam().lockFileThere) fs::remove(FileLock::lockFileFor(roll));
    fs::permissions(roll, GetParam().roll);
    // Narrowed only after the lock file is removed, because removing it needs write permission on
    // the folder.
    fs::permissions(scratch.path(), GetParam().folder);

    // The append runs in a child without root, because root ignores these permission bits; an
    // empty result means no such child could be made.
    const std::optional<std::string> outcome = unprivileged_child::run([&] {
        ::testing::internal::CaptureStderr();
        const HonourSaveResult result = appendHonourRecord(fallenHero("Bo"), roll);
        return outcomeOf(result, ::testing::internal::GetCapturedStderr());
    });
    if (!outcome) GTEST_SKIP() << "cannot give up root to test permissions";
    EXPECT_EQ(*outcome, GetParam().outcome);

    // rfind at position 0 tests whether the outcome starts with "stored".
    const bool stored = outcome->rfind("stored", 0) == 0;
    const std::vector<std::string> names =
        stored ? std::vector<std::string>{"Ann", "Bo"} : std::vector<std::string>{"Ann"};
    EXPECT_EQ(namesIn(loadHonourRoll(roll)), names);
    if (!stored) {
        EXPECT_EQ(readFile(roll), before);
    }
    // Even a read-only roll that has just been stored into keeps its mode.
    EXPECT_EQ(fs::status(roll).permissions(), GetParam().roll) << "the roll keeps its permissions";
    std::vector<fs::path> expectedFiles{"Hero.rank"};
    // The lock file is expected when it was left, or when the folder lets the append create it; a
    // read-only folder without one still stores in place, and no lock file appears.
    if (GetParam().lockFileThere || GetParam().folder == WRITABLE_FOLDER) expectedFiles.emplace_back("Hero.rank.lock");
    EXPECT_EQ(filesIn(scratch.path()), expectedFiles) << "no temporary file is left behind";
}

// A read-only folder with a writable roll stores in place, with or without a lock file; a
// read-only folder and roll fail with EACCES; a writable folder still stores into a read-only
// roll.
INSTANTIATE_TEST_SUITE_P(Places, RollPermissions,
                         ::testing::Values(Permissions{"ReadOnlyFolderWritableRoll", READ_ONLY_FOLDER, WRITABLE_ROLL,
                                                       true, "stored silently"},
                                           Permissions{"ReadOnlyFolderWritableRollNoLockFile", READ_ONLY_FOLDER,
                                                       WRITABLE_ROLL, false, "stored silently"},
                                           Permissions{"ReadOnlyFolderReadOnlyRoll", READ_ONLY_FOLDER, READ_ONLY_ROLL,
                                                       true, "not stored (Permission denied)"},
                                           Permissions{"WritableFolderReadOnlyRoll", WRITABLE_FOLDER, READ_ONLY_ROLL,
                                                       true, "stored silently"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST_F(HonourRollFile, ASaveStoppedBeforeTheRenameLeavesTheOldRollLoadable) {
    append(fallenHero("Ann"));
    const std::string before = readFile(roll);
    bool stopped = false;
    // The hook receives the finished temporary file before it would replace the roll; returning an
    // error stops the save at that point.
    honour_roll_testing::setBeforeReplaceHook([&](const fs::path& temporary) {
        // At this moment both files are whole: the old roll and the new one.
        EXPECT_EQ(namesIn(loadHonourRoll(roll)), std::vector<std::string>{"Ann"});
        EXPECT_EQ(namesIn(loadHonourRoll(temporary)), (std::vector<std::string>{"Ann", "Bo"}));
        // The temporary is made in the roll's own folder, where a rename can replace the roll
        // without copying.
        EXPECT_EQ(temporary.parent_path(), roll.parent_path());
        stopped = true;
        return std::make_error_code(std::errc::io_error);
    });

    const HonourSaveResult result = appendHonourRecord(fallenHero("Bo"), roll);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(result.stored);
    EXPECT_NE(result.reason, "");
    // The hook's error comes back unchanged as the result's error.
    EXPECT_EQ(result.error, std::errc::io_error);
    EXPECT_EQ(readFile(roll), before);
    // The stopped save's temporary file is gone; only the roll and its lock remain.
    EXPECT_EQ(filesIn(scratch.path()), (std::vector<fs::path>{"Hero.rank", "Hero.rank.lock"}));

    // Cleared here so the same test can show the next append succeeds from the unchanged roll.
    honour_roll_testing::setBeforeReplaceHook(nullptr);
    append(fallenHero("Bo"));
    EXPECT_EQ(namesIn(loadHonourRoll(roll)), (std::vector<std::string>{"Ann", "Bo"}));
}

// Two games run from one folder, or more: each appends while the others
// do, and none may overwrite what another has just stored.
TEST_F(HonourRollFile, GamesAppendingAtOnceKeepEveryRecord) {
    constexpr int GAMES = 4;
    constexpr int RECORDS_EACH = 25;
    // The pipe is a start gate: each child blocks reading it until every write end is closed.
    int startSignal[2];
    ASSERT_EQ(::pipe(startSignal), 0);
    std::vector<pid_t> games;
    for (int game = 0; game < GAMES; ++game) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(startSignal[1]);
            char none = 0;
            // Returns when the parent closes its end: every game starts at once.
            if (::read(startSignal[0], &none, 1) != 0) ::_exit(GAMES * RECORDS_EACH);
            int lost = 0;
            for (int record = 0; record < RECORDS_EACH; ++record) {
                const std::string name = "game" + std::to_string(game) + "-" + std::to_string(record);
                // Names are distinct and msNum is the record's index, so each game's order can be
                // checked afterwards.
                if (!appendHonourRecord(fallenHero(name, record), roll).stored) ++lost;
            }
            ::_exit(lost);
        }
        games.push_back(child);
    }
    ::close(startSignal[0]);
    ::close(startSignal[1]);
    // The exit status carries the lost count, at most 100, within the 0 to 255 range an exit code
    // holds.
    for (const pid_t game : games) {
        int status = 0;
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        // A child that died from a signal fails here rather than being read as having lost
        // nothing.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "records a game could not store";
    }

    const std::string written = readFile(roll);
    std::smatch pnum;
    ASSERT_TRUE(std::regex_search(written, pnum, std::regex(R"re(Pnum="(\d+)")re"))) << written;
    // Pnum must be 4*25=100, so no append counted from a stale count and overwrote another game's
    // record.
    EXPECT_EQ(std::stoi(pnum[1]), GAMES * RECORDS_EACH);
    const std::vector<HonourRecord> records = loadHonourRoll(roll);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(GAMES * RECORDS_EACH));
    // Each game's records are all there, in the order it wrote them.
    for (int game = 0; game < GAMES; ++game) {
        const std::string prefix = "game" + std::to_string(game) + "-";
        std::vector<std::string> own;
        for (const auto& record : records) {
            if (record.name->rfind(prefix, 0) == 0) own.push_back(*record.name);
        }
        std::vector<std::string> expected;
        for (int record = 0; record < RECORDS_EACH; ++record) expected.push_back(prefix + std::to_string(record));
        // Games may interleave in the roll, but each game's own records must read 0 to 24 in
        // order.
        EXPECT_EQ(own, expected);
    }
}

struct OtherGame {
    const char* label;
    int holdsLockMs;
    int waitMs;
    bool stored;
};

void PrintTo(const OtherGame& row, std::ostream* out) { *out << row.label; }

class LockedRoll : public HonourRollFile, public ::testing::WithParamInterface<OtherGame> {};

// Another game holds the roll's lock: the append waits for it, but only so
// long; then it gives up, says why, and leaves the roll as it was.
TEST_P(LockedRoll, IsWaitedForWithinABound) {
    append(fallenHero("Ann"));
    const std::string before = readFile(roll);
    int locked[2];
    ASSERT_EQ(::pipe(locked), 0);
    const pid_t otherGame = ::fork();
    ASSERT_GE(otherGame, 0);
    if (otherGame == 0) {
        // The child takes the lock and writes to the pipe only once it is held, so the parent's
        // append starts while it is taken.
        const FileLock lock(roll);
        if (!lock.held() || ::write(locked[1], "L", 1) != 1) ::_exit(1);
        ::usleep(static_cast<useconds_t>(GetParam().holdsLockMs) * 1000U);
        ::_exit(0);
    }
    char signal = 0;
    ASSERT_EQ(::read(locked[0], &signal, 1), 1);
    ::close(locked[0]);
    ::close(locked[1]);

    // 5000 ms outlasts a 200 ms hold, while 100 ms ends long before a 60000 ms hold.
    honour_roll_testing::setLockWait(std::chrono::milliseconds(GetParam().waitMs));
    ::testing::internal::CaptureStderr();
    // Afterwards the holder is killed and reaped in both rows, so the long hold never outlasts the
    // test.
    const HonourSaveResult result = appendHonourRecord(fallenHero("Bo"), roll);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    ::kill(otherGame, SIGKILL);
    ::waitpid(otherGame, nullptr, 0);

    EXPECT_EQ(result.stored, GetParam().stored) << result.reason;
    if (result.stored) {
        EXPECT_EQ(logged, "");
        EXPECT_EQ(namesIn(loadHonourRoll(roll)), (std::vector<std::string>{"Ann", "Bo"}));
        return;
    }
    // Giving up on the lock is reported as operation_would_block, and the reason names the lock
    // file that was held.
    EXPECT_EQ(result.error, std::errc::operation_would_block);
    EXPECT_NE(result.reason.find("Hero.rank.lock"), std::string::npos) << result.reason;
    EXPECT_NE(logged.find(result.reason), std::string::npos) << logged;
    EXPECT_EQ(readFile(roll), before);
}

INSTANTIATE_TEST_SUITE_P(Waits, LockedRoll,
                         ::testing::Values(OtherGame{"ReleasedWithinTheWait", 200, 5000, true},
                                           OtherGame{"HeldBeyondTheWait", 60000, 100, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

struct RollLink {
    const char* label;
    // As written in the link "game/Hero.rank"; a bare name stands for the
    // absolute path of that file in "shared".
    const char* linkTarget;
    std::vector<const char*> moreLinks;  // name, target pairs inside "shared"
    // Whether shared/roll.xml exists before the append; if not, the append creates it at the end
    // of the links.
    bool rollThere;
};

void PrintTo(const RollLink& row, std::ostream* out) { *out << row.label; }

class LinkedRoll : public HonourRollFile, public ::testing::WithParamInterface<RollLink> {};

// A roll kept elsewhere and linked from the game's folder stays linked: the
// record goes into the file at the end of the links.
TEST_P(LinkedRoll, StaysALinkAndItsTargetGetsTheRecord) {
    const fs::path game = scratch / "game";
    const fs::path shared = scratch / "shared";
    fs::create_directories(game);
    fs::create_directories(shared);
    if (GetParam().rollThere) writeFile(shared / "roll.xml", "<HeroRank Pnum=\"1\"><PeoPle>Ann</PeoPle></HeroRank>");
    for (std::size_t i = 0; i < GetParam().moreLinks.size(); i += 2) {
        // create_symlink takes the target first and the link's path second; targets in moreLinks
        // are relative to shared.
        fs::create_symlink(GetParam().moreLinks[i + 1], shared / GetParam().moreLinks[i]);
    }
    std::string linkTarget = GetParam().linkTarget;
    // A target without a slash is a bare name in shared and is made absolute; others stay as
    // written, relative to game.
    if (linkTarget.find('/') == std::string::npos) linkTarget = (shared / linkTarget).string();
    const fs::path link = game / "Hero.rank";
    fs::create_symlink(linkTarget, link);

    const HonourSaveResult result = appendHonourRecord(fallenHero("Bo"), link);
    ASSERT_TRUE(result.stored) << result.reason;

    ASSERT_TRUE(fs::is_symlink(link));
    // The link and its exact target text are unchanged, so the save wrote through the link instead
    // of replacing it with a regular file.
    EXPECT_EQ(fs::read_symlink(link), linkTarget);
    // No lock or temporary file appears in game: both belong beside the final target in shared.
    EXPECT_EQ(filesIn(game), std::vector<fs::path>{"Hero.rank"});
    const std::vector<std::string> names =
        GetParam().rollThere ? std::vector<std::string>{"Ann", "Bo"} : std::vector<std::string>{"Bo"};
    EXPECT_EQ(namesIn(loadHonourRoll(shared / "roll.xml")), names);
    // The lock is named after roll.xml, the end of the links, not after Hero.rank or current.
    std::vector<fs::path> sharedFiles{"roll.xml", "roll.xml.lock"};
    for (std::size_t i = 0; i < GetParam().moreLinks.size(); i += 2) sharedFiles.emplace_back(GetParam().moreLinks[i]);
    std::sort(sharedFiles.begin(), sharedFiles.end());
    EXPECT_EQ(filesIn(shared), sharedFiles);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedRoll,
    ::testing::Values(RollLink{"Relative", "../shared/roll.xml", {}, true}, RollLink{"Absolute", "roll.xml", {}, true},
                      RollLink{"ThroughASecondLink", "../shared/current", {"current", "roll.xml"}, true},
                      RollLink{"ToARollNotYetWritten", "../shared/roll.xml", {}, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

}  // namespace
