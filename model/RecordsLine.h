// What the mission end shows of a cleared mission's records: its time, the
// board's 3BV and the speed, and "新纪录！" with the previous best when the
// time beats the best clear of that kind of board (any hero's). The first
// clear of a kind has nothing to beat and is no record; a tie is none
// either.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/MissionRecord.h"

struct RecordsLine {
    std::string time;     // "用时 42.317 秒"
    std::string threeBV;  // "3BV 17"
    std::string speed;    // "3BV/s 0.40"
    bool newRecord = false;
    std::string previousBest;  // "新纪录！ 之前最佳 50 秒" for a new record, empty otherwise

    // `earlier` are the missions before this one, as "Hero.stats" held them.
    static RecordsLine of(const MissionRecord& clear, const std::vector<MissionRecord>& earlier);
};

// Seconds as the game prints a figure: at most six significant digits, and
// no decimals when there are none ("42", "42.5").
std::string secondsText(int ms);
// Two decimals, as speed players compare it; "-" for a clear in no time.
std::string speedText(int threeBV, int timeMs);
