/*
 * Combines the censuses of independent frontier components with the sea, the closed cells that no
 * number touches, under the rule that the board holds exactly minesLeft more mines. Feasibility
 * works on sets of reachable mine counts kept as bits. Probabilities work on weights: each
 * component's assignments by k, times the ways the sea can take the rest, are carried forward and
 * backward as vectors indexed by the mines held so far. Every such vector is rescaled to a largest
 * entry of 1, so only ratios are kept.
 */
#include "minefield/MineCountCombiner.h"

#include <algorithm>
#include <cassert>

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// A set of mine counts 0..limit as bits.
class CountSet {
public:
    // limit / 64 + 1 words hold the bits 0..limit; limit 63 needs one word, limit 64 needs two.
    explicit CountSet(int limit) : limit_(limit), words_(at(limit / WORD_BITS + 1)) {}

    void insert(int count) {
        // Counts above the limit are dropped, so a sum never needs more words.
        if (count <= limit_) words_[at(count / WORD_BITS)] |= std::uint64_t{1} << (count % WORD_BITS);
    }
    bool contains(int count) const {
        return count >= 0 && count <= limit_ && (words_[at(count / WORD_BITS)] >> (count % WORD_BITS) & 1U) != 0;
    }
    // Every a + b with a in this set and b in the other, up to the limit.
    CountSet plus(const CountSet& other) const {
        CountSet sum(limit_);
        // The sum set is this set shifted by each member b of the other, OR-ed together; a b past
        // the limit would shift everything out.
        for (int b = 0; b <= other.limit_ && b <= limit_; ++b) {
            if (other.contains(b)) sum.orShifted(*this, b);
        }
        return sum;
    }
    // Whether some member lies in [low, high].
    bool meets(int low, int high) const {
        for (int count = std::max(low, 0); count <= std::min(high, limit_); ++count) {
            if (contains(count)) return true;
        }
        return false;
    }

private:
    static constexpr int WORD_BITS = 64;

    void orShifted(const CountSet& source, int shift) {
        const int wordShift = shift / WORD_BITS;
        const int bitShift = shift % WORD_BITS;
        const int size = static_cast<int>(words_.size());
        // Working from the top word down, each word takes source word i − wordShift shifted left,
        // plus the bits carried from the word below it. Example: shift 70 gives wordShift 1 and
        // bitShift 6, so word 1 takes source word 0 shifted left 6.
        for (int i = size - 1; i >= wordShift; --i) {
            std::uint64_t word = source.words_[at(i - wordShift)] << bitShift;
            if (bitShift != 0 && i - wordShift - 1 >= 0)
                word |= source.words_[at(i - wordShift - 1)] >> (WORD_BITS - bitShift);
            words_[at(i)] |= word;
        }
        // Masks off the bits above limit in the last word so that contains and meets never see a
        // larger count. Example: limit 70 keeps 71 % 64 = 7 bits of word 1.
        const int spare = (limit_ + 1) % WORD_BITS;
        if (spare != 0) words_.back() &= (std::uint64_t{1} << spare) - 1;
    }

    int limit_;
    std::vector<std::uint64_t> words_;
};

// Which counts each component can hold, and whether each count of a
// component can be completed by the others and the sea.
struct Feasibility {
    std::vector<CountSet> own;
    std::vector<std::vector<std::uint8_t>> completable;  // [component][k]
    CountSet total;
};

CountSet achievableCounts(const FrontierComponent::Census& census, int limit) {
    CountSet counts(limit);
    for (int k = 0; k <= census.cap; ++k) {
        if (census.assignments[at(k)] > 0) counts.insert(k);
    }
    return counts;
}

Feasibility weighFeasibility(const std::vector<FrontierComponent::Census>& censuses, int seaCells, int minesLeft) {
    const int n = static_cast<int>(censuses.size());
    // Every set is bounded by minesLeft, since the frontier cannot hold more than the board has
    // left.
    Feasibility result{{}, {}, CountSet(minesLeft)};
    std::vector<CountSet> prefix(at(n + 1), CountSet(minesLeft));
    std::vector<CountSet> suffix(at(n + 1), CountSet(minesLeft));
    // prefix[c] holds the totals reachable by the components before c, and suffix[c] those of c
    // and the components after it; each starts from the empty sum 0.
    prefix[0].insert(0);
    suffix[at(n)].insert(0);
    for (int c = 0; c < n; ++c) {
        result.own.push_back(achievableCounts(censuses[at(c)], minesLeft));
        prefix[at(c + 1)] = prefix[at(c)].plus(result.own.back());
    }
    for (int c = n - 1; c >= 0; --c) suffix[at(c)] = suffix[at(c + 1)].plus(result.own[at(c)]);
    result.total = prefix[at(n)];
    for (int c = 0; c < n; ++c) {
        // The totals of every component but c come from the prefix before it and the suffix after
        // it, without summing again.
        const CountSet others = prefix[at(c)].plus(suffix[at(c + 1)]);
        std::vector<std::uint8_t> completable(at(censuses[at(c)].cap + 1));
        // Example: M = 10, U = 5, k = 3 asks the others to hold between 2 and 7.
        for (int k = 0; k <= censuses[at(c)].cap; ++k) {
            // The others take j, the sea the rest: 0 ≤ M − k − j ≤ U.
            completable[at(k)] = result.own[at(c)].contains(k) && others.meets(minesLeft - k - seaCells, minesLeft - k);
        }
        result.completable.push_back(std::move(completable));
    }
    return result;
}

