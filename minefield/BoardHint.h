// The hint of key H: what a careful player would open next, from what the
// player sees of the board (never the mines themselves, never the flags).
// A cell the solver proves safe comes with the opened numbers that prove it;
// when none is provably safe, the closed cell least likely to hold a mine
// comes with that chance.
#pragma once

#include <optional>
#include <vector>

#include "minefield/MineSprite.h"

struct BoardHint {
    MineSprite* cell = nullptr;
    bool certain = false;
    double mineProbability = 0.0;    // when not certain
    std::vector<MineSprite*> proof;  // opened numbers; empty for a guess

    // Nothing when no closed cell is left.
    static std::optional<BoardHint> find(const MineSprite::Grid& grid);
};
