#include "model/HeroStats.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "engine/base/Log.h"

#include "model/AtomicFile.h"
#include "model/FileLock.h"
#include "model/StatsLine.h"

namespace {

constexpr const char* SET_ASIDE_SUFFIX = ".unreadable-";
// An interrupted append leaves less than one line after the last break; the
// end is read this far back to find that break.
constexpr std::size_t TAIL_WINDOW = stats_line::MAX_BYTES + 1;

std::chrono::milliseconds lockWait = FileLock::DEFAULT_WAIT;

using atomic_file::Failure;
using Result = atomic_file::Result;

Failure systemError(const std::string& what, int errorNumber) {
    return {what + ": " + std::strerror(errorNumber), std::error_code(errorNumber, std::generic_category())};
}

StatsRead unreadable(std::string why) { return {{}, std::move(why), false}; }

// --- reading -----------------------------------------------------------------

std::optional<std::string> readWhole(const std::filesystem::path& path, int& errorNumber) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        errorNumber = errno;
        return std::nullopt;
    }
    // Read straight into a string of the file's size: 100,000 missions are
    // some 15 MB, and every copy of them shows in the screen's opening.
    std::string text;
    std::error_code sizeUnknown;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeUnknown);
    if (!sizeUnknown) text.resize(static_cast<std::size_t>(size));
    std::size_t filled = std::fread(text.data(), 1, text.size(), file);
    text.resize(filled);
    char buffer[1 << 12];
    // A file that grew since its size was read: the rest too.
    for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        errorNumber = EIO;
        return std::nullopt;
    }
    return text;
}

// Moves the unreadable file aside under its lock, so that no game appends
// to it in the middle of the move.
StatsLoad setAside(const std::filesystem::path& path, const std::string& why) {
    StatsLoad load;
    load.unreadable = why;
    const FileLock lock(path, lockWait);
    if (!lock.held()) {
        engine::report(path.string(), " could not be read (", why, ") nor moved aside: ", lock.failure());
        return load;
    }
    const atomic_file::MovedAside aside = atomic_file::moveAside(path, SET_ASIDE_SUFFIX);
    if (aside.error) {
        engine::report(path.string(), " could not be read (", why, ") nor moved aside: ", aside.error.message());
        return load;
    }
    load.setAsideAs = aside.path;
    engine::report(path.string(), " could not be read (", why, "); kept as ", aside.path.string(),
                   ", the records start again");
    return load;
}

// --- appending ---------------------------------------------------------------

// Where a new entry may go: after the file's last whole line. Returns the
// bytes to write before the entry ("\n" after a whole entry that lacks its
// break), or the reason the file cannot take an entry.
struct AppendPoint {
    off_t keep = 0;           // bytes of the file to keep
    std::string before;       // written ahead of the entry
    std::string unreadable;   // set when the file is not one the writer made
};

std::string readAt(int descriptor, off_t offset, std::size_t count) {
    std::string bytes(count, '\0');
    const ssize_t got = ::pread(descriptor, bytes.data(), count, offset);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

AppendPoint appendPoint(int descriptor, off_t size) {
    const auto headerSize = static_cast<off_t>(HERO_STATS_HEADER.size());
    if (size < headerSize || readAt(descriptor, 0, HERO_STATS_HEADER.size()) != HERO_STATS_HEADER) {
        return {0, {}, "it does not start with its header line"};
    }
    const off_t windowStart = std::max(headerSize, size - static_cast<off_t>(TAIL_WINDOW));
    const std::string window = readAt(descriptor, windowStart, static_cast<std::size_t>(size - windowStart));
    const std::size_t lastBreak = window.rfind('\n');
    if (lastBreak == std::string::npos && windowStart > headerSize) {
        return {0, {}, "its last line is longer than any entry"};
    }
    const std::size_t tailStart = lastBreak == std::string::npos ? 0 : lastBreak + 1;
    const std::string_view tail = std::string_view(window).substr(tailStart);
    if (tail.empty()) return {size, {}, {}};
    if (stats_line::parse(tail).record) return {size, "\n", {}};
    return {windowStart + static_cast<off_t>(tailStart), {}, {}};
}

int writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// A new file, whole or not at all. Temporary files left by a game killed
// while it made one go first: this writer holds the lock every writer holds.
Result startFile(const std::filesystem::path& path, const std::string& firstLines) {
    atomic_file::removeTemporaries(path);
    return atomic_file::replace(path, std::string(HERO_STATS_HEADER) + firstLines);
}

Result setAsideAndStart(const std::filesystem::path& path, const std::string& why, const std::string& line) {
    const atomic_file::MovedAside aside = atomic_file::moveAside(path, SET_ASIDE_SUFFIX);
    if (aside.error) {
        return Failure{path.string() + " cannot take entries (" + why + ") and could not be moved aside: " +
                           aside.error.message(),
                       aside.error};
    }
    engine::report(path.string(), " cannot take entries (", why, "); kept as ", aside.path.string(),
                   ", the records start again");
    return startFile(path, line);
}

// The entry goes in with one write at the end; a failed write is cut off
// again, so the file keeps only whole lines.
Result appendTo(int descriptor, const std::filesystem::path& path, const std::string& line) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return systemError("could not read the size of " + path.string(), errno);
    const AppendPoint point = appendPoint(descriptor, status.st_size);
    if (!point.unreadable.empty()) return Failure{point.unreadable, {}};
    if (point.keep < status.st_size && ::ftruncate(descriptor, point.keep) != 0) {
        return systemError("could not cut the interrupted entry off " + path.string(), errno);
    }
    int error = writeAll(descriptor, point.before + line);
    if (error == 0 && ::fsync(descriptor) != 0) error = errno;
    if (error != 0) {
        if (::ftruncate(descriptor, point.keep) == 0) ::fsync(descriptor);
        return systemError("could not write to " + path.string(), error);
    }
    return std::nullopt;
}

