/*
 * Defines the run's two globals and folds each ended mission into the hero's totals, every sum
 * clamped to the int range.
 */
#include "model/HeroState.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

bool restartRequested = false;
bool noGuessMissions = false;

namespace {

// Adds in 64 bits and then clamps, so INT_MAX plus 5 stays INT_MAX instead of wrapping.
void addSaturating(int& total, std::int64_t amount) {
    total = static_cast<int>(std::clamp<std::int64_t>(total + amount, INT_MIN, INT_MAX));
}

}  // namespace

HeroState::HeroState(std::string heroName) : name(std::move(heroName)) {}

void HeroState::addMission(int flaggedMines, int pointsPerMine, int seconds) {
    addSaturating(missionCount, 1);
    addSaturating(minesCleared, flaggedMines);
    // Widened before multiplying, since the product of two ints can overflow int.
    addSaturating(totalPoints, static_cast<std::int64_t>(pointsPerMine) * flaggedMines);
    addSaturating(totalSeconds, seconds);
}
