#include "model/HonourRoll.h"

#include <cassert>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>
#include <tinyxml2.h>
#include <utility>

#include "engine/base/Log.h"

#include "model/AtomicFile.h"
#include "model/FileLock.h"
#include "model/HeroState.h"

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

constexpr const char* NEW_ROOT_NAME = "HeroRank";
constexpr const char* COUNT_ATTRIBUTE = "Pnum";
constexpr const char* RECORD_ELEMENT = "PeoPle";
constexpr const char* SET_ASIDE_SUFFIX = ".unreadable-";

honour_roll_testing::BeforeReplaceHook beforeReplaceHook;
std::chrono::milliseconds lockWait = FileLock::DEFAULT_WAIT;

// Failure of one step of a save, or nothing when the step succeeded.
using SaveError = atomic_file::Failure;
using Failure = atomic_file::Result;

// No file at all (ENOTDIR: a component of the path is not a directory).
bool isMissing(int errorNumber) { return errorNumber == ENOENT || errorNumber == ENOTDIR; }

std::string describe(const std::string& what, int errorNumber) { return what + ": " + std::strerror(errorNumber); }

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

void appendRecord(XMLDocument& document, const HonourRecord& honour) {
    XMLElement* root = document.FirstChildElement();
    const int count = readInt(*root, COUNT_ATTRIBUTE);
    // The count saturates: a roll at the largest value still takes records.
    root->SetAttribute(COUNT_ATTRIBUTE, count == INT_MAX ? INT_MAX : count + 1);

    XMLElement* record = document.NewElement(RECORD_ELEMENT);
    record->SetAttribute("msNum", std::to_string(honour.msNum).c_str());
    record->SetAttribute("time", std::to_string(honour.time).c_str());
    record->SetAttribute("missionNum", std::to_string(honour.missionNum).c_str());
    record->SetAttribute("rank", std::to_string(honour.rank).c_str());
    record->SetAttribute("point", std::to_string(honour.point).c_str());
    if (honour.name) record->InsertEndChild(document.NewText(honour.name->c_str()));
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

Failure setAside(const std::filesystem::path& path, const XMLDocument& failed) {
    const atomic_file::MovedAside aside = atomic_file::moveAside(path, SET_ASIDE_SUFFIX);
    if (aside.error) {
        return systemError("could not move the unreadable " + path.string() + " aside", aside.error.value());
    }
    engine::report(path.string(), " could not be read (", unreadableReason(failed), "); kept as ", aside.path.string(),
                   ", a new honour roll is started");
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

// The document as SaveFile prints it, indented.
std::string printed(const XMLDocument& document) {
    tinyxml2::XMLPrinter printer(nullptr, false);
    document.Print(&printer);
    return {printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1)};  // without the final '\0'
}

Failure appendHeld(const HonourRecord& record, const std::filesystem::path& roll) {
    XMLDocument document;  // tinyxml2's defaults: entities processed, whitespace preserved
    if (Failure failure = loadForAppend(document, roll)) return failure;
    appendRecord(document, record);
    return atomic_file::replace(roll, printed(document), beforeReplaceHook);
}

// The lock is held from the read to the replacement: another game appending
// in between would have its record overwritten by this one's.
Failure appendLocked(const HonourRecord& record, const std::filesystem::path& roll) {
    const FileLock lock(roll, lockWait);
    if (!lock.held()) return SaveError{lock.failure(), lock.error()};
    return appendHeld(record, roll);
}

HonourSaveResult reported(Failure failure) {
    if (!failure) return {true, {}, {}};
    engine::report("The fallen hero's record was not stored: ", failure->text);
    return {false, std::move(failure->text), failure->error};
}

}  // namespace

HonourRecord honourRecordOf(const HeroState& hero) {
    return {hero.name, hero.minesCleared, hero.totalSeconds, hero.missionCount, hero.rank, hero.totalPoints};
}

HonourSaveResult appendHonourRecord(const HeroState& hero, const std::filesystem::path& path) {
    return reported(appendLocked(honourRecordOf(hero), atomic_file::followLinks(path)));
}

HonourSaveResult appendHonourRecord(const HonourRecord& record, const std::filesystem::path& path,
                                    [[maybe_unused]] const FileLock& held) {
    assert(held.held() && "take the roll's FileLock first, or call appendHonourRecord(hero, path)");
    return reported(appendHeld(record, atomic_file::followLinks(path)));
}

std::vector<HonourRecord> loadHonourRoll(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        const int error = errno;
        if (!isMissing(error)) engine::report(describe("could not open " + path.string(), error));
        return {};
    }
    XMLDocument document;
    document.LoadFile(file);
    std::fclose(file);
    if (document.Error() || document.FirstChildElement() == nullptr) {
        engine::report(path.string(), " could not be read (", unreadableReason(document), "); no records shown");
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
