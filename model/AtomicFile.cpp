#include "model/AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace atomic_file {

namespace {

// A temporary file is "<file>.tmp-" and six letters or digits, as mkstemp
// would name it.
constexpr std::string_view TEMPORARY_INFIX = ".tmp-";
constexpr std::string_view TEMPORARY_LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t TEMPORARY_NAME_LETTERS = 6;
// Names already taken are tried again, as mkstemp does.
constexpr int TEMPORARY_NAME_TRIES = 100;
constexpr const char* SET_ASIDE_TIME_FORMAT = "%Y%m%d-%H%M%S";
constexpr mode_t NEW_FILE_MODE = 0666;  // narrowed by the umask, as any newly created file
constexpr mode_t PERMISSION_BITS = 07777;
// As many links as the system itself follows before it gives up (ELOOP).
constexpr int MAX_LINK_HOPS = 40;

Failure systemError(const std::string& what, int errorNumber) {
    return {what + ": " + std::strerror(errorNumber), std::error_code(errorNumber, std::generic_category())};
}

// Seeded once per thread, from the system's randomness where it has some.
std::minstd_rand& nameSource() {
    thread_local std::minstd_rand source = [] {
        std::uint32_t seed = 0;
        if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof seed)) {
            seed = static_cast<std::uint32_t>(std::time(nullptr)) ^ static_cast<std::uint32_t>(::gettid());
        }
        return std::minstd_rand(seed);
    }();
    return source;
}

std::string temporaryLetters() {
    std::uniform_int_distribution<std::size_t> pick(0, TEMPORARY_LETTERS.size() - 1);
    std::string letters;
    for (std::size_t i = 0; i < TEMPORARY_NAME_LETTERS; ++i) letters += TEMPORARY_LETTERS[pick(nameSource())];
    return letters;
}

// Created with O_EXCL under a fresh name, as mkstemp does, but with the mode
// any new file gets: mkstemp makes it 0600, and widening that afterwards
// needs the umask, which can only be read by changing it for every thread
// of the game at once.
int createTemporary(const std::filesystem::path& path, std::string& temporary) {
    for (int attempt = 0; attempt < TEMPORARY_NAME_TRIES; ++attempt) {
        temporary = path.string() + std::string(TEMPORARY_INFIX) + temporaryLetters();
        const int descriptor = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, NEW_FILE_MODE);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    errno = EEXIST;
    return -1;
}

// A file replaced keeps its permissions; a new one keeps those it was made with.
void keepPermissions(int descriptor, const std::filesystem::path& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) ::fchmod(descriptor, existing.st_mode & PERMISSION_BITS);
}

bool isTemporaryOf(std::string_view name, std::string_view file) {
    if (!name.starts_with(file)) return false;
    name.remove_prefix(file.size());
    if (!name.starts_with(TEMPORARY_INFIX)) return false;
    name.remove_prefix(TEMPORARY_INFIX.size());
    return name.size() == TEMPORARY_NAME_LETTERS && name.find_first_not_of(TEMPORARY_LETTERS) == std::string_view::npos;
}

// Writes all of `content` at the descriptor's position; returns 0 or the errno.
int writeAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int writeAndSync(int descriptor, std::string_view content) {
    const int error = writeAll(descriptor, content);
    if (error != 0) return error;
    return ::fsync(descriptor) == 0 ? 0 : errno;
}

// The rename (or unlink) is what makes the change atomic; syncing the
// directory makes it durable, and is only best effort.
void syncDirectory(const std::filesystem::path& path) {
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

Result replaceWith(const std::string& temporary, const std::filesystem::path& path, const BeforeReplaceHook& hook) {
    if (hook) {
        if (const std::error_code stopped = hook(temporary)) {
            ::unlink(temporary.c_str());
            return Failure{"the save of " + path.string() + " was interrupted: " + stopped.message(), stopped};
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return systemError("could not replace " + path.string(), error);
    }
    syncDirectory(path);
    return std::nullopt;
}

// Space is reserved first, so that a full disk stops the write before the
// old content is touched.
Result writeInPlace(int descriptor, std::string_view content, const std::filesystem::path& path) {
    const auto size = static_cast<off_t>(content.size());
    int error = ::posix_fallocate(descriptor, 0, size);
    // A file system that cannot reserve space is written unguarded.
    if (error == EOPNOTSUPP) error = 0;
    if (error == 0) error = writeAll(descriptor, content);
    if (error == 0 && ::ftruncate(descriptor, size) != 0) error = errno;
    if (error == 0 && ::fsync(descriptor) != 0) error = errno;
    if (::close(descriptor) != 0 && error == 0) error = errno;
    if (error != 0) return systemError("could not write " + path.string() + " in place", error);
    return std::nullopt;
}

}  // namespace

std::filesystem::path followLinks(std::filesystem::path path) {
    std::error_code error;
    for (int hop = 0; hop < MAX_LINK_HOPS && std::filesystem::is_symlink(path, error); ++hop) {
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

Result replace(const std::filesystem::path& path, std::string_view content, const BeforeReplaceHook& hook) {
    std::string temporary;
    const int descriptor = createTemporary(path, temporary);
    if (descriptor < 0) {
        const int besideError = errno;
        const int inPlace = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (inPlace >= 0) return writeInPlace(inPlace, content, path);
        const int inPlaceError = errno;
        // The folder's error is the one to tell: it is why no new file could be made.
        return Failure{"could not create a file beside " + path.string() + " (" + std::strerror(besideError) +
                           ") nor write it in place (" + std::strerror(inPlaceError) + ")",
                       std::error_code(besideError, std::generic_category())};
    }
    keepPermissions(descriptor, path);
    int error = writeAndSync(descriptor, content);
    if (::close(descriptor) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return systemError("could not write " + path.string(), error);
    }
    return replaceWith(temporary, path, hook);
}

Result remove(const std::filesystem::path& path, const BeforeRemoveHook& hook) {
    if (hook) {
        if (const std::error_code stopped = hook(path)) {
            return Failure{"the removal of " + path.string() + " was interrupted: " + stopped.message(), stopped};
        }
    }
    if (::unlink(path.c_str()) != 0) {
        const int error = errno;
        if (error == ENOENT) return std::nullopt;
        return systemError("could not remove " + path.string(), error);
    }
    syncDirectory(path);
    return std::nullopt;
}

void removeTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    const std::string file = path.filename().string();
    std::error_code error;
    bool removed = false;
    for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!isTemporaryOf(entry->path().filename().string(), file)) continue;
        removed = ::unlink(entry->path().c_str()) == 0 || removed;
    }
    if (removed) syncDirectory(path);
}

MovedAside moveAside(const std::filesystem::path& path, std::string_view suffix) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, SET_ASIDE_TIME_FORMAT, &local);
    const std::string base = path.string() + std::string(suffix) + stamp;
    std::string aside = base;
    std::error_code error;
    for (int copy = 2; std::filesystem::exists(aside, error); ++copy) aside = base + "-" + std::to_string(copy);
    if (error) return {{}, error};
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        return {{}, std::error_code(errno, std::generic_category())};
    }
    syncDirectory(path);
    return {aside, {}};
}

}  // namespace atomic_file