// C(U, M − s) for s = 0..limit, scaled so that the largest is 1.
std::vector<double> seaWeights(int seaCells, int minesLeft, int limit) {
    // Index s is the frontier's mine count; entries whose sea count M − s falls outside 0..U stay
    // 0.
    std::vector<double> weight(at(limit + 1), 0.0);
    // j = M − s mines in the sea.
    const int lowest = std::max(0, minesLeft - limit);
    const int highest = std::min(seaCells, minesLeft);
    if (lowest > highest) return weight;
    // The walk starts at the sea count nearest U / 2, where C(U, j) peaks within the range, with
    // weight 1, and moves outward by ratios, so the largest weight is 1 and no binomial is
    // computed outright.
    const int mode = std::clamp(seaCells / 2, lowest, highest);
    double value = 1.0;
    weight[at(minesLeft - mode)] = value;
    for (int j = mode; j < highest; ++j) {
        // Uses C(U, j + 1) = C(U, j) · (U − j) / (j + 1). Example: U = 4 and mode 2 give j = 3 the
        // weight 2/3 and j = 4 the weight 1/6, matching 6, 4 and 1.
        value *= static_cast<double>(seaCells - j) / static_cast<double>(j + 1);
        weight[at(minesLeft - j - 1)] = value;
    }
    value = 1.0;
    for (int j = mode; j > lowest; --j) {
        // Uses C(U, j − 1) = C(U, j) · j / (U − j + 1), walking down to the lowest sea count.
        value *= static_cast<double>(j) / static_cast<double>(seaCells - j + 1);
        weight[at(minesLeft - j + 1)] = value;
    }
    return weight;
}

void scaleToLargest(std::vector<double>& values) {
    const double largest = *std::max_element(values.begin(), values.end());
    // An all-zero vector is left as it is.
    if (largest > 0.0) {
        for (double& value : values) value /= largest;
    }
}

std::vector<double> scaledAssignments(const FrontierComponent::Census& census) {
    // A component's assignment counts by k become its polynomial's coefficients, scaled to a
    // largest of 1.
    std::vector<double> scaled(census.assignments.begin(), census.assignments.end());
    scaleToLargest(scaled);
    return scaled;
}