Result appendLocked(const std::filesystem::path& path, const std::string& line) {
    const FileLock lock(path, lockWait);
    if (!lock.held()) return Failure{lock.failure(), lock.error()};
    const int descriptor = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        if (error == ENOENT) return startFile(path, line);
        return systemError("could not open " + path.string(), error);
    }
    Result result = appendTo(descriptor, path, line);
    if (::close(descriptor) != 0 && !result) result = systemError("could not write to " + path.string(), errno);
    // Only a file that is not ours comes back without a system error.
    if (result && !result->error) return setAsideAndStart(path, result->text, line);
    return result;
}

StatsSaveResult reported(Result failure, const char* what) {
    if (!failure) return {true, {}, {}};
    engine::report(what, failure->text);
    return {false, std::move(failure->text), failure->error};
}

}  // namespace

StatsRead parseHeroStats(std::string_view text) {
    if (!text.starts_with(HERO_STATS_HEADER)) return unreadable("it does not start with its header line");
    StatsRead read;
    text.remove_prefix(HERO_STATS_HEADER.size());
    read.records.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    for (int lineNumber = 2; !text.empty(); ++lineNumber) {
        const std::size_t lineBreak = text.find('\n');
        const std::string_view line = text.substr(0, lineBreak);
        stats_line::Parsed parsed = stats_line::parse(line);
        if (lineBreak == std::string_view::npos) {
            // The end of an interrupted append, or a last entry without its break.
            if (parsed.record) read.records.push_back(std::move(*parsed.record));
            read.droppedTail = !parsed.record;
            break;
        }
        if (!parsed.record) return unreadable("line " + std::to_string(lineNumber) + ": " + parsed.failure);
        read.records.push_back(std::move(*parsed.record));
        text.remove_prefix(lineBreak + 1);
    }
    return read;
}

StatsLoad loadHeroStats(const std::filesystem::path& path) {
    int error = 0;
    const std::optional<std::string> text = readWhole(path, error);
    if (!text) {
        if (error == ENOENT || error == ENOTDIR) return {};
        const std::string why = "could not read " + path.string() + ": " + std::strerror(error);
        engine::report(why);
        return {{}, why, {}};
    }
    StatsRead read = parseHeroStats(*text);
    if (!read.failure.empty()) return setAside(atomic_file::followLinks(path), read.failure);
    if (read.droppedTail) engine::report(path.string(), ": an interrupted entry at its end is left out");
    return {std::move(read.records), {}, {}};
}

StatsSaveResult appendMissionRecord(const MissionRecord& record, const std::filesystem::path& path) {
    const std::string line = stats_line::format(record);
    const stats_line::Parsed back = stats_line::parse(std::string_view(line).substr(0, line.size() - 1));
    if (!back.record || !(*back.record == record)) {
        return reported(Failure{"the mission cannot be recorded: " +
                                    (back.failure.empty() ? std::string("it does not read back the same") : back.failure),
                                std::make_error_code(std::errc::invalid_argument)},
                        "The mission's record was not stored: ");
    }
    return reported(appendLocked(atomic_file::followLinks(path), line), "The mission's record was not stored: ");
}

StatsSaveResult clearHeroStats(const std::filesystem::path& path) {
    const std::filesystem::path target = atomic_file::followLinks(path);
    const FileLock lock(target, lockWait);
    if (!lock.held()) return reported(Failure{lock.failure(), lock.error()}, "The records were not emptied: ");
    return reported(startFile(target, {}), "The records were not emptied: ");
}

namespace hero_stats_testing {

void setLockWait(std::chrono::milliseconds wait) { lockWait = wait; }

}  // namespace hero_stats_testing
