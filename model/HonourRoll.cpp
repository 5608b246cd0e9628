#include "model/HonourRoll.h"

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

honour_roll_testing::BeforeReplaceHook beforeReplaceHook;

// Failure of one step of a save, or nothing when the step succeeded.
using Failure = std::optional<std::string>;

// No file at all (ENOTDIR: a component of the path is not a directory).
bool isMissing(int errorNumber) { return errorNumber == ENOENT || errorNumber == ENOTDIR; }

std::string describe(const std::string& what, int errorNumber) {
    return what + ": " + std::strerror(errorNumber);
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
    if (checkError) return describe(cannotMove, checkError.value());
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        const int error = errno;
        return describe(cannotMove, error);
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
        if (!isMissing(error)) return describe("could not open " + path.string(), error);
        startNewRoll(document);
        return std::nullopt;
    }
    const tinyxml2::XMLError loaded = document.LoadFile(file);
    std::fclose(file);
    if (loaded == tinyxml2::XML_SUCCESS && document.FirstChildElement() != nullptr) return std::nullopt;
    if (loaded == tinyxml2::XML_ERROR_FILE_READ_ERROR) return "could not read " + path.string();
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

// Writes, flushes and syncs; returns 0 or the errno of the failing step.
int writeDocument(const XMLDocument& document, std::FILE* file) {
    errno = 0;
    tinyxml2::XMLPrinter printer(file, false);  // what SaveFile does, indented layout
    document.Print(&printer);
    if (std::ferror(file) != 0) return errno != 0 ? errno : EIO;
    if (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0) return errno;
    return 0;
}

// The rename is what makes the replacement atomic; syncing the directory
// makes it durable, and is only best effort.
void syncDirectory(const std::filesystem::path& path) {
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// Writes the whole document beside the roll and renames it over the roll, so
// that a crash, a kill or a full disk leaves either the old or the new roll.
Failure saveAtomically(const XMLDocument& document, const std::filesystem::path& path) {
    std::string temporary = path.string() + TEMPORARY_SUFFIX;
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        const int error = errno;
        return describe("could not create a file beside " + path.string(), error);
    }
    ::fchmod(descriptor, modeForRoll(path));
    std::FILE* file = ::fdopen(descriptor, "wb");
    if (file == nullptr) {
        const int error = errno;
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return describe("could not write " + path.string(), error);
    }
    int error = writeDocument(document, file);
    if (std::fclose(file) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return describe("could not write " + path.string(), error);
    }
    if (beforeReplaceHook && !beforeReplaceHook(temporary)) {
        ::unlink(temporary.c_str());
        return "the save of " + path.string() + " was interrupted";
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        return describe("could not replace " + path.string(), error);
    }
    syncDirectory(path);
    return std::nullopt;
}

}  // namespace

HonourSaveResult appendHonourRecord(const HeroState& hero, const std::filesystem::path& path) {
    XMLDocument document;  // tinyxml2's defaults: entities processed, whitespace preserved
    Failure failure = loadForAppend(document, path);
    if (!failure) {
        appendRecord(document, hero);
        failure = saveAtomically(document, path);
    }
    if (!failure) return {true, {}};
    std::cerr << "The fallen hero's record was not stored: " << *failure << '\n';
    return {false, std::move(*failure)};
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

}  // namespace honour_roll_testing
