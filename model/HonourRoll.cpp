#include "model/HonourRoll.h"

#include "model/FileLock.h"
#include "model/HeroState.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tinyxml2.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <system_error>
#include <string_view>
#include <utility>

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

constexpr const char* NEW_ROOT_NAME = "HeroRank";
constexpr const char* COUNT_ATTRIBUTE = "Pnum";
constexpr const char* RECORD_ELEMENT = "PeoPle";
constexpr const char* TEMPORARY_SUFFIX = ".tmp-XXXXXX";  // mkstemp fills in the Xs
constexpr const char* SET_ASIDE_SUFFIX = ".unreadable-";
constexpr const char* SET_ASIDE_TIME_FORMAT = "%Y%m%d-%H%M%S";
constexpr mode_t NEW_FILE_MODE = 0666;  // narrowed by the umask, as any newly created file
constexpr mode_t PERMISSION_BITS = 07777;
// As many links as the system itself follows before it gives up (ELOOP).
constexpr int MAX_LINK_HOPS = 40;

honour_roll_testing::BeforeReplaceHook beforeReplaceHook;
std::chrono::milliseconds lockWait = FileLock::DEFAULT_WAIT;

// Failure of one step of a save, or nothing when the step succeeded.
struct SaveError {
    std::string text;
    std::error_code error;  // the system's error behind it, if any
};
using Failure = std::optional<SaveError>;

// No file at all (ENOTDIR: a component of the path is not a directory).
bool isMissing(int errorNumber) { return errorNumber == ENOENT || errorNumber == ENOTDIR; }

std::string describe(const std::string& what, int errorNumber) {
    return what + ": " + std::strerror(errorNumber);
}

SaveError systemError(const std::string& what, int errorNumber) {
    return {describe(what, errorNumber), std::error_code(errorNumber, std::generic_category())};
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A decimal integer as an integer attribute is usually read: blanks around it
// and a sign before it are allowed (" 2", "2 ", "+2"). Anything else
// (missing, empty, other text, out of range) reads as 0.
int readInt(const XMLElement& element, const char* attribute) {
    const char* text = element.Attribute(attribute);
    if (text == nullptr) return 0;
    std::string_view number(text);
    while (!number.empty() && isBlank(number.front())) number.remove_prefix(1);
    while (!number.empty() && isBlank(number.back())) number.remove_suffix(1);
    // from_chars takes a minus sign but not a plus sign.
    if (number.size() > 1 && number.front() == '+' && number[1] != '-') number.remove_prefix(1);
    int value = 0;
    const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc{} || stop != number.data() + number.size()) return 0;
    return value;
}

HonourRecord readRecord(const XMLElement& element) {
    HonourRecord record;
    if (const char* text = element.GetText()) record.name = text;
    record.msNum = readInt(element, "msNum");
    record.time = readInt(element, "time");
    record.missionNum = readInt(element, "missionNum");
    record.rank = readInt(element, "rank");
    record.point = readInt(element, "point");
    return record;
}

// Any child element of the root counts as a record, whatever its name, and
// no more than "Pnum" of them are read.
std::vector<HonourRecord> readRecords(const XMLDocument& document) {
    std::vector<HonourRecord> records;
    const XMLElement* root = document.FirstChildElement();
    if (document.Error() || root == nullptr) return records;
    const int count = readInt(*root, COUNT_ATTRIBUTE);
    const XMLElement* element = root->FirstChildElement();
    for (int read = 0; read < count && element != nullptr; ++read) {
        records.push_back(readRecord(*element));
        element = element->NextSiblingElement();
    }
    return records;
}

void appendRecord(XMLDocument& document, const HeroState& hero) {
    XMLElement* root = document.FirstChildElement();
    const int count = readInt(*root, COUNT_ATTRIBUTE);
    // The count saturates: a roll at the largest value still takes records.
    root->SetAttribute(COUNT_ATTRIBUTE, count == INT_MAX ? INT_MAX : count + 1);

    XMLElement* record = document.NewElement(RECORD_ELEMENT);
    record->SetAttribute("msNum", std::to_string(hero.minesCleared).c_str());
    record->SetAttribute("time", std::to_string(hero.totalSeconds).c_str());
    record->SetAttribute("missionNum", std::to_string(hero.missionCount).c_str());
    record->SetAttribute("rank", std::to_string(hero.rank).c_str());
    record->SetAttribute("point", std::to_string(hero.totalPoints).c_str());
    record->InsertEndChild(document.NewText(hero.name.c_str()));
    root->InsertEndChild(record);
}

void startNewRoll(XMLDocument& document) {
    document.Clear();
    document.InsertEndChild(document.NewDeclaration());
    document.InsertEndChild(document.NewElement(NEW_ROOT_NAME));
}

std::string unreadableReason(const XMLDocument& document) {
    return document.Error() ? document.ErrorName() : "no root element";
}

std::string setAsideBase(const std::filesystem::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, SET_ASIDE_TIME_FORMAT, &local);
    return path.string() + SET_ASIDE_SUFFIX + stamp;
}

Failure setAside(const std::filesystem::path& path, const XMLDocument& failed) {
    const std::string cannotMove = "could not move the unreadable " + path.string() + " aside";
    const std::string base = setAsideBase(path);
    std::string aside = base;
    // Never overwrite an earlier set-aside roll from the same second.
    std::error_code checkError;
    for (int copy = 2; std::filesystem::exists(aside, checkError); ++copy) aside = base + "-" + std::to_string(copy);
    if (checkError) return systemError(cannotMove, checkError.value());
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        const int error = errno;
        return systemError(cannotMove, error);
    }
    std::cerr << path.string() << " could not be read (" << unreadableReason(failed) << "); kept as " << aside
              << ", a new honour roll is started\n";
    return std::nullopt;
}

