/*
 * Exercises the hero save and the honour roll beside it in a real scratch folder: loading,
 * writing, removing, and recording a death, which puts the hero's record on the roll and drops the
 * save. Hooks in hero_save_testing and honour_roll_testing run before each replace or remove.
 * Through them a test can look at the roll's lock, fail the step with an error code, or end a
 * forked child there as a killed game would. After such a crash, the next write, remove or load
 * must finish what was left: the temporary file goes, the fallen form's record reaches the roll
 * exactly once, and no hero is both kept and on the roll.
 */
#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "model/FileLock.h"
#include "model/GameModel.h"
#include "model/HeroSave.h"
#include "model/HeroState.h"

#include "tests/model/SavedGameExamples.h"
#include "tests/model/UnprivilegedChild.h"
#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using Status = HeroSaveLoad::Status;

// Names only, sorted so that comparisons do not depend on the order the directory yields them in.
std::vector<std::string> filesIn(const fs::path& directory) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(directory)) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Copies the fields an honour record holds from a saved game onto a new hero state, giving the
// hero who dies in that game.
HeroState fallenHero(const SavedGame& game) {
    HeroState hero(game.name);
    hero.rank = game.rank;
    hero.minesCleared = game.minesCleared;
    hero.totalSeconds = game.totalSeconds;
    hero.totalPoints = game.totalPoints;
    hero.missionCount = game.missionCount;
    return hero;
}

class HeroSaveFile : public ::testing::Test {
protected:
    void SetUp() override {
        initGameModel();
        // Example 6 is chosen for its pending chains, and it is the game each test works on unless
        // the test picks another.
        game = saved_game_examples::all().at(6).game;  // a mission with chains pending
    }
    void TearDown() override {
        // The hooks are set through free functions and outlive a test, so each one is cleared
        // here; otherwise a hook set by one test would fire in the next.
        hero_save_testing::setBeforeReplaceHook(nullptr);
        hero_save_testing::setBeforeRemoveHook(nullptr);
        honour_roll_testing::setBeforeReplaceHook(nullptr);
    }

    void write(const SavedGame& saved) {
        const HonourSaveResult result = writeHeroSave(saved, files);
        ASSERT_TRUE(result.stored) << result.reason;
    }

    // How many records of `game`'s hero the roll holds.
    long recordsOf(const SavedGame& saved) const {
        const std::vector<HonourRecord> records = loadHonourRoll(files.roll);
        // The fields go in the same order as in the FallenHero built below: name, mines, seconds,
        // missions, rank, points. Two heroes with equal fields count together.
        const HonourRecord record{saved.name,         saved.minesCleared, saved.totalSeconds,
                                  saved.missionCount, saved.rank,         saved.totalPoints};
        return std::count(records.begin(), records.end(), record);
    }

    ScratchDirectory scratch;
    // The save and the roll sit side by side, and locking the roll adds Hero.rank.lock next to
    // them.
    HeroFiles files{scratch / "Hero.rank", scratch / "Hero.save"};
    SavedGame game;
};

TEST_F(HeroSaveFile, NoFileIsNoHero) {
    const HeroSaveLoad load = loadHeroSave(files);
    EXPECT_EQ(load.status, Status::NONE);
    EXPECT_FALSE(load.game);
    // Loading with no files creates nothing, not even the lock file.
    EXPECT_EQ(filesIn(scratch.path()), std::vector<std::string>{});
}

TEST_F(HeroSaveFile, AWrittenHeroIsLoadedAndNothingElseIsLeftBehind) {
    // A first save is written and then replaced, so the check covers overwriting an existing file
    // as well as creating one.
    write(saved_game_examples::all().at(0).game);
    write(game);
    const HeroSaveLoad load = loadHeroSave(files);
    EXPECT_EQ(load.status, Status::LOADED);
    EXPECT_EQ(load.game, game);
    // Only the save and the roll's lock remain. No temporary file is left, and writing a save does
    // not create the roll.
    EXPECT_EQ(filesIn(scratch.path()), (std::vector<std::string>{"Hero.rank.lock", "Hero.save"}));
}

