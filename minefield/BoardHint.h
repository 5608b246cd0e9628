// The hint of key H: what a careful player would open next, from what the
// player sees of the board (never the mines themselves, never the flags).
// A cell the solver proves safe comes with the opened numbers that prove it;
// when none is provably safe, the closed cell least likely to hold a mine
// comes with that chance.
#pragma once

#include <optional>
#include <vector>

#include "minefield/Minefield.h"

struct BoardHint {
    int cell = 0;  // numbered as in the Minefield
    bool certain = false;
    double mineProbability = 0.0;  // when not certain
    std::vector<int> proof;        // opened numbers; empty for a guess

    // Nothing when no closed cell is left or the mines are not laid yet.
    static std::optional<BoardHint> find(const Minefield& field);
};
