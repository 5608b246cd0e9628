#include "app/Random.h"

#include <cstdlib>
#include <ctime>

namespace random_source {

namespace {
std::optional<unsigned int> fixedSeed;
}

int draw() { return std::rand() & MAX_DRAW; }

void seedFromClock() {
    // The time is truncated to the 32-bit seed on purpose: only its changing
    // low bits matter.
    const auto seed = fixedSeed.value_or(static_cast<unsigned int>(std::time(nullptr)));
    std::srand(seed);
}

void fixSeed(std::optional<unsigned int> seed) { fixedSeed = seed; }

}  // namespace random_source
