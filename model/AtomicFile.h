// Files the player keeps ("Hero.rank", "Hero.save") are replaced whole: the
// new content goes into a temporary file beside the old one, is flushed to
// the disk and renamed over it, and the folder is synced, so that a crash, a
// kill or a full disk at any moment leaves either the old or the new file.
//
// Callers that may be raced by another game hold that file's FileLock; none
// of these functions lock.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace atomic_file {

// One step that failed: a line for the player's stderr, and the system's
// error behind it if there is one.
struct Failure {
    std::string text;
    std::error_code error;
};
// Nothing when the step succeeded.
using Result = std::optional<Failure>;

// Called just before the file is renamed over (or removed); returning an
// error abandons the step at that moment with that error, as a crash or a
// failing disk there would. For tests only.
using BeforeReplaceHook = std::function<std::error_code(const std::filesystem::path& temporaryFile)>;
using BeforeRemoveHook = std::function<std::error_code(const std::filesystem::path& file)>;

// A file that is a symbolic link (to a roll shared by several folders, say)
// stays one: what is written is the file at the end of its links.
std::filesystem::path followLinks(std::filesystem::path path);

// Puts `content` in place of the file at `path`, keeping its permissions (a
// new file gets the umask's). Where no file can be created beside it but the
// file itself can be written, it is rewritten in place, which a crash during
// the write can damage; only when neither works does the step fail.
Result replace(const std::filesystem::path& path, std::string_view content, const BeforeReplaceHook& hook = {});

// Removes the file and syncs its folder; a file that is not there is no
// failure.
Result remove(const std::filesystem::path& path, const BeforeRemoveHook& hook = {});

// Removes the temporary files that replacements of `path` left behind when
// the game was killed during one. Only for a caller holding the lock that
// every writer of `path` holds while it replaces the file: any temporary
// file it finds is then no writer's any more.
void removeTemporaries(const std::filesystem::path& path);

// Where an unreadable file went: "<path><suffix><local date and time>", with
// "-2", "-3"... after it when an earlier file was moved aside in the same
// second, so that none is overwritten. On failure `path` is empty and
// `error` says why.
struct MovedAside {
    std::filesystem::path path;
    std::error_code error;
};
MovedAside moveAside(const std::filesystem::path& path, std::string_view suffix);

}  // namespace atomic_file
