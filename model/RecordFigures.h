// The figures the records screen shows, from the missions of "Hero.stats":
// per kind of board, and for all heroes or one.
//
// Only clears count towards times. A fall breaks a streak of clears; an
// abandoned mission neither breaks nor extends one, is not a clear, and is
// left out of the clear rate (cleared of cleared and fallen), so giving a
// board up is counted without being taken for a loss. Streaks follow the
// order of the file, which is the order missions ended.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/MissionRecord.h"

struct BoardFigures {
    BoardKind kind;
    int played = 0;
    int cleared = 0;
    int fallen = 0;
    int abandoned = 0;
    std::optional<int> bestMs;
    std::optional<int> bestFlawlessMs;  // the best clear without an explosion
    std::optional<int> meanClearMs;
    std::optional<double> best3BVPerSecond;
    int currentStreak = 0;
    int bestStreak = 0;

    // Nothing before the first clear or fall.
    std::optional<double> clearRate() const;
};

// Whose missions count: every hero's, or those of one name.
struct HeroFilter {
    std::optional<std::string> hero;
    bool admits(const MissionRecord& record) const { return !hero || record.hero == *hero; }
};

// One entry per kind of board with a mission that passes the filter: the
// presets first in their order, then the other kinds by rows, columns and
// mines; the same sides and mines with and without 无猜 or 无物品 side by
// side, plain first.
std::vector<BoardFigures> figuresByBoard(const std::vector<MissionRecord>& records, const HeroFilter& filter);

inline constexpr std::size_t RECENT_CLEARS = 50;

struct RecentClears {
    std::vector<int> timesMs;  // oldest first
    std::optional<std::size_t> bestIndex;  // of the fastest; the earliest of equals
};

// The last `count` clears of one kind of board that pass the filter.
RecentClears recentClears(const std::vector<MissionRecord>& records, const BoardKind& kind, const HeroFilter& filter,
                          std::size_t count = RECENT_CLEARS);

// The fastest clear of the kind among `records` (every hero's), if any.
std::optional<int> bestClearMs(const std::vector<MissionRecord>& records, const BoardKind& kind);

double threeBVPerSecond(int threeBV, int timeMs);
