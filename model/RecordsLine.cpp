/*
 * Builds the texts the mission end shows for one clear. The time, 3BV and speed texts come from
 * the clear alone. The record line depends on bestClearMs over the earlier missions of this board
 * kind, and appears only when this time is strictly lower.
 */
#include "model/RecordsLine.h"

#include <cstdio>
#include <sstream>

#include "common/Translation.h"
#include "model/RecordFigures.h"

namespace {

constexpr double MS_PER_SECOND = 1000.0;
constexpr const char* NO_SPEED = "-";

}  // namespace

std::string secondsText(int ms) {
    std::ostringstream text;
    // Dividing by a double keeps the fraction, so 42317 ms prints as 42.317 and 50000 ms as 50.
    text << ms / MS_PER_SECOND;
    return text.str();
}

std::string speedText(int threeBV, int timeMs) {
    if (timeMs <= 0) return NO_SPEED;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", threeBVPerSecond(threeBV, timeMs));
    return text;
}

RecordsLine RecordsLine::of(const MissionRecord& clear, const std::vector<MissionRecord>& earlier) {
    RecordsLine line;
    line.time = tr("用时 ") + secondsText(clear.timeMs) + tr(" 秒");
    line.threeBV = "3BV " + std::to_string(clear.threeBV);
    line.speed = "3BV/s " + speedText(clear.threeBV, clear.timeMs);
    const std::optional<int> best = bestClearMs(earlier, clear.kind);
    // If no earlier clear of this kind exists, best is empty and this is false. A tie, such as
    // 50000 against 50000, also fails the strict comparison.
    line.newRecord = best && clear.timeMs < *best;
    if (line.newRecord) line.previousBest = tr("新纪录！ 之前最佳 ") + secondsText(*best) + tr(" 秒");
    return line;
}
