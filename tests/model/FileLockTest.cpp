/*
 * Checks the flock-based lock that guards a file through a sibling lock file. A second lock taken
 * while the first is held is refused with a message naming both files, and is granted once the
 * first is released. Locking leaves an empty lock file and does not create the guarded file, and a
 * missing folder is reported. In a folder that cannot be written, a second holder is still shut
 * out. Those read-only cases run in a child that gives up root, and are skipped where it cannot.
 */
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

#include "model/FileLock.h"

#include "tests/model/UnprivilegedChild.h"
#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// flock locks belong to an open file, so two locks in one process shut each
// other out as two games would.
TEST(FileLock, IsRefusedWhileAnotherHoldsItAndHadOnceItIsReleased) {
    const ScratchDirectory scratch;
    const fs::path guarded = scratch / "Hero.rank";
    // Kept in an optional so it can be released partway through by reset, while the locks taken
    // later stay in scope.
    std::optional<FileLock> first(std::in_place, guarded);
    ASSERT_TRUE(first->held()) << first->failure();

    // Even with 20ms allowed, this lock is refused, because the first is never released in that
    // time.
    const FileLock refused(guarded, 20ms);
    EXPECT_FALSE(refused.held());
    EXPECT_EQ(refused.error(), std::errc::operation_would_block);
    EXPECT_NE(refused.failure().find(guarded.string() + " is locked by another game"), std::string::npos)
        << refused.failure();
    EXPECT_NE(refused.failure().find("Hero.rank.lock"), std::string::npos) << refused.failure();

    // Destroying the first lock releases it, so a lock allowed no wait at all now succeeds and
    // reports an empty failure text.
    first.reset();
    const FileLock second(guarded, 0ms);
    EXPECT_TRUE(second.held()) << second.failure();
    EXPECT_EQ(second.failure(), "");
}

// The lock file stays, empty, and the guarded file is not made by locking.
TEST(FileLock, LivesInAnEmptyFileBesideTheGuardedOne) {
    const ScratchDirectory scratch;
    { const FileLock lock(scratch / "Hero.rank"); }
    EXPECT_FALSE(fs::exists(scratch / "Hero.rank"));
    ASSERT_TRUE(fs::exists(scratch / "Hero.rank.lock"));
    // Size zero: locking only creates the lock file and writes nothing into it.
    EXPECT_EQ(fs::file_size(scratch / "Hero.rank.lock"), 0U);
}

TEST(FileLock, AFolderThatIsNotThereIsReported) {
    const ScratchDirectory scratch;
    // The folder gone does not exist, so the lock file cannot be created and ENOENT comes back as
    // the error.
    const FileLock lock(scratch / "gone" / "Hero.rank");
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.error(), std::errc::no_such_file_or_directory);
    EXPECT_NE(lock.failure().find("could not create the lock file"), std::string::npos) << lock.failure();
}

struct ReadOnlyFolder {
    const char* label;
    bool lockFileThere;
    bool guardedThere;
    const char* outcome;  // of two locks taken one after the other, the first still held
};

void PrintTo(const ReadOnlyFolder& row, std::ostream* out) { *out << row.label; }

class FileLockInAReadOnlyFolder : public ::testing::TestWithParam<ReadOnlyFolder> {};

// Where this game may create no file, an existing lock file is locked
// through a read-only descriptor, and without one the guarded file itself.
TEST_P(FileLockInAReadOnlyFolder, StillShutsOutASecondHolder) {
    const ScratchDirectory scratch;
    const fs::path guarded = scratch / "Hero.rank";
    if (GetParam().guardedThere) writeFile(guarded, "<HeroRank/>");
    if (GetParam().lockFileThere) writeFile(FileLock::lockFileFor(guarded), "");
    // Read and search for everyone, write for no one: entries can be reached, but none can be
    // created or removed.
    fs::permissions(scratch.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    // run calls the lambda in a child that has given up root, so the folder's permissions bind; it
    // returns nothing when root cannot be dropped.
    const std::optional<std::string> outcome = unprivileged_child::run([&] {
        const FileLock first(guarded, 0ms);
        if (!first.held()) return "first refused: " + first.error().message();
        const FileLock second(guarded, 0ms);
        return std::string(second.held() ? "both held" : "second refused: " + second.error().message());
    });
    if (!outcome) GTEST_SKIP() << "cannot give up root to test a read-only folder";
    EXPECT_EQ(*outcome, GetParam().outcome);
}

// With a lock file, or only the guarded file, present, the second lock is refused as busy. With
// neither, there is nothing to open and nothing may be created, so even the first lock is denied
// with EACCES.
INSTANTIATE_TEST_SUITE_P(Contents, FileLockInAReadOnlyFolder,
                         ::testing::Values(ReadOnlyFolder{"LockFileThere", true, true,
                                                          "second refused: Resource temporarily unavailable"},
                                           ReadOnlyFolder{"OnlyTheGuardedFile", false, true,
                                                          "second refused: Resource temporarily unavailable"},
                                           ReadOnlyFolder{"Empty", false, false, "first refused: Permission denied"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

}  // namespace
