#include "model/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace atomic_file {

namespace {

constexpr const char* TEMPORARY_SUFFIX = ".tmp-XXXXXX";  // mkstemp fills in the Xs
constexpr const char* SET_ASIDE_TIME_FORMAT = "%Y%m%d-%H%M%S";
constexpr mode_t NEW_FILE_MODE = 0666;  // narrowed by the umask, as any newly created file
constexpr mode_t PERMISSION_BITS = 07777;
// As many links as the system itself follows before it gives up (ELOOP).
constexpr int MAX_LINK_HOPS = 40;

Failure systemError(const std::string& what, int errorNumber) {
    return {what + ": " + std::strerror(errorNumber), std::error_code(errorNumber, std::generic_category())};
}

mode_t modeFor(const std::filesystem::path& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & PERMISSION_BITS;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return NEW_FILE_MODE & ~mask;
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
    std::string temporary = path.string() + TEMPORARY_SUFFIX;
    const int descriptor = ::mkstemp(temporary.data());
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
    ::fchmod(descriptor, modeFor(path));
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
