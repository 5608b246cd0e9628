// The game's single random generator: the C library's rand, reduced to
// 0..32767 so that every probability the game states holds on platforms whose
// rand has a wider range.
#pragma once

#include <functional>
#include <optional>

namespace random_source {

inline constexpr int MAX_DRAW = 32767;

// One draw in 0..MAX_DRAW.
int draw();

// Seeds the generator with the current calendar time in seconds, or with the
// fixed seed when a test has set one.
void seedFromClock();

// Test seam: while set, seedFromClock uses this seed instead of the clock, so
// boards and item draws repeat exactly. Reset with std::nullopt.
void fixSeed(std::optional<unsigned int> seed);

// Test seam: while set, every draw comes from this source instead of rand
// (reduced to 0..MAX_DRAW as rand's are), so a test can walk every possible
// draw or count the draws made. Reset with an empty function.
void scriptDraws(std::function<int()> source);

}  // namespace random_source
