/*
 * Builds the records screen's figures from mission records taken in file order. figuresByBoard
 * feeds each record that passes the filter into one Tally per kind, kept in a map, then finishes
 * the tallies and orders them for listing. recentClears keeps a sliding window of the latest clear
 * times of one kind.
 */
#include "model/RecordFigures.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <tuple>

#include "model/BoardPresets.h"

namespace {

constexpr double MS_PER_SECOND = 1000.0;

// What the figures of one kind are summed from as the missions go by.
struct Tally {
    BoardFigures figures;
    // Summed in 64 bits, because many clear times in milliseconds could exceed an int.
    std::int64_t clearMsSum = 0;
    int streak = 0;

    void add(const MissionRecord& record) {
        ++figures.played;
        switch (record.outcome) {
            case MissionOutcome::CLEARED: addClear(record); return;
            case MissionOutcome::FALLEN:
                ++figures.fallen;
                streak = 0;
                return;
            // An abandonment leaves the streak as it is.
            case MissionOutcome::ABANDONED: ++figures.abandoned; return;
        }
    }

    void addClear(const MissionRecord& record) {
        ++figures.cleared;
        clearMsSum += record.timeMs;
        // value_or makes the first clear its own best; each later clear keeps the smaller time.
        figures.bestMs = std::min(figures.bestMs.value_or(record.timeMs), record.timeMs);
        if (record.explosions == 0) {
            figures.bestFlawlessMs = std::min(figures.bestFlawlessMs.value_or(record.timeMs), record.timeMs);
        }
        // A zero time would divide by zero, so such a clear gives no speed.
        if (record.timeMs > 0) {
            const double speed = threeBVPerSecond(record.threeBV, record.timeMs);
            figures.best3BVPerSecond = std::max(figures.best3BVPerSecond.value_or(speed), speed);
        }
        // The streak grows before it is compared, so a first clear makes both values 1.
        figures.bestStreak = std::max(figures.bestStreak, ++streak);
    }

    BoardFigures finished() const {
        BoardFigures result = figures;
        result.currentStreak = streak;
        // Integer division truncates: clears of 1000 and 1501 ms give a mean of 1250.
        if (figures.cleared > 0) result.meanClearMs = static_cast<int>(clearMsSum / figures.cleared);
        return result;
    }
};

// Presets first, in their order; then by the kind's own order.
auto listingKey(const BoardKind& kind) {
    // A kind that is not a preset takes BOARD_PRESETS.size() as its index, so it sorts after the
    // presets. Ties fall to BoardKind's defaulted order: rows, columns, mines, noGuess, noItems.
    const std::size_t preset = presetIndexOf(kind).value_or(BOARD_PRESETS.size());
    return std::tuple(preset, kind);
}

}  // namespace

std::optional<double> BoardFigures::clearRate() const {
    // Abandoned missions are left out: 3 clears, 1 fall and 5 abandoned give 0.75.
    const int decided = cleared + fallen;
    if (decided == 0) return std::nullopt;
    return static_cast<double>(cleared) / decided;
}

// 30 3BV in 15000 ms gives 30 / 15 = 2.0 per second.
double threeBVPerSecond(int threeBV, int timeMs) { return threeBV / (timeMs / MS_PER_SECOND); }

std::vector<BoardFigures> figuresByBoard(const std::vector<MissionRecord>& records, const HeroFilter& filter) {
    std::map<BoardKind, Tally> tallies;
    for (const MissionRecord& record : records) {
        if (!filter.admits(record)) continue;
        // operator[] creates an empty tally the first time a kind is seen.
        Tally& tally = tallies[record.kind];
        tally.figures.kind = record.kind;
        tally.add(record);
    }
    std::vector<BoardFigures> figures;
    figures.reserve(tallies.size());
    for (const auto& [kind, tally] : tallies) figures.push_back(tally.finished());
    std::stable_sort(figures.begin(), figures.end(), [](const BoardFigures& a, const BoardFigures& b) {
        return listingKey(a.kind) < listingKey(b.kind);
    });
    return figures;
}

RecentClears recentClears(const std::vector<MissionRecord>& records, const BoardKind& kind, const HeroFilter& filter,
                          std::size_t count) {
    std::deque<int> last;
    for (const MissionRecord& record : records) {
        if (record.outcome != MissionOutcome::CLEARED || !(record.kind == kind) || !filter.admits(record)) continue;
        last.push_back(record.timeMs);
        // Only the newest count times stay; with count 0 the window stays empty.
        if (last.size() > count) last.pop_front();
    }
    RecentClears recent{{last.begin(), last.end()}, std::nullopt};
    if (!recent.timesMs.empty()) {
        // min_element returns the first of equal minima, which is the earliest.
        const auto fastest = std::min_element(recent.timesMs.begin(), recent.timesMs.end());
        recent.bestIndex = static_cast<std::size_t>(fastest - recent.timesMs.begin());
    }
    return recent;
}

std::optional<int> bestClearMs(const std::vector<MissionRecord>& records, const BoardKind& kind) {
    std::optional<int> best;
    for (const MissionRecord& record : records) {
        if (record.outcome == MissionOutcome::CLEARED && record.kind == kind) {
            best = std::min(best.value_or(record.timeMs), record.timeMs);
        }
    }
    return best;
}