// Seen from inside each step: the roll's lock is held, so another game's
// append or save cannot come in between.
TEST_F(HeroSaveFile, EveryChangeIsMadeUnderTheRollsLock) {
    std::vector<std::string> seen;
    // Tries the roll's lock with no wait from inside a step; if the attempt is refused, the code
    // under test holds the lock at that moment.
    const auto lockIsTaken = [&](const char* step) {
        const FileLock other(files.roll, std::chrono::milliseconds(0));
        seen.push_back(std::string(step) + (other.held() ? ": free" : ": held"));
    };
    // An empty error code lets the step go on as normal.
    hero_save_testing::setBeforeReplaceHook([&](const fs::path&) {
        lockIsTaken("replace");
        return std::error_code();
    });
    hero_save_testing::setBeforeRemoveHook([&](const fs::path&) {
        lockIsTaken("remove");
        return std::error_code();
    });
    // A death appears as two steps: the fallen form replacing the save, then the save's removal.
    // The roll's own replace has a separate hook that is not set here.
    write(game);
    ASSERT_TRUE(removeHeroSave(files).stored);
    write(game);
    ASSERT_TRUE(recordDeath(fallenHero(game), files).stored);
    EXPECT_EQ(seen, (std::vector<std::string>{"replace: held", "remove: held", "replace: held", "replace: held",
                                              "remove: held"}));
}

// A game killed in the middle of a save, after its temporary file is
// written and before it replaces the save.
bool killedWhileSaving(const SavedGame& game, const HeroFiles& files) {
    // Forked so that the kill ends only the child, and the parent finds the files the child left
    // behind.
    const pid_t child = ::fork();
    if (child == 0) {
        // Set in the child only, this hook kills the child after the temporary file is written and
        // before the save is replaced.
        hero_save_testing::setBeforeReplaceHook([](const fs::path&) {
            ::kill(::getpid(), SIGKILL);
            return std::error_code();
        });
        writeHeroSave(game, files);
        ::_exit(0);
    }
    int status = 0;
    // True only when the child was ended by a signal; reaching _exit(0) would mean the hook never
    // ran.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

std::vector<std::string> temporariesIn(const fs::path& directory) {
    std::vector<std::string> found = filesIn(directory);
    // The save's name, then .tmp-, then six letters or digits. The player's
    // Hero.save.tmp-notes.txt does not match and must survive.
    const std::regex temporary(R"(Hero\.save\.tmp-[A-Za-z0-9]{6})");
    std::erase_if(found, [&](const std::string& name) { return !std::regex_match(name, temporary); });
    return found;
}

// Such a file is no writer's once the roll's lock is had: the next change of
// the save removes it, and only it.
TEST_F(HeroSaveFile, ATemporaryFileLeftByAKilledSaveGoesWithTheNextChange) {
    // Each kind of change gets its own round, and each round starts from a fresh write followed by
    // a killed save.
    const std::vector<std::pair<const char*, std::function<HonourSaveResult()>>> nextChanges{
        {"write", [&] { return writeHeroSave(game, files); }},
        {"remove", [&] { return removeHeroSave(files); }},
        {"death", [&] { return recordDeath(fallenHero(game), files); }},
    };
    const fs::path notes = scratch / "Hero.save.tmp-notes.txt";
    writeFile(notes, "the player's own");
    for (const auto& [label, change] : nextChanges) {
        SCOPED_TRACE(label);
        write(game);
        // Leaves exactly one temporary file behind, which the following change must clear.
        ASSERT_TRUE(killedWhileSaving(game, files));
        ASSERT_EQ(temporariesIn(scratch.path()).size(), 1U);
        ASSERT_TRUE(change().stored);
        EXPECT_EQ(temporariesIn(scratch.path()), std::vector<std::string>{});
        EXPECT_TRUE(fs::exists(notes));
    }
}

// A row of contents that loading must set aside. The content is a function so that some rows can
// build theirs at run time from a serialized example.
struct Unreadable {
    const char* label;
    std::function<std::string()> content;
};

void PrintTo(const Unreadable& row, std::ostream* out) { *out << row.label; }

class UnreadableSave : public HeroSaveFile, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableSave, IsMovedAsideWithALineOnStderr) {
    const std::string content = GetParam().content();
    // Written straight to the file, going around the writer, over whatever save was there.
    writeFile(files.save, content);
    ::testing::internal::CaptureStderr();
    // Stderr is captured around this load alone, so the line count below sees only what the load
    // logged.
    const HeroSaveLoad load = loadHeroSave(files);
    const std::string logged = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(load.status, Status::SET_ASIDE);
    EXPECT_FALSE(load.game);
    // The name becomes the save's name, then .bad-, then eight digits and six digits; a later test
    // shows these can repeat within one second.
    EXPECT_TRUE(std::regex_match(load.setAsidePath.filename().string(), std::regex(R"(Hero\.save\.bad-\d{8}-\d{6})")))
        << load.setAsidePath;
    EXPECT_EQ(load.setAsidePath.parent_path(), scratch.path());
    // The content is moved unchanged, not rewritten, so it can still be examined.
    EXPECT_EQ(readFile(load.setAsidePath), content);
    EXPECT_FALSE(fs::exists(files.save));
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_NE(logged.find(load.setAsidePath.string()), std::string::npos) << logged;
    // Once the file is set aside, the next load finds no save and reports NONE instead of setting
    // anything aside again.
    EXPECT_EQ(loadHeroSave(files).status, Status::NONE);
}

