#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

#include "model/SaveFolderClaim.h"

#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

// What a second game started now would find: 0 claimed, 1 refused because
// another game holds the folder, 2 refused for another reason.
int secondGameFinds(const fs::path& save) {
    const pid_t child = ::fork();
    if (child == 0) {
        const SaveFolderClaim claim(save);
        if (claim.claimed()) ::_exit(0);
        ::_exit(claim.error() == std::errc::operation_would_block ? 1 : 2);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

constexpr int CLAIMED = 0;
constexpr int HELD_BY_ANOTHER_GAME = 1;

TEST(SaveFolderClaim, ASecondGameFindsTheFolderClaimedUntilTheFirstLetsGo) {
    const ScratchDirectory scratch;
    const fs::path save = scratch / "Hero.save";
    std::optional<SaveFolderClaim> first(std::in_place, save);
    ASSERT_TRUE(first->claimed()) << first->error().message();
    EXPECT_EQ(secondGameFinds(save), HELD_BY_ANOTHER_GAME);
    first.reset();
    EXPECT_EQ(secondGameFinds(save), CLAIMED);
    EXPECT_EQ(fs::file_size(SaveFolderClaim::claimFileFor(save)), 0U);
    EXPECT_FALSE(fs::exists(save)) << "claiming writes no save";
}

TEST(SaveFolderClaim, AKilledGameLeavesTheFolderFree) {
    const ScratchDirectory scratch;
    const fs::path save = scratch / "Hero.save";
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
    EXPECT_FALSE(SaveFolderClaim(save).claimed());

    ::kill(game, SIGKILL);
    ::waitpid(game, nullptr, 0);
    EXPECT_TRUE(SaveFolderClaim(save).claimed());
}

TEST(SaveFolderClaim, AFolderThatIsNotThereCannotBeClaimed) {
    const ScratchDirectory scratch;
    const SaveFolderClaim claim(scratch / "gone" / "Hero.save");
    EXPECT_FALSE(claim.claimed());
    EXPECT_EQ(claim.error(), std::errc::no_such_file_or_directory);
}

}  // namespace
