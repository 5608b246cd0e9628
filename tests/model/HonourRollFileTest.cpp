#include "model/HeroState.h"
#include "model/HonourRoll.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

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

std::vector<fs::path> filesIn(const fs::path& directory) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(directory)) files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

class HonourRollFile : public ::testing::Test {
protected:
    void TearDown() override { honour_roll_testing::setBeforeReplaceHook(nullptr); }

    void append(const HeroState& hero) {
        const HonourSaveResult result = appendHonourRecord(hero, roll);
        ASSERT_TRUE(result.stored) << result.reason;
        EXPECT_EQ(result.reason, "");
    }

    ScratchDirectory scratch;
    fs::path roll = scratch / "Hero.rank";
};

TEST_F(HonourRollFile, FirstAppendCreatesTheRoll) {
    append(fallenHero("秦始皇", 12, 340, 3, 95));
    EXPECT_EQ(readFile(roll),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<HeroRank Pnum=\"1\">\n"
              "    <PeoPle msNum=\"12\" time=\"340\" missionNum=\"3\" rank=\"0\" point=\"95\">秦始皇</PeoPle>\n"
              "</HeroRank>\n");
    EXPECT_EQ(filesIn(scratch.path()), std::vector<fs::path>{"Hero.rank"});
}

TEST_F(HonourRollFile, AppendToARootWithoutPnumOrChildren) {
    writeFile(roll, "<Roll/>");
    append(fallenHero("Bo", 1, 2, 1, 3));
    EXPECT_EQ(readFile(roll),
              "<Roll Pnum=\"1\">\n"
              "    <PeoPle msNum=\"1\" time=\"2\" missionNum=\"1\" rank=\"0\" point=\"3\">Bo</PeoPle>\n"
              "</Roll>\n");
}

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

TEST_F(HonourRollFile, AppendAfterAHandSetSmallerPnumCountsFromPnum) {
    writeFile(roll, "<R Pnum=\"3\"><PeoPle>a</PeoPle><PeoPle>b</PeoPle><PeoPle>c</PeoPle>"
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
    writeFile(roll, "<R Pnum=\"2 \"><PeoPle>a</PeoPle><PeoPle>b</PeoPle></R>");
    EXPECT_EQ(namesIn(loadHonourRoll(roll)), (std::vector<std::string>{"a", "b"}));
    append(fallenHero("c"));
    EXPECT_NE(readFile(roll).find("Pnum=\"3\""), std::string::npos) << readFile(roll);
    EXPECT_EQ(namesIn(loadHonourRoll(roll)), (std::vector<std::string>{"a", "b", "c"}));
}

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
    append(fallenHero(GetParam()));
    append(fallenHero(GetParam()));
    EXPECT_EQ(namesIn(loadHonourRoll(roll)), (std::vector<std::string>{GetParam(), GetParam()}));
}

INSTANTIATE_TEST_SUITE_P(Names, HonourRollNames,
                         ::testing::Values("Tom & Jerry", "a<b>c", "\"quoted\" and 'single'", "&amp; literally",
                                           "  blanks around  ", "\ttab\t", "first line\nsecond line\n",
                                           "无名英雄", "张三 & <李四>\n\"王五\" ", "]]>"));

TEST_F(HonourRollFile, ReaderLeavesAnUnreadableRollUntouched) {
    const std::string garbage = "<HeroRank Pnum=\"1\"><PeoPle>cut off";
    writeFile(roll, garbage);
    EXPECT_TRUE(loadHonourRoll(roll).empty());
    EXPECT_EQ(readFile(roll), garbage);
    EXPECT_EQ(filesIn(scratch.path()), std::vector<fs::path>{"Hero.rank"});
}

TEST_F(HonourRollFile, MissingRollReadsAsEmpty) { EXPECT_TRUE(loadHonourRoll(roll).empty()); }

class UnreadableRoll : public HonourRollFile, public ::testing::WithParamInterface<std::string> {};

TEST_P(UnreadableRoll, IsMovedAsideAndANewRollStarted) {
    writeFile(roll, GetParam());
    append(fallenHero("Cy"));

    EXPECT_EQ(namesIn(loadHonourRoll(roll)), std::vector<std::string>{"Cy"});
    const auto files = filesIn(scratch.path());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], "Hero.rank");
    EXPECT_TRUE(std::regex_match(files[1].string(), std::regex(R"(Hero\.rank\.unreadable-\d{8}-\d{6})")))
        << files[1];
    EXPECT_EQ(readFile(scratch / files[1].string()), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Contents, UnreadableRoll,
                         ::testing::Values("<HeroRank Pnum=\"4\"><PeoPle msNum=\"1\">trunc", "", "not xml at all",
                                           "<!-- a comment but no root -->", std::string("<R>\0</R>", 8)));

