#include "common/Random.h"

#include <cstdlib>
#include <ctime>
#include <utility>

namespace random_source {

namespace {
std::optional<unsigned int> fixedSeed;
std::function<int()> scriptedDraws;
}  // namespace

int draw() {
    const int raw = scriptedDraws ? scriptedDraws() : std::rand();
    return raw & MAX_DRAW;
}

void seedFromClock() {
    // The time is truncated to the 32-bit seed on purpose: only its changing
    // low bits matter.
    const auto seed = fixedSeed.value_or(static_cast<unsigned int>(std::time(nullptr)));
    std::srand(seed);
}

void fixSeed(std::optional<unsigned int> seed) { fixedSeed = seed; }

void scriptDraws(std::function<int()> source) { scriptedDraws = std::move(source); }

}  // namespace random_source
