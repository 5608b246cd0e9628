/*
 * Runs both searches over one set of working arrays. orderFrom fixes the visiting order and
 * clearAssignment resets the counters. descend then tries 0 and then 1 for each cell in turn,
 * checks each value with fits against every number that holds the cell, and undoes it with
 * unassign on the way back. probe and census set the pins, the mine cap and the budget before each
 * descent, so a component serves only one search at a time.
 */
#include "minefield/FrontierComponent.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

FrontierComponent::FrontierComponent(int cellCount, std::vector<Constraint> constraints)
    : cellCount_(cellCount),
      constraints_(std::move(constraints)),
      cellConstraints_(at(cellCount)),
      ordered_(at(cellCount)),
      value_(at(cellCount), UNDECIDED),
      pinned_(at(cellCount), UNDECIDED),
      placed_(constraints_.size()),
      unset_(constraints_.size()) {
    for (std::size_t c = 0; c < constraints_.size(); ++c) {
        // cellConstraints_ is the reverse index, listing for each cell the numbers that include
        // it, so fits, assign and unassign touch only those.
        for (const int cell : constraints_[c].cells) cellConstraints_[at(cell)].push_back(static_cast<int>(c));
    }
    order_.reserve(at(cellCount));
}

// Breadth-first over the numbers: a cell's numbers bring in all their cells
// at once, so each number is closed soon after its first cell is set.
void FrontierComponent::orderFrom(int start) {
    order_.clear();
    std::fill(ordered_.begin(), ordered_.end(), std::uint8_t{0});
    order_.push_back(start);
    ordered_[at(start)] = 1;
    for (std::size_t next = 0; next < order_.size(); ++next) {
        for (const int c : cellConstraints_[at(order_[next])]) {
            for (const int cell : constraints_[at(c)].cells) {
                if (ordered_[at(cell)] == 0) {
                    ordered_[at(cell)] = 1;
                    order_.push_back(cell);
                }
            }
        }
    }
    // A cell no number reaches from the start (never the case for a real
    // component) still gets its turn.
    for (int cell = 0; cell < cellCount_; ++cell) {
        if (ordered_[at(cell)] == 0) order_.push_back(cell);
    }
}

void FrontierComponent::clearAssignment() {
    std::fill(value_.begin(), value_.end(), UNDECIDED);
    for (std::size_t c = 0; c < constraints_.size(); ++c) {
        placed_[c] = 0;
        // unset_ starts at each number's cell count and placed_ at zero; assign and unassign keep
        // both in step with value_.
        unset_[c] = static_cast<int>(constraints_[c].cells.size());
    }
    minesPlaced_ = 0;
    nodes_ = 0;
    outOfBudget_ = false;
}

bool FrontierComponent::fits(int cell, int value) const {
    const std::int8_t pin = pinned_[at(cell)];
    if (pin != UNDECIDED && pin != value) return false;
    // maxMines_ caps the component's total; probe sets it to INT_MAX, so only census limits it.
    if (value == 1 && minesPlaced_ >= maxMines_) return false;
    for (const int c : cellConstraints_[at(cell)]) {
        const int wanted = constraints_[at(c)].mines;
        // A mine fails when the number would pass its count; safe fails when the remaining cells
        // could no longer reach it. Example: a 2 with one mine placed and one cell unset: a mine
        // makes 2, so it fits; safe leaves at most 1 + 1 − 1 = 1 < 2, so it is rejected.
        if (value == 1 ? placed_[at(c)] + 1 > wanted : placed_[at(c)] + unset_[at(c)] - 1 < wanted) return false;
    }
    return true;
}

void FrontierComponent::assign(int cell, int value) {
    // value_ holds 0 or 1 while a cell is set, and unassign reads it back to undo exactly what was
    // added.
    value_[at(cell)] = static_cast<std::int8_t>(value);
    minesPlaced_ += value;
    for (const int c : cellConstraints_[at(cell)]) {
        --unset_[at(c)];
        placed_[at(c)] += value;
    }
}

void FrontierComponent::unassign(int cell) {
    const int value = value_[at(cell)];
    value_[at(cell)] = UNDECIDED;
    minesPlaced_ -= value;
    for (const int c : cellConstraints_[at(cell)]) {
        ++unset_[at(c)];
        placed_[at(c)] -= value;
    }
}

template <typename Leaf>
bool FrontierComponent::descend(std::size_t depth, Leaf& leaf) {
    // A full assignment is reached, and the leaf decides whether to go on: probe's record stops at
    // the first one, census's count never stops.
    if (depth == order_.size()) return leaf();
    // nodes_ counts the inner nodes of one descent; past budget_ the whole search unwinds with
    // outOfBudget_ set.
    if (++nodes_ > budget_) {
        outOfBudget_ = true;
        return false;
    }
    const int cell = order_[depth];
    for (int value = 0; value <= 1; ++value) {
        if (!fits(cell, value)) continue;
        assign(cell, value);
        const bool goOn = descend(depth + 1, leaf);
        // The undo runs before either return, so every counter is back where it started when
        // descend ends.
        unassign(cell);
        if (!goOn) return false;
    }
    return true;
}

