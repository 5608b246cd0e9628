// An advisory lock that keeps two games started from one folder from
// rewriting the same file at the same time: each writer holds it from the
// moment it reads the file until its new version is in place, so no writer
// works from a version another one is about to replace.
//
// The lock is a flock on a file of its own beside the guarded one
// ("Hero.rank.lock" for "Hero.rank"), because writers replace the guarded
// file by a rename, and a lock on the file itself would stay behind on the
// replaced copy. The lock file is left in place, empty: removing it while
// another game waits on it would let a third one lock a new file beside it.
//
// In a folder where the lock file can be neither created nor opened, nobody
// can replace the guarded file by a rename either (writers there write it in
// place), so the lock is taken on the guarded file itself.
//
// Only games that take this lock are kept out; readers need none, since
// every writer replaces the file whole.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

class FileLock {
public:
    // Long enough for another game's save to reach the disk, short enough
    // that a game stuck while holding the lock does not freeze this one long.
    static constexpr std::chrono::milliseconds DEFAULT_WAIT{5000};

    // Takes the lock guarding `guarded`, waiting at most `wait` for another
    // holder to let go. Check held(): a lock that could not be had says why.
    explicit FileLock(const std::filesystem::path& guarded, std::chrono::milliseconds wait = DEFAULT_WAIT);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    static std::filesystem::path lockFileFor(const std::filesystem::path& guarded);

    bool held() const { return descriptor >= 0; }
    // Why the lock is not held, in one line; empty when it is.
    const std::string& failure() const { return failureText; }
    // The system's error behind the failure: operation_would_block when the
    // wait ran out.
    std::error_code error() const { return failureError; }

private:
    int openLockTarget(const std::filesystem::path& guarded);
    bool lockWithin(const std::filesystem::path& guarded, std::chrono::milliseconds wait);
    void fail(std::string text, int errorNumber);

    int descriptor = -1;
    std::string failureText;
    std::error_code failureError;
};
