// Joins the censuses of the frontier components with the closed cells away
// from the frontier, "the sea", through the count of mines left.
//
// Choosing k_c mines in every component c leaves M − Σk_c mines for the U
// sea cells, which can hold them in C(U, M − Σk_c) ways; an assignment of the
// whole frontier therefore weighs that binomial.
//  - Certainty is decided on exact sets of achievable mine counts (bitsets),
//    never on rounded weights: a cell is certain when no assignment with the
//    other value can be completed with the mines left.
//  - Probabilities are shares of the total weight, in doubles scaled so that
//    nothing overflows: each component's counts are divided by their largest,
//    each partial convolution by its largest, and the binomials are walked
//    from their largest (1) outwards by exact ratios. A weight is then a
//    product of at most a few thousand factors each rounded once, so its
//    relative error stays below about 1e−12, and a probability, a ratio of
//    sums of such positive terms, keeps that bound. Terms that underflow are
//    below 1e−300 of the largest and cannot move a probability.
#pragma once

#include <cstdint>
#include <vector>

#include "minefield/FrontierComponent.h"

class MineCountCombiner {
public:
    struct Result {
        bool consistent = true;
        // Per component and cell: the forced value, or FrontierComponent::UNDECIDED.
        std::vector<std::vector<std::int8_t>> forced;
        std::int8_t seaForced = FrontierComponent::UNDECIDED;
        std::vector<std::vector<double>> mineProbability;  // per component and cell
        double seaMineProbability = 0.0;
    };

    // Every census must be complete. Probabilities are left empty unless asked for.
    static Result combine(const std::vector<FrontierComponent::Census>& censuses, int seaCells, int minesLeft,
                          bool withProbabilities);
};