// Loads the roll to append to: the existing one, or a new one when there is
// none or the existing one cannot be parsed (that one is moved aside, never
// overwritten).
Failure loadForAppend(XMLDocument& document, const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        const int error = errno;
        if (!isMissing(error)) return systemError("could not open " + path.string(), error);
        startNewRoll(document);
        return std::nullopt;
    }
    const tinyxml2::XMLError loaded = document.LoadFile(file);
    std::fclose(file);
    if (loaded == tinyxml2::XML_SUCCESS && document.FirstChildElement() != nullptr) return std::nullopt;
    if (loaded == tinyxml2::XML_ERROR_FILE_READ_ERROR) {
        return SaveError{"could not read " + path.string(), std::make_error_code(std::errc::io_error)};
    }
    if (Failure failure = setAside(path, document)) return failure;
    startNewRoll(document);
    return std::nullopt;
}

mode_t modeForRoll(const std::filesystem::path& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & PERMISSION_BITS;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return NEW_FILE_MODE & ~mask;
}

// The document as SaveFile prints it, indented.
std::string printed(const XMLDocument& document) {
    tinyxml2::XMLPrinter printer(nullptr, false);
    document.Print(&printer);
    return {printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1)};  // without the final '\0'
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

// The rename is what makes the replacement atomic; syncing the directory
// makes it durable, and is only best effort.
void syncDirectory(const std::filesystem::path& path) {
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// Replaces the roll by a rename of the temporary file holding its new content.
Failure replaceWith(const std::string& temporary, const std::filesystem::path& path) {
    if (beforeReplaceHook) {
        if (const std::error_code stopped = beforeReplaceHook(temporary)) {
            ::unlink(temporary.c_str());
            return SaveError{"the save of " + path.string() + " was interrupted: " + stopped.message(), stopped};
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

// A roll that may be written in a folder where no file may be created (a
// shared roll in a system folder) is rewritten in place, which a crash
// during the write can damage. Space is reserved first, so that a full disk
// stops the save before the old content is touched.
Failure writeInPlace(int descriptor, const std::string& content, const std::filesystem::path& path) {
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

// Writes the whole roll beside the old one and renames it over the old one,
// so that a crash, a kill or a full disk leaves either the old or the new
// roll. Where nothing can be created beside the roll, the roll is written in
// place if it can be; only when neither works is the save lost.
Failure save(const XMLDocument& document, const std::filesystem::path& path) {
    const std::string content = printed(document);
    std::string temporary = path.string() + TEMPORARY_SUFFIX;
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        const int besideError = errno;
        const int inPlace = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (inPlace >= 0) return writeInPlace(inPlace, content, path);
        const int inPlaceError = errno;
        // The folder's error is the one to tell: it is why no new file could be made.
        return SaveError{"could not create a file beside " + path.string() + " (" + std::strerror(besideError) +
                             ") nor write it in place (" + std::strerror(inPlaceError) + ")",
                         std::error_code(besideError, std::generic_category())};
    }
    ::fchmod(descriptor, modeForRoll(path));
    int error = writeAndSync(descriptor, content);
    if (::close(descriptor) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return systemError("could not write " + path.string(), error);
    }
    return replaceWith(temporary, path);
}

// A roll that is a symbolic link (to a roll shared by several folders, say)
// stays one: the save replaces the file it points to.
std::filesystem::path followLinks(std::filesystem::path path) {
    std::error_code error;
    for (int hop = 0; hop < MAX_LINK_HOPS && std::filesystem::is_symlink(path, error); ++hop) {
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// The lock is held from the read to the replacement: another game appending
// in between would have its record overwritten by this one's.
Failure appendLocked(const HeroState& hero, const std::filesystem::path& roll) {
    const FileLock lock(roll, lockWait);
    if (!lock.held()) return SaveError{lock.failure(), lock.error()};
    XMLDocument document;  // tinyxml2's defaults: entities processed, whitespace preserved
    if (Failure failure = loadForAppend(document, roll)) return failure;
    appendRecord(document, hero);
    return save(document, roll);
}

}  // namespace

HonourSaveResult appendHonourRecord(const HeroState& hero, const std::filesystem::path& path) {
    Failure failure = appendLocked(hero, followLinks(path));
    if (!failure) return {true, {}, {}};
    std::cerr << "The fallen hero's record was not stored: " << failure->text << '\n';
    return {false, std::move(failure->text), failure->error};
}

std::vector<HonourRecord> loadHonourRoll(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        const int error = errno;
        if (!isMissing(error)) std::cerr << describe("could not open " + path.string(), error) << '\n';
        return {};
    }
    XMLDocument document;
    document.LoadFile(file);
    std::fclose(file);
    if (document.Error() || document.FirstChildElement() == nullptr) {
        std::cerr << path.string() << " could not be read (" << unreadableReason(document) << "); no records shown\n";
    }
    return readRecords(document);
}

std::vector<HonourRecord> parseHonourRoll(std::string_view xml) {
    XMLDocument document;
    document.Parse(xml.data(), xml.size());
    return readRecords(document);
}

namespace honour_roll_testing {

void setBeforeReplaceHook(BeforeReplaceHook hook) { beforeReplaceHook = std::move(hook); }

void setLockWait(std::chrono::milliseconds wait) { lockWait = wait; }

}  // namespace honour_roll_testing