void weighProbabilities(const std::vector<FrontierComponent::Census>& censuses, int seaCells, int minesLeft,
                        MineCountCombiner::Result& result) {
    const int n = static_cast<int>(censuses.size());
    const int limit = minesLeft;
    std::vector<std::vector<double>> polynomial;
    polynomial.reserve(censuses.size());
    for (const auto& census : censuses) polynomial.push_back(scaledAssignments(census));

    // behind[c][t]: the weight of completing with components c.. and the sea
    // when the components before c hold t mines.
    std::vector<std::vector<double>> behind(at(n + 1));
    // behind[n] is the sea alone: with t mines already on the frontier, the sea must take M − t.
    behind[at(n)] = seaWeights(seaCells, minesLeft, limit);
    for (int c = n - 1; c >= 0; --c) {
        std::vector<double> message(at(limit + 1), 0.0);
        const auto& next = behind[at(c + 1)];
        for (int t = 0; t <= limit; ++t) {
            double sum = 0.0;
            // message[t] sums, over k, component c's weight for k mines times the weight of
            // completing from t + k; any k with t + k past limit is skipped.
            for (int k = 0; k <= censuses[at(c)].cap && t + k <= limit; ++k)
                sum += polynomial[at(c)][at(k)] * next[at(t + k)];
            message[at(t)] = sum;
        }
        // Rescaling moves every t by the same factor, so the ratios taken below are unchanged.
        scaleToLargest(message);
        behind[at(c)] = std::move(message);
    }

    // before[t]: the weight of the components before c holding t mines.
    std::vector<double> before(at(limit + 1), 0.0);
    before[0] = 1.0;
    for (int c = 0; c < n; ++c) {
        const auto& census = censuses[at(c)];
        const auto& after = behind[at(c + 1)];
        std::vector<double> weightOfCount(at(census.cap + 1), 0.0);
        for (int k = 0; k <= census.cap; ++k) {
            double sum = 0.0;
            // weightOfCount[k] weighs every completion in which component c holds k mines, with
            // the components before it holding t and the ones after it plus the sea taking the
            // rest.
            for (int t = 0; t + k <= limit; ++t) sum += before[at(t)] * after[at(t + k)];
            weightOfCount[at(k)] = sum;
        }
        double total = 0.0;
        for (int k = 0; k <= census.cap; ++k)
            total += static_cast<double>(census.assignments[at(k)]) * weightOfCount[at(k)];
        std::vector<double> probability(at(census.cellCount), 0.0);
        for (std::size_t cell = 0; cell < probability.size(); ++cell) {
            double mines = 0.0;
            for (int k = 0; k <= census.cap; ++k) {
                // A cell's probability is its mine-assignment count per k, weighted the same way,
                // over total; a zero total gives 0.
                mines += static_cast<double>(census.cellMinesAt(static_cast<int>(cell), k)) * weightOfCount[at(k)];
            }
            probability[cell] = total > 0.0 ? mines / total : 0.0;
        }
        result.mineProbability.push_back(std::move(probability));

        // Folds component c into before for the next component, then rescales.
        std::vector<double> widened(at(limit + 1), 0.0);
        for (int t = 0; t <= limit; ++t) {
            if (before[at(t)] == 0.0) continue;
            for (int k = 0; k <= census.cap && t + k <= limit; ++k)
                widened[at(t + k)] += before[at(t)] * polynomial[at(c)][at(k)];
        }
        scaleToLargest(widened);
        before = std::move(widened);
    }

    // Sea cells are interchangeable, so one probability serves them all: the expected sea mines, M
    // − t weighted over every frontier total t, spread over U cells.
    if (seaCells > 0) {
        double weight = 0.0;
        double seaMines = 0.0;
        for (int t = 0; t <= limit; ++t) {
            const double term = before[at(t)] * behind[at(n)][at(t)];
            weight += term;
            seaMines += term * static_cast<double>(minesLeft - t);
        }
        result.seaMineProbability = weight > 0.0 ? seaMines / (weight * static_cast<double>(seaCells)) : 0.0;
    }
}

}  // namespace

MineCountCombiner::Result MineCountCombiner::combine(const std::vector<FrontierComponent::Census>& censuses,
                                                     int seaCells, int minesLeft, bool withProbabilities) {
    Result result;
    // A negative number of mines left cannot be met by any assignment.
    if (minesLeft < 0) {
        result.consistent = false;
        return result;
    }
    const Feasibility feasibility = weighFeasibility(censuses, seaCells, minesLeft);
    // The frontier total s must leave the sea between 0 and U mines, so M − U ≤ s ≤ M.
    result.consistent = feasibility.total.meets(minesLeft - seaCells, minesLeft);
    if (!result.consistent) return result;

    for (std::size_t c = 0; c < censuses.size(); ++c) {
        const auto& census = censuses[c];
        assert(census.complete && "only a finished census can be weighed");
        std::vector<std::int8_t> forced(at(census.cellCount), FrontierComponent::UNDECIDED);
        for (int cell = 0; cell < census.cellCount; ++cell) {
            bool canBeSafe = false;
            bool canBeMine = false;
            for (int k = 0; k <= census.cap; ++k) {
                // Only counts k that the others and the sea can complete are taken into account.
                if (feasibility.completable[c][at(k)] == 0) continue;
                const std::uint64_t mines = census.cellMinesAt(cell, k);
                canBeMine = canBeMine || mines > 0;
                // mines > 0 shows an assignment with the cell a mine; a count below the
                // assignments shows one with the cell safe.
                canBeSafe = canBeSafe || mines < census.assignments[at(k)];
            }
            // A cell is forced only when exactly one of the two values is possible.
            if (canBeSafe != canBeMine) forced[at(cell)] = canBeMine ? 1 : 0;
        }
        result.forced.push_back(std::move(forced));
    }
    if (seaCells > 0) {
        // s mines on the frontier leave M − s in the sea.
        const bool seaCanHoldMine = feasibility.total.meets(minesLeft - seaCells, minesLeft - 1);
        const bool seaCanBeSafe = feasibility.total.meets(minesLeft - seaCells + 1, minesLeft);
        if (seaCanHoldMine != seaCanBeSafe) result.seaForced = seaCanHoldMine ? 1 : 0;
    }

    // Forced cells need only the feasibility sets; the probabilities add the full weighing passes.
    if (withProbabilities) weighProbabilities(censuses, seaCells, minesLeft, result);
    return result;
}