FrontierComponent::Probe FrontierComponent::probe(long nodeBudget) {
    Probe result;
    result.forced.assign(at(cellCount_), UNDECIDED);
    // Over every assignment found, seenSafe and seenMine gather the values each cell has shown; a
    // cell seen both ways cannot be forced and needs no search.
    std::vector<std::uint8_t> seenSafe(at(cellCount_));
    std::vector<std::uint8_t> seenMine(at(cellCount_));
    std::fill(pinned_.begin(), pinned_.end(), UNDECIDED);
    maxMines_ = INT_MAX;
    // budgetLeft is drawn down by every search below, so nodeBudget bounds the whole probe rather
    // than each search.
    long budgetLeft = nodeBudget;

    bool found = false;
    auto record = [&] {
        found = true;
        // record notes the values of the one assignment found and returns false to end that search
        // at once.
        for (int cell = 0; cell < cellCount_; ++cell) (value_[at(cell)] == 1 ? seenMine : seenSafe)[at(cell)] = 1;
        return false;
    };
    auto searchFrom = [&](int cell) {
        // Each search reorders from the cell it is about, so the pinned cell is set first and a
        // contradiction shows near the top of the tree.
        orderFrom(cell);
        clearAssignment();
        budget_ = budgetLeft;
        found = false;
        descend(0, record);
        budgetLeft -= nodes_;
        return found;
    };
    // A first assignment with nothing pinned shows every cell one value;
    // none at all means the numbers contradict each other.
    if (cellCount_ > 0 && !searchFrom(0)) {
        // Out of budget before any assignment: complete stays false and every cell stays
        // UNDECIDED.
        if (outOfBudget_) return result;
        result.consistent = false;
        result.complete = true;
        return result;
    }
    // Then every cell, the first one included, is asked for the value it
    // has not shown yet.
    for (int cell = 0; cell < cellCount_; ++cell) {
        if (seenSafe[at(cell)] != 0 && seenMine[at(cell)] != 0) continue;
        // After the first search each cell has been seen at least one way, so wanted is the value
        // still unseen.
        const std::int8_t wanted = seenSafe[at(cell)] != 0 ? 1 : 0;
        pinned_[at(cell)] = wanted;
        // A success also records its assignment, so later cells it shows both ways are skipped.
        const bool otherValue = searchFrom(cell);
        pinned_[at(cell)] = UNDECIDED;
        if (otherValue) continue;
        // Out of budget: the cells forced so far stay in the result, the rest stay UNDECIDED, and
        // complete stays false.
        if (outOfBudget_) return result;
        // The other value is impossible: the cell is forced, and pinning it
        // prunes the searches still to come.
        const auto forcedValue = static_cast<std::int8_t>(1 - wanted);
        pinned_[at(cell)] = forcedValue;
        result.forced[at(cell)] = forcedValue;
    }
    result.complete = true;
    return result;
}

FrontierComponent::Census FrontierComponent::census(int maxMines, long nodeBudget) {
    Census result;
    result.cellCount = cellCount_;
    // The component cannot hold more mines than it has cells, so its counts fit in cap + 1 slots;
    // a negative maxMines gives cap 0.
    result.cap = std::clamp(maxMines, 0, cellCount_);
    const std::size_t width = at(result.cap + 1);
    result.assignments.assign(width, 0);
    // cellMines is a flat table with a row per cell and a column per mine count k.
    result.cellMines.assign(at(cellCount_) * width, 0);
    std::fill(pinned_.begin(), pinned_.end(), UNDECIDED);
    maxMines_ = result.cap;

    // Start from the smallest number: it has the fewest ways to be met.
    std::size_t smallest = 0;
    for (std::size_t c = 1; c < constraints_.size(); ++c) {
        if (constraints_[c].cells.size() < constraints_[smallest].cells.size()) smallest = c;
    }
    // With no numbers the order starts at cell 0; otherwise it starts at the first cell of the
    // smallest number.
    orderFrom(constraints_.empty() ? 0 : constraints_[smallest].cells.front());
    clearAssignment();
    budget_ = nodeBudget;
    auto count = [&] {
        // minesPlaced_ is this assignment's mine count, at most cap because fits enforces
        // maxMines_.
        const auto k = at(minesPlaced_);
        ++result.assignments[k];
        for (int cell = 0; cell < cellCount_; ++cell) {
            if (value_[at(cell)] == 1) ++result.cellMines[at(cell) * width + k];
        }
        // Returning true keeps descend going, so every assignment is counted.
        return true;
    };
    descend(0, count);
    // After the budget runs out the counts are partial; complete tells the caller so.
    result.complete = !outOfBudget_;
    return result;
}