INSTANTIATE_TEST_SUITE_P(Contents, UnreadableSave,
                         ::testing::Values(Unreadable{"Garbage", [] { return std::string("not a save"); }},
                                           Unreadable{"Empty", [] { return std::string(); }},
                                           Unreadable{"Truncated",
                                                      [] {
                                                          const std::string whole =
                                                              serializeHeroSave(saved_game_examples::all().at(2).game);
                                                          // Dropping the last 20 bytes cuts into the closing
                                                          // tags and leaves an unfinished document.
                                                          return whole.substr(0, whole.size() - 20);
                                                      }},
                                           Unreadable{"FromANewerVersion",
                                                      [] {
                                                          std::string newer =
                                                              serializeHeroSave(saved_game_examples::all().at(0).game);
                                                          // 11 is the length of version="1"; the result is a
                                                          // save that is valid in everything but its version.
                                                          return newer.replace(newer.find("version=\"1\""), 11,
                                                                               "version=\"2\"");
                                                      }},
                                           Unreadable{"HugeFile", [] { return std::string(8 * 1024 * 1024, 'x'); }}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST_F(HeroSaveFile, SavesSetAsideInTheSameSecondAreAllKept) {
    // Each content ends in an unclosed '<', so it cannot be parsed. Three set-asides in quick
    // succession must not overwrite one another even when their names would share a second.
    for (const char* content : {"first <", "second <", "third <"}) {
        writeFile(files.save, content);
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(loadHeroSave(files).status, Status::SET_ASIDE);
        ::testing::internal::GetCapturedStderr();
    }
    std::vector<std::string> kept;
    for (const std::string& file : filesIn(scratch.path())) {
        // The set-aside files are picked out by their .bad- infix and read back.
        if (file.find(".bad-") != std::string::npos) kept.push_back(readFile(scratch / file));
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first <", "second <", "third <"}));
}

TEST_F(HeroSaveFile, ADeathWithoutAKeptHeroOnlyAppends) {
    // With no save on disk, a death only appends the record and creates no save.
    ASSERT_TRUE(recordDeath(fallenHero(game), files).stored);
    EXPECT_EQ(recordsOf(game), 1);
    EXPECT_FALSE(fs::exists(files.save));
}

TEST_F(HeroSaveFile, DroppingTheHeroRemovesTheSave) {
    write(game);
    ASSERT_TRUE(removeHeroSave(files).stored);
    EXPECT_EQ(loadHeroSave(files).status, Status::NONE);
    EXPECT_FALSE(fs::exists(files.save));
    // Removing the save adds no record, because dropping a hero is not a death.
    EXPECT_EQ(recordsOf(game), 0);
}

// A fallen form left by a crash holds a record that is not yet on the roll:
// neither a new save nor dropping the hero may lose it.
TEST_F(HeroSaveFile, AFallenFormIsFinishedBeforeItIsReplacedOrDropped) {
    // Two rounds over a fresh roll: first the fallen form is replaced with another hero's save,
    // then it is dropped.
    const SavedGame other = saved_game_examples::all().at(0).game;
    for (const bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "replaced" : "dropped");
        // Clears the previous round's roll so that each round's count starts from zero.
        fs::remove(files.roll);
        const FallenHero fallen{
            {game.name, game.minesCleared, game.totalSeconds, game.missionCount, game.rank, game.totalPoints}, 0};
        // Written straight to the save file, as a crash after the fallen form replaced the save
        // and before the roll changed would leave it.
        writeFile(files.save, serializeFallenHero(fallen));
        const HonourSaveResult result = replace ? writeHeroSave(other, files) : removeHeroSave(files);
        ASSERT_TRUE(result.stored) << result.reason;
        // One record in both rounds: the pending death was finished before the save was replaced
        // or removed.
        EXPECT_EQ(recordsOf(game), 1);
        EXPECT_EQ(loadHeroSave(files).game, replace ? std::optional<SavedGame>(other) : std::nullopt);
    }
}

// The moments of a death at which the game may be killed, in the order
// they come, each stopping the game there for good.
enum class CrashPoint { NONE, BEFORE_FALLEN_FORM, BEFORE_ROLL_REPLACED, BEFORE_SAVE_REMOVED };

// Runs `step` in a child process that dies at `point`, as a killed game would.
void runDyingAt(CrashPoint point, const std::function<void()>& step) {
    const pid_t child = ::fork();
    // A fatal assertion in a void helper only returns from the helper; the calling test goes on
    // running unless it checks.
    ASSERT_GE(child, 0);
    if (child == 0) {
        // This hook never returns. It ends the child with status 0, which the parent reads as the
        // crash point having been reached.
        const auto die = [](const fs::path&) -> std::error_code { ::_exit(0); };
        if (point == CrashPoint::BEFORE_FALLEN_FORM) hero_save_testing::setBeforeReplaceHook(die);
        if (point == CrashPoint::BEFORE_ROLL_REPLACED) honour_roll_testing::setBeforeReplaceHook(die);
        if (point == CrashPoint::BEFORE_SAVE_REMOVED) hero_save_testing::setBeforeRemoveHook(die);
        step();
        ::_exit(point == CrashPoint::NONE ? 0 : 1);  // 1: the crash point was never reached
    }
    int status = 0;
    // Waits for the child so that the files are settled before the parent looks at them.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child never reached its crash point";
}

// A row gives the point where the death is cut short, the point where the load finishing it is cut
// short, and whether the hero should still load afterwards.
struct Crash {
    const char* label;
    CrashPoint duringDeath;
    CrashPoint duringTheLoadThatFinishesIt;
    bool heroStillKept;  // the death had not yet reached the disk
};

void PrintTo(const Crash& row, std::ostream* out) { *out << row.label; }

class CrashDuringDeath : public HeroSaveFile, public ::testing::WithParamInterface<Crash> {};

TEST_P(CrashDuringDeath, NeverKeepsAHeroOnTheRollNorLosesOrRepeatsItsRecord) {
    // An earlier hero with the very same record is already on the roll: it
    // is not taken for this one's.
    ASSERT_TRUE(appendHonourRecord(fallenHero(game), files.roll).stored);
    // The hero is kept on disk before it dies, so the death has a save to turn into a fallen form.
    write(game);

    runDyingAt(GetParam().duringDeath, [&] { recordDeath(fallenHero(game), files); });
    if (GetParam().duringTheLoadThatFinishesIt != CrashPoint::NONE) {
        // A second crash, this time during the load that would finish the death, before the two
        // clean loads below.
        runDyingAt(GetParam().duringTheLoadThatFinishesIt, [&] { loadHeroSave(files); });
    }
    const HeroSaveLoad first = loadHeroSave(files);
    // The second load checks that the first left nothing to redo; finishing the death again would
    // append the record twice.
    const HeroSaveLoad second = loadHeroSave(files);

    if (GetParam().heroStillKept) {
        EXPECT_EQ(first.status, Status::LOADED);
        EXPECT_EQ(first.game, game);
        // The crash came before the death changed anything on disk, so the hero is still whole.
        EXPECT_EQ(recordsOf(game), 1) << "only the earlier hero's";
        return;
    }
    EXPECT_EQ(first.status, Status::NONE);
    EXPECT_EQ(second.status, Status::NONE);
    EXPECT_FALSE(fs::exists(files.save));
    EXPECT_EQ(recordsOf(game), 2) << "the earlier hero's and this one's";
}

// Only a crash before the fallen form replaces the save leaves the hero kept. Every later point,
// even with a second crash while the death is being finished, ends with the hero gone and its
// record on the roll once.
INSTANTIATE_TEST_SUITE_P(
    Moments, CrashDuringDeath,
    ::testing::Values(Crash{"NoCrash", CrashPoint::NONE, CrashPoint::NONE, false},
                      Crash{"BeforeTheFallenFormReplacesTheSave", CrashPoint::BEFORE_FALLEN_FORM, CrashPoint::NONE,
                            true},
                      Crash{"BeforeTheRollIsReplaced", CrashPoint::BEFORE_ROLL_REPLACED, CrashPoint::NONE, false},
                      Crash{"BeforeTheSaveIsRemoved", CrashPoint::BEFORE_SAVE_REMOVED, CrashPoint::NONE, false},
                      Crash{"BeforeTheRollThenAgainWhileFinishing", CrashPoint::BEFORE_ROLL_REPLACED,
                            CrashPoint::BEFORE_ROLL_REPLACED, false},
                      Crash{"BeforeTheRollThenBeforeTheRemovalWhileFinishing", CrashPoint::BEFORE_ROLL_REPLACED,
                            CrashPoint::BEFORE_SAVE_REMOVED, false},
                      Crash{"BeforeTheRemovalThenAgainWhileFinishing", CrashPoint::BEFORE_SAVE_REMOVED,
                            CrashPoint::BEFORE_SAVE_REMOVED, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

// Other games append while the fallen form waits: the record is found among
// theirs and not appended again.
TEST_F(HeroSaveFile, AFinishedDeathFindsItsRecordAmongThoseAppendedSince) {
    write(game);
    // The crash comes after the roll is replaced, so the fallen form stays on disk with its record
    // already on the roll.
    runDyingAt(CrashPoint::BEFORE_SAVE_REMOVED, [&] { recordDeath(fallenHero(game), files); });
    const SavedGame other = saved_game_examples::all().at(0).game;
    // Another game appends in between, so this hero's record is no longer the last one on the
    // roll.
    ASSERT_TRUE(appendHonourRecord(fallenHero(other), files.roll).stored);
    // The load finishes the death: the save goes, and the record is found among the later ones
    // rather than appended again.
    EXPECT_EQ(loadHeroSave(files).status, Status::NONE);
    EXPECT_EQ(recordsOf(game), 1);
    EXPECT_EQ(recordsOf(other), 1);
}

// A row gives the step made to fail, whether recordDeath still reports success, and what a later
// load finds.
struct FailingStep {
    const char* label;
    CrashPoint failsAt;
    bool stored;
    Status afterwards;  // what the next start finds
};

void PrintTo(const FailingStep& row, std::ostream* out) { *out << row.label; }

class DeathWithAFailingStep : public HeroSaveFile, public ::testing::WithParamInterface<FailingStep> {};

// A step that fails (a full disk, say) ends the death there, reported; the
// files are left as a crash at that moment would leave them.
TEST_P(DeathWithAFailingStep, IsReportedAndEndsAsACrashThereWould) {
    write(game);
    // The hook's error code takes the place of the step, as a full disk would.
    const auto fail = [](const fs::path&) { return std::make_error_code(std::errc::no_space_on_device); };
    if (GetParam().failsAt == CrashPoint::BEFORE_FALLEN_FORM) hero_save_testing::setBeforeReplaceHook(fail);
    if (GetParam().failsAt == CrashPoint::BEFORE_ROLL_REPLACED) honour_roll_testing::setBeforeReplaceHook(fail);
    if (GetParam().failsAt == CrashPoint::BEFORE_SAVE_REMOVED) hero_save_testing::setBeforeRemoveHook(fail);
    ::testing::internal::CaptureStderr();
    const HonourSaveResult result = recordDeath(fallenHero(game), files);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result.stored, GetParam().stored) << result.reason;
    // Exactly one line is logged, and it carries the system's text for the error.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_NE(logged.find(std::make_error_code(std::errc::no_space_on_device).message()), std::string::npos) << logged;

    // TearDown runs early to clear the failing hook, so the checking load below works normally.
    TearDown();
    EXPECT_EQ(loadHeroSave(files).status, GetParam().afterwards);
    // No record on the roll exactly when the hero still loads, one otherwise.
    EXPECT_EQ(recordsOf(game), GetParam().afterwards == Status::LOADED ? 0 : 1);
}

// A failed fallen form leaves the save as it was. A failed roll is reported, and the next load
// finishes the death. A failed removal still counts as stored, since the record is already on the
// roll.
INSTANTIATE_TEST_SUITE_P(
    Steps, DeathWithAFailingStep,
    ::testing::Values(FailingStep{"TheFallenForm", CrashPoint::BEFORE_FALLEN_FORM, false, Status::LOADED},
                      FailingStep{"TheRoll", CrashPoint::BEFORE_ROLL_REPLACED, false, Status::NONE},
                      FailingStep{"TheRemoval", CrashPoint::BEFORE_SAVE_REMOVED, true, Status::NONE}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST_F(HeroSaveFile, AFailedWriteIsReportedAndLeavesTheOldSave) {
    write(saved_game_examples::all().at(0).game);
    // Fails the save's replace with an I/O error, after the temporary file has been written.
    hero_save_testing::setBeforeReplaceHook([](const fs::path&) { return std::make_error_code(std::errc::io_error); });
    ::testing::internal::CaptureStderr();
    const HonourSaveResult result = writeHeroSave(game, files);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(result.stored);
    EXPECT_EQ(result.error, std::errc::io_error);
    EXPECT_NE(logged.find(result.reason), std::string::npos) << logged;
    EXPECT_EQ(loadHeroSave(files).game, saved_game_examples::all().at(0).game);
    // The old save is untouched and no temporary file is left after the failure.
    EXPECT_EQ(filesIn(scratch.path()), (std::vector<std::string>{"Hero.rank.lock", "Hero.save"}));
}

// A folder the game may not write, whose files it may (as a shared folder
// set up by someone else): every file is rewritten in place, and the fallen
// form, which cannot be removed there, is overwritten by the next hero once
// its record is on the roll.
TEST_F(HeroSaveFile, WhereFilesCanOnlyBeRewrittenInPlaceEveryHeroAfterADeathIsKept) {
    const SavedGame next = saved_game_examples::all().at(0).game;
    const SavedGame third = saved_game_examples::all().at(2).game;
    write(next);
    // The save, the roll and the lock file must exist before the folder is made read-only, because
    // none can be created afterwards.
    ASSERT_TRUE(appendHonourRecord(HeroState("先驱"), files.roll).stored);
    constexpr fs::perms READ_WRITE = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    // Each of these files is made read-write for everyone, so the child without root can rewrite
    // them in place.
    for (const fs::path& file : {files.save, files.roll, FileLock::lockFileFor(files.roll)}) {
        fs::permissions(file, READ_WRITE);
    }
    fs::permissions(scratch.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    // Runs in a child that has given up root, so the permissions bind; the child reports each
    // step's result as a line of text.
    const std::optional<std::string> outcome = unprivileged_child::run([&] {
        std::string said;
        const auto note = [&said](const char* step, const HonourSaveResult& result) {
            said += std::string(step) + (result.stored ? ": stored\n" : ": not stored (" + result.reason + ")\n");
        };
        ::testing::internal::CaptureStderr();
        note("kept", writeHeroSave(game, files));
        note("fell", recordDeath(fallenHero(game), files));
        note("next kept", writeHeroSave(next, files));
        // A death here leaves the fallen form in the save because the removal fails; the next
        // write overwrites it once the record is on the roll.
        note("next fell", recordDeath(fallenHero(next), files));
        note("third kept", writeHeroSave(third, files));
        ::testing::internal::GetCapturedStderr();
        return said;
    });
    if (!outcome) GTEST_SKIP() << "cannot give up root to test permissions";
    EXPECT_EQ(*outcome, "kept: stored\nfell: stored\nnext kept: stored\nnext fell: stored\nthird kept: stored\n");
    EXPECT_EQ(loadHeroSave(files).game, third);
    // Each fallen hero reaches the roll exactly once, even though its fallen form was never
    // removed.
    EXPECT_EQ(recordsOf(game), 1);
    EXPECT_EQ(recordsOf(next), 1);
}

}  // namespace
