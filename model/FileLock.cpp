#include "model/FileLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

constexpr const char* LOCK_SUFFIX = ".lock";
constexpr mode_t LOCK_FILE_MODE = 0666;  // narrowed by the umask, as any newly created file
// A save holds the lock for milliseconds; polling this often adds little
// delay and costs nothing while nobody else writes.
constexpr std::chrono::milliseconds RETRY_INTERVAL{5};

// This game may not create files here; an existing file may still be opened.
bool isDenied(int errorNumber) { return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS; }

}  // namespace

FileLock::FileLock(const std::filesystem::path& guarded, std::chrono::milliseconds wait) {
    descriptor = openLockTarget(guarded);
    if (descriptor >= 0 && !lockWithin(guarded, wait)) {
        ::close(descriptor);
        descriptor = -1;
    }
}

FileLock::~FileLock() {
    if (descriptor < 0) return;
    // Explicitly, in case a child process shares the descriptor.
    ::flock(descriptor, LOCK_UN);
    ::close(descriptor);
}

std::filesystem::path FileLock::lockFileFor(const std::filesystem::path& guarded) {
    return guarded.string() + LOCK_SUFFIX;
}

// flock works on a descriptor opened for reading, so a lock file this game
// may not write still serves.
int FileLock::openLockTarget(const std::filesystem::path& guarded) {
    const std::filesystem::path lockFile = lockFileFor(guarded);
    int opened = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, LOCK_FILE_MODE);
    if (opened >= 0) return opened;
    const int createError = errno;
    if (isDenied(createError)) {
        opened = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
        if (opened < 0) opened = ::open(guarded.c_str(), O_RDONLY | O_CLOEXEC);
        if (opened >= 0) return opened;
    }
    fail("could not create the lock file " + lockFile.string() + ": " + std::strerror(createError), createError);
    return -1;
}

bool FileLock::lockWithin(const std::filesystem::path& guarded, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR) continue;
        if (error != EWOULDBLOCK) {
            fail("could not lock " + guarded.string() + ": " + std::strerror(error), error);
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            fail(guarded.string() + " is locked by another game, which did not let go of " +
                     lockFileFor(guarded).string() + " within " + std::to_string(wait.count()) + " ms",
                 error);
            return false;
        }
        std::this_thread::sleep_for(RETRY_INTERVAL);
    }
    return true;
}

void FileLock::fail(std::string text, int errorNumber) {
    failureText = std::move(text);
    failureError = std::error_code(errorNumber, std::generic_category());
}
