// The honour roll of fallen heroes, "Hero.rank": an XML file whose root
// carries "Pnum" (records written so far) and one "PeoPle" child per fallen
// hero, oldest first, with the hero's name as the element's text.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

class FileLock;
struct HeroState;

// Relative on purpose: the roll lives in the working directory the game is
// started from.
inline constexpr const char* HONOUR_ROLL_FILE = "Hero.rank";

struct HonourRecord {
    std::optional<std::string> name;  // absent when the element has no text
    int msNum = 0;
    int time = 0;
    int missionNum = 0;
    int rank = 0;
    int point = 0;

    friend bool operator==(const HonourRecord&, const HonourRecord&) = default;
};

struct HonourSaveResult {
    bool stored = false;
    std::string reason;     // why the record was not stored; empty when it was
    std::error_code error;  // the system's error behind the reason, if there is one
};

// Appends the hero's record. A missing roll is created; a roll that cannot be
// parsed is renamed aside before a new one is started; the file is replaced
// atomically, so a failure at any moment leaves the old or the new roll.
// Where no file can be created beside the roll but the roll itself can be
// written, it is written in place instead. A roll that is a symbolic link
// stays one: its target is replaced. Other games appending to the same roll
// are kept out by a FileLock, waited for at most FileLock::DEFAULT_WAIT.
// A failure is also written as one line on stderr.
HonourSaveResult appendHonourRecord(const HeroState& hero, const std::filesystem::path& path = HONOUR_ROLL_FILE);

// The record the roll keeps of a fallen hero.
HonourRecord honourRecordOf(const HeroState& hero);

// The same append, for a caller that already holds the roll's FileLock
// (taken on the roll's path after its links are followed) because the death
// changes another file in the same step ("Hero.save").
HonourSaveResult appendHonourRecord(const HonourRecord& record, const std::filesystem::path& path,
                                    const FileLock& held);

// The records in file order, at most "Pnum" of them. A missing or unreadable
// roll gives none and is left untouched.
std::vector<HonourRecord> loadHonourRoll(const std::filesystem::path& path = HONOUR_ROLL_FILE);

// The same reader on a document held in memory.
std::vector<HonourRecord> parseHonourRoll(std::string_view xml);

namespace honour_roll_testing {

// Called once the new roll is complete and flushed in its temporary file, just
// before it replaces the roll. Returning an error abandons the save at that
// moment with that error, as a crash or a failing disk there would. The game
// never sets it; reset with nullptr.
using BeforeReplaceHook = std::function<std::error_code(const std::filesystem::path& temporaryFile)>;
void setBeforeReplaceHook(BeforeReplaceHook hook);

// How long an append waits for another game's lock; reset with
// FileLock::DEFAULT_WAIT.
void setLockWait(std::chrono::milliseconds wait);

}  // namespace honour_roll_testing
