// The board's 3BV ("Bechtel's Board Benchmark Value"): the fewest left
// clicks that clear it without flags. Every opening (a connected patch of
// cells with no mine around them, with the numbers on its rim) takes one
// click; every numbered cell on no opening's rim takes one more. Speed
// players divide it by the time: 3BV/s.
#pragma once

#include <cstdint>
#include <vector>

// `mines` holds one entry per cell, row by row, non-zero for a mine, as the
// mine layout is handed around the minefield. A board without safe cells
// is 0.
int threeBV(int rows, int columns, const std::vector<std::uint8_t>& mines);
