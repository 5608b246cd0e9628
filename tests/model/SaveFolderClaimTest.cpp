/*
 * Tests SaveFolderClaim, which guards a save through a claim file named by claimFileFor. A forked
 * child acts as a second game and reports what it found through its exit code. While one process
 * holds the claim, another must be refused. The claim must come free when the holder lets go or is
 * killed. Other failures must be reported apart from a held claim and logged. Run as an
 * unprivileged user, the claim must tell a folder it may not write from one that another game
 * holds.
 */
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "model/SaveFolderClaim.h"

#include "tests/model/UnprivilegedChild.h"
#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

// What a second game started now would find: 0 claimed, 1 refused because
// another game holds the folder, 2 refused for another reason.
int secondGameFinds(const fs::path& save) {
    // The child keeps its claim only until _exit, which skips destructors and exit handlers
    // belonging to the parent's copied state.
    const pid_t child = ::fork();
    if (child == 0) {
        const SaveFolderClaim claim(save);
        if (claim.claimed()) ::_exit(0);
        ::_exit(claim.error() == std::errc::operation_would_block ? 1 : 2);
    }
    int status = 0;
    // A failed fork or wait, or an abnormal end, gives -1, which is never CLAIMED or
    // HELD_BY_ANOTHER_GAME.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

constexpr int CLAIMED = 0;
constexpr int HELD_BY_ANOTHER_GAME = 1;

TEST(SaveFolderClaim, ASecondGameFindsTheFolderClaimedUntilTheFirstLetsGo) {
    const ScratchDirectory scratch;
    const fs::path save = scratch / "Hero.save";
    // Holding the claim in an optional lets the test release it at a chosen point with reset.
    std::optional<SaveFolderClaim> first(std::in_place, save);
    ASSERT_TRUE(first->claimed()) << first->error().message();
    EXPECT_EQ(secondGameFinds(save), HELD_BY_ANOTHER_GAME);
    first.reset();
    EXPECT_EQ(secondGameFinds(save), CLAIMED);
    // After release, the claim file stays behind and is empty.
    EXPECT_EQ(fs::file_size(SaveFolderClaim::claimFileFor(save)), 0U);
    EXPECT_FALSE(fs::exists(save)) << "claiming writes no save";
}

TEST(SaveFolderClaim, AKilledGameLeavesTheFolderFree) {
    const ScratchDirectory scratch;
    const fs::path save = scratch / "Hero.save";
    // The pipe makes the parent wait until the child holds its claim; without it the probe could
    // run first and find the folder free.
    int claimed[2];
    ASSERT_EQ(::pipe(claimed), 0);
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        const SaveFolderClaim claim(save);
        if (!claim.claimed() || ::write(claimed[1], "C", 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char signal = 0;
    ASSERT_EQ(::read(claimed[0], &signal, 1), 1);
    ::close(claimed[0]);
    ::close(claimed[1]);
    EXPECT_EQ(secondGameFinds(save), HELD_BY_ANOTHER_GAME);
    // A claim made in the test's own process is refused too while the child holds it.
    EXPECT_FALSE(SaveFolderClaim(save).claimed());

    ::kill(game, SIGKILL);
    ::waitpid(game, nullptr, 0);
    // SIGKILL runs no cleanup in the child, so this shows the claim is freed when the process
    // ends, not by a destructor.
    EXPECT_TRUE(SaveFolderClaim(save).claimed());
}

// A claim that fails for any other reason than a second game says so, and
// why no hero will be kept.
TEST(SaveFolderClaim, AFailureOtherThanASecondGameIsNotTakenForOne) {
    const ScratchDirectory scratch;
    // A directory standing where the claim file goes makes the claim fail with is_a_directory; the
    // other case points into a folder that does not exist.
    fs::create_directory(SaveFolderClaim::claimFileFor(scratch / "Hero.save"));
    struct Case {
        fs::path save;
        std::errc error;
    };
    for (const Case& c : {Case{scratch / "gone" / "Hero.save", std::errc::no_such_file_or_directory},
                          Case{scratch / "Hero.save", std::errc::is_a_directory}}) {
        SCOPED_TRACE(c.save);
        ::testing::internal::CaptureStderr();
        const SaveFolderClaim claim(c.save);
        // The log must contain the standard message for the expected error code.
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(claim.claimed());
        EXPECT_FALSE(claim.heldByAnotherGame());
        EXPECT_EQ(claim.error(), c.error);
        // Here the reason no hero will be kept is the same error that stopped the claim.
        EXPECT_EQ(claim.notKeptBecause(), c.error);
        EXPECT_NE(logged.find(std::make_error_code(c.error).message()), std::string::npos) << logged;
    }
}

constexpr fs::perms READ_ONLY = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms READ_ONLY_FOLDER =
    READ_ONLY | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

// One folder setup, with the exact sentence the child must report for it.
struct Unprivileged {
    const char* label;
    fs::perms folder;
    bool runFileThere;  // made by root, read-only to others, as `sudo ./play` leaves it
    bool saveThere;     // writable by anyone
    const char* outcome;
};

void PrintTo(const Unprivileged& row, std::ostream* out) { *out << row.label; }

class UnprivilegedClaim : public ::testing::TestWithParam<Unprivileged> {};

// As another user than the one who made the files: a run file this game may
// not write is still claimed (and still keeps a second game out), and a
// folder it may not write is told apart from one another game holds.
TEST_P(UnprivilegedClaim, TellsAFolderItMayNotWriteFromOneAnotherGameHolds) {
    const ScratchDirectory scratch;
    const fs::path save = scratch / "Hero.save";
    // The files are made while the test still runs as its own user, before the folder's
    // permissions change, so the child finds them owned by someone else.
    if (GetParam().runFileThere) writeFile(SaveFolderClaim::claimFileFor(save), "");
    if (GetParam().saveThere) {
        writeFile(save, "<HeroSave/>");
        fs::permissions(save, READ_ONLY | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
    }
    fs::permissions(scratch.path(), GetParam().folder);

    // Both claims are made inside the child so they run as the unprivileged user; second shows
    // whether first keeps another game out.
    const std::optional<std::string> outcome = unprivileged_child::run([&] {
        ::testing::internal::CaptureStderr();
        const SaveFolderClaim first(save);
        const SaveFolderClaim second(save);
        ::testing::internal::GetCapturedStderr();
        std::string said = first.claimed() ? "claimed" : "refused (" + first.error().message() + ")";
        if (first.heldByAnotherGame()) said += " for another game";
        if (first.notKeptBecause()) said += ", not kept: " + first.notKeptBecause().message();
        if (first.claimed()) said += second.heldByAnotherGame() ? "; a second game refused" : "; a second game let in";
        return said;
    });
    // run returns nothing only when root could not be given up.
    if (!outcome) GTEST_SKIP() << "cannot give up root to test permissions";
    EXPECT_EQ(*outcome, GetParam().outcome);
}

// In a read-only folder with no run file, the claim is refused and no hero is kept. With a run
// file already there, the claim succeeds but the save still cannot be written. When a writable
// save is also there, the claim succeeds and nothing is reported as not kept.
INSTANTIATE_TEST_SUITE_P(Folders, UnprivilegedClaim,
                         ::testing::Values(Unprivileged{"RunFileLeftByRoot", fs::perms::all, true, false,
                                                        "claimed; a second game refused"},
                                           Unprivileged{"ReadOnlyFolder", READ_ONLY_FOLDER, false, true,
                                                        "refused (Permission denied), not kept: Permission denied"},
                                           Unprivileged{"ReadOnlyFolderWithARunFile", READ_ONLY_FOLDER, true, false,
                                                        "claimed, not kept: Permission denied; a second game refused"},
                                           Unprivileged{"ReadOnlyFolderWithAWritableSave", READ_ONLY_FOLDER, true, true,
                                                        "claimed; a second game refused"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

}  // namespace