TEST_F(HonourRollFile, UnreadableRollsSetAsideInTheSameSecondAreAllKept) {
    writeFile(roll, "first broken <");
    append(fallenHero("a"));
    writeFile(roll, "second broken <");
    append(fallenHero("b"));
    std::vector<std::string> setAside;
    for (const auto& file : filesIn(scratch.path())) {
        if (file != "Hero.rank") setAside.push_back(readFile(scratch / file.string()));
    }
    std::sort(setAside.begin(), setAside.end());
    EXPECT_EQ(setAside, (std::vector<std::string>{"first broken <", "second broken <"}));
}

struct UnwritablePlace {
    const char* label;
    void (*prepare)(const fs::path& directory);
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
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnwritableRoll,
    ::testing::Values(
        UnwritablePlace{"DirectoryReplacedByAFile", [](const fs::path& d) { writeFile(d / "saves", "a file"); },
                        "saves/Hero.rank"},
        UnwritablePlace{"DirectoryMissing", [](const fs::path&) {}, "gone/Hero.rank"},
        UnwritablePlace{"RollIsADirectory", [](const fs::path& d) { fs::create_directory(d / "Hero.rank"); },
                        "Hero.rank"}),
    [](const auto& placeInfo) { return std::string(placeInfo.param.label); });

// An unreadable roll whose set-aside name cannot be used (here longer than a
// file name may be) is a save failure like the others: reported, and the
// roll left as it was.
TEST_F(HonourRollFile, ARollThatCannotBeSetAsideIsReportedAndKept) {
    const fs::path longRoll = scratch / std::string(240, 'r');
    writeFile(longRoll, "broken <");
    ::testing::internal::CaptureStderr();
    const HonourSaveResult result = appendHonourRecord(fallenHero("Di"), longRoll);
    const std::string logged = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(result.stored);
    EXPECT_NE(result.reason, "");
    EXPECT_NE(logged.find(result.reason), std::string::npos) << logged;
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_EQ(readFile(longRoll), "broken <");
    EXPECT_EQ(filesIn(scratch.path()), std::vector<fs::path>{longRoll.filename()});
}

// Root writes into read-only directories, so when the tests run as root the
// save runs in a child process that has given up root for "nobody".
TEST_F(HonourRollFile, ReadOnlyDirectoryIsReportedAndTheRollKept) {
    constexpr uid_t NOBODY = 65534;
    constexpr int REPORTED = 0;
    constexpr int NOT_REPORTED = 1;
    constexpr int NO_UNPRIVILEGED_USER = 2;
    append(fallenHero("Ann"));
    const std::string before = readFile(roll);
    fs::permissions(scratch.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) ::_exit(NO_UNPRIVILEGED_USER);
        const HonourSaveResult result = appendHonourRecord(fallenHero("Bo"), roll);
        const bool reported = !result.stored && result.reason.find("Permission denied") != std::string::npos;
        ::_exit(reported ? REPORTED : NOT_REPORTED);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == NO_UNPRIVILEGED_USER) GTEST_SKIP() << "cannot drop root to test a read-only directory";
    EXPECT_EQ(WEXITSTATUS(status), REPORTED);
    EXPECT_EQ(readFile(roll), before);
    EXPECT_EQ(filesIn(scratch.path()), std::vector<fs::path>{"Hero.rank"});
}

TEST_F(HonourRollFile, ASaveStoppedBeforeTheRenameLeavesTheOldRollLoadable) {
    append(fallenHero("Ann"));
    const std::string before = readFile(roll);
    bool stopped = false;
    honour_roll_testing::setBeforeReplaceHook([&](const fs::path& temporary) {
        // At this moment both files are whole: the old roll and the new one.
        EXPECT_EQ(namesIn(loadHonourRoll(roll)), std::vector<std::string>{"Ann"});
        EXPECT_EQ(namesIn(loadHonourRoll(temporary)), (std::vector<std::string>{"Ann", "Bo"}));
        EXPECT_EQ(temporary.parent_path(), roll.parent_path());
        stopped = true;
        return false;
    });

    const HonourSaveResult result = appendHonourRecord(fallenHero("Bo"), roll);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(result.stored);
    EXPECT_NE(result.reason, "");
    EXPECT_EQ(readFile(roll), before);
    EXPECT_EQ(filesIn(scratch.path()), std::vector<fs::path>{"Hero.rank"});

    honour_roll_testing::setBeforeReplaceHook(nullptr);
    append(fallenHero("Bo"));
    EXPECT_EQ(namesIn(loadHonourRoll(roll)), (std::vector<std::string>{"Ann", "Bo"}));
}

}  // namespace
