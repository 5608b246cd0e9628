// The records of finished missions, "Hero.stats", beside "Hero.rank": a
// header line, then one line per mission in the order they ended (see
// model/StatsLine.h for a line).
//
//   Zandorel Hero.stats 1
//   2026-12-18T20:15:03 9x9 mines=10 noguess=1 noitems=0 cleared time=42.317 ... crc=0badf00d
//
// Why lines and not a document rewritten whole, as the roll is: a player's
// file reaches 100,000 missions, some 15 MB, and rewriting and syncing that
// on every mission end takes far longer than the 5 ms an append may. So:
//   - a new file (and an emptied one) is written as the roll is: a temporary
//     file, flushed, renamed over, the folder synced;
//   - an entry is one line added at the end (O_APPEND) in a single write,
//     then synced, under the file's FileLock, so two games never mix lines;
//   - every line carries its checksum, so a damaged line is never read as a
//     mission.
// A game killed during an append leaves at most a part of its line after the
// last line break. The reader ignores such a tail (the entry was never
// stored: its append did not return), and the next append cuts it off before
// it writes; a tail that is a whole entry (a hand edit that dropped the last
// break) is kept and closed with a break instead. Anything else that is not
// exactly as the writer writes it makes the file unreadable: it is set aside
// with the reason, and counting starts again in a new file. A missing file
// holds no missions.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "model/MissionRecord.h"

inline constexpr const char* HERO_STATS_FILE = "Hero.stats";
inline constexpr std::string_view HERO_STATS_HEADER = "Zandorel Hero.stats 1\n";

struct StatsRead {
    std::vector<MissionRecord> records;
    // Why the text is not a stats file; empty when it is. A failed text
    // gives no records.
    std::string failure;
    bool droppedTail = false;  // an interrupted entry at the end was left out
};

// The reader on text held in memory. Empty text fails: the writer never
// leaves a file without its header.
StatsRead parseHeroStats(std::string_view text);

struct StatsLoad {
    std::vector<MissionRecord> records;
    // For a file that could not be read: why, and where it went (empty when
    // it could not be moved, and then stays where it is).
    std::string unreadable;
    std::filesystem::path setAsideAs;
};

// Every mission in the file, oldest first. An unreadable file is moved aside
// ("Hero.stats.unreadable-<date and time>") and reads as empty; the reason
// is also one line on stderr.
StatsLoad loadHeroStats(const std::filesystem::path& path = HERO_STATS_FILE);

struct StatsSaveResult {
    bool stored = false;
    std::string reason;  // why not; empty when stored
    std::error_code error;
};

// Adds one mission at the end, creating the file when there is none. A
// record the reader would refuse (an empty name, a time below zero...) is
// refused here too, so that no stored entry ever makes the file unreadable.
StatsSaveResult appendMissionRecord(const MissionRecord& record, const std::filesystem::path& path = HERO_STATS_FILE);

// Empties the file: the header alone, replaced atomically.
StatsSaveResult clearHeroStats(const std::filesystem::path& path = HERO_STATS_FILE);

namespace hero_stats_testing {

// How long a writer waits for another game's lock; reset with
// FileLock::DEFAULT_WAIT.
void setLockWait(std::chrono::milliseconds wait);

}  // namespace hero_stats_testing
