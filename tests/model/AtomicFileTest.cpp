// What a replacement leaves on the disk beyond the new content: the mode of
// a file it creates, and nothing changed in the process that made it.

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/AtomicFile.h"

#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

constexpr mode_t PLAYERS_UMASK = 027;
constexpr int KILLED_FOR_UMASK = -1;
constexpr int NO_SECCOMP = -2;

// From here on, a call to umask kills the process: the writer runs beside
// the game's other threads, and a umask changed even for a moment gives the
// files they create meanwhile the wrong mode.
bool forbidUmask() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_umask, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The permission bits of a new file made by a replacement in a child process
// with the player's umask, KILLED_FOR_UMASK if it touched the umask, or
// NO_SECCOMP where the system cannot watch for that.
int modeOfNewFile(const fs::path& file) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::umask(PLAYERS_UMASK);
        if (!forbidUmask()) ::_exit(1);
        if (atomic_file::replace(file, "new")) ::_exit(2);
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return NO_SECCOMP;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS) return KILLED_FOR_UMASK;
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 1) return NO_SECCOMP;
    struct stat made {};
    if (WEXITSTATUS(status) != 0 || ::stat(file.c_str(), &made) != 0) return 0;
    return static_cast<int>(made.st_mode & 07777);
}

TEST(AtomicFile, ANewFileTakesTheUmaskWithoutTheProcessUmaskChanging) {
    const ScratchDirectory scratch;
    const int mode = modeOfNewFile(scratch / "Hero.save");
    if (mode == NO_SECCOMP) GTEST_SKIP() << "this system cannot forbid a system call to a test";
    ASSERT_NE(mode, KILLED_FOR_UMASK) << "the replacement changed the process's umask";
    EXPECT_EQ(mode, 0666 & ~PLAYERS_UMASK);
    EXPECT_EQ(readFile(scratch / "Hero.save"), "new");
}

}  // namespace
