/*
 * Keeps what is known of each cell (unknown, proven safe, open, or mine) and proves more from the
 * opened numbers. Each open number carries two counts that reveal, showMine, learn and
 * closedCellChanged keep up to date: the mines it still needs and the unknown cells around it.
 * touch queues the numbers whose counts moved. findSafeCells and analyse run the same stages in
 * order of cost: single numbers, the board's mine count, number pairs, then, with enumeration
 * allowed, an exact probe of each frontier component and a weighing of all of them against the
 * mines left. A contradiction clears consistent_, which ends every loop.
 */
#include "minefield/Solver.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "minefield/MineCountCombiner.h"

namespace {

// The pair rule looks at numbers up to this many cells away: beyond, two
// numbers share no neighbour.
constexpr int PAIR_REACH = 2;

}  // namespace

// Every per-cell array starts zeroed and every cell unknown; unknownCount_ starts at the whole
// board and falls by one each time a cell is opened, shown or proven.
Solver::Solver(int rows, int columns, int mineCount, Limits limits)
    : geometry_(rows, columns),
      mineCount_(mineCount),
      limits_(limits),
      knowledge_(at(geometry_.cellCount()), Knowledge::UNKNOWN),
      minesAround_(at(geometry_.cellCount())),
      unknownAround_(at(geometry_.cellCount())),
      openAround_(at(geometry_.cellCount())),
      changed_(at(geometry_.cellCount())),
      inSingleQueue_(at(geometry_.cellCount())),
      inPairQueue_(at(geometry_.cellCount())),
      unknownCount_(geometry_.cellCount()) {}

Solver::Solver(const VisibleBoard& board, Limits limits)
    : Solver(board.rows(), board.columns(), board.mineCount(), limits) {
    // Shown mines go in before any number, so each reveal below counts them out of its number as
    // it opens.
    for (int cell = 0; cell < board.cellCount(); ++cell) {
        if (board.at(cell) == VisibleBoard::OPEN_MINE) showMine(cell);
    }
    // A non-negative value is an opened number; every other value is skipped here.
    for (int cell = 0; cell < board.cellCount(); ++cell) {
        if (board.at(cell) >= 0) reveal(cell, board.at(cell));
    }
}

// openAround_ counts the opened neighbours of a cell and is raised in reveal, so a frontier cell
// is an unknown one that some number sees.
bool Solver::isFrontier(int cell) const { return knowledge(cell) == Knowledge::UNKNOWN && openAround_[at(cell)] > 0; }

void Solver::reveal(int cell, int number) {
    assert((knowledge(cell) == Knowledge::UNKNOWN || knowledge(cell) == Knowledge::SAFE) &&
           "only a closed cell not known to be a mine can be revealed");
    // A SAFE cell already left unknownCount_ and its neighbours' unknownAround_ when it was
    // learned, so only an UNKNOWN cell is counted out here.
    if (knowledge(cell) == Knowledge::UNKNOWN) {
        --unknownCount_;
        for (const int neighbour : geometry_.neighbours(cell)) {
            if (knowledge(neighbour) != Knowledge::OPEN) continue;
            --unknownAround_[at(neighbour)];
            touch(neighbour);
        }
    }
    knowledge_[at(cell)] = Knowledge::OPEN;
    int mines = 0;
    int unknown = 0;
    for (const int neighbour : geometry_.neighbours(cell)) {
        mines += knowledge(neighbour) == Knowledge::MINE ? 1 : 0;
        unknown += knowledge(neighbour) == Knowledge::UNKNOWN ? 1 : 0;
        // Every neighbour's openAround_ rises, open ones included; only unknown cells read it,
        // through isFrontier.
        ++openAround_[at(neighbour)];
    }
    // minesAround_ is what the number still needs among its unknown cells: a 3 beside one proven
    // mine starts at 2. SAFE neighbours count as neither mine nor unknown.
    minesAround_[at(cell)] = number - mines;
    unknownAround_[at(cell)] = unknown;
    // The new number is queued so the rules look at it on the next pass.
    touch(cell);
}

// Counts a mine the board shows, as learn does for a proven one, but records no deduction.
void Solver::showMine(int cell) {
    assert(knowledge(cell) == Knowledge::UNKNOWN && "a mine can only lie under an unknown cell");
    knowledge_[at(cell)] = Knowledge::MINE;
    --unknownCount_;
    ++knownMines_;
    for (const int neighbour : geometry_.neighbours(cell)) {
        if (knowledge(neighbour) != Knowledge::OPEN) continue;
        --unknownAround_[at(neighbour)];
        --minesAround_[at(neighbour)];
        touch(neighbour);
    }
}

// A mine moved under an unknown cell by the generator: knowledge and unknownCount_ stay as they
// are, and only the open numbers around the cell change by one and are queued again, changed_
// included, so the probe re-checks their component.
void Solver::closedCellChanged(int cell, bool nowMine) {
    assert(knowledge(cell) == Knowledge::UNKNOWN && "only an unknown cell can change under the solver");
    for (const int neighbour : geometry_.neighbours(cell)) {
        if (knowledge(neighbour) != Knowledge::OPEN) continue;
        minesAround_[at(neighbour)] += nowMine ? 1 : -1;
        touch(neighbour);
    }
}

// Every proof goes through here: a safe cell waits in pendingSafe_ for the caller to reveal it, a
// mine lowers what its open neighbours still need, and deductions_ keeps the rule and the one or
// two numbers behind it.
void Solver::learn(int cell, bool mine, Rule rule, int firstNumber, int secondNumber) {
    assert(knowledge(cell) == Knowledge::UNKNOWN && "a cell is proven once");
    knowledge_[at(cell)] = mine ? Knowledge::MINE : Knowledge::SAFE;
    --unknownCount_;
    if (mine) {
        ++knownMines_;
    } else {
        pendingSafe_.push_back(cell);
    }
    for (const int neighbour : geometry_.neighbours(cell)) {
        if (knowledge(neighbour) != Knowledge::OPEN) continue;
        --unknownAround_[at(neighbour)];
        if (mine) --minesAround_[at(neighbour)];
        touch(neighbour);
    }
    deductions_.push_back({cell, mine, rule, firstNumber, secondNumber});
}

// The in-queue flags keep each number in each queue at most once; changed_ is cleared only by
// probeFrontier.
void Solver::touch(int number) {
    changed_[at(number)] = 1;
    if (inSingleQueue_[at(number)] == 0) {
        inSingleQueue_[at(number)] = 1;
        singleQueue_.push_back(number);
    }
    if (inPairQueue_[at(number)] == 0) {
        inPairQueue_[at(number)] = 1;
        pairQueue_.push_back(number);
    }
}

// ---------------------------------------------------------------- the rules

bool Solver::runRules(bool stopAtSafe) {
    bool progress = false;
    while (consistent_) {
        // Single numbers are cheap, so their queue is emptied before anything else runs.
        while (!singleQueue_.empty() && consistent_) {
            const int number = singleQueue_.back();
            singleQueue_.pop_back();
            inSingleQueue_[at(number)] = 0;
            // applySingle comes first in the expression so it runs even once progress is already
            // true.
            progress = applySingle(number) || progress;
        }
        // Progress from the board's count sends the loop back to the singles it has just queued.
        if (applyMineCount()) {
            progress = true;
            continue;
        }
        // With stopAtSafe the caller gets a safe cell before any pair work is spent.
        if (stopAtSafe && !pendingSafe_.empty()) break;
        // Only one pair number is taken per pass, so the singles its learning queues run before
        // the next pair.
        if (!limits_.pairs || pairQueue_.empty()) break;
        const int number = pairQueue_.back();
        pairQueue_.pop_back();
        inPairQueue_[at(number)] = 0;
        progress = applyPair(number) || progress;
    }
    return progress;
}

bool Solver::applySingle(int number) {
    if (knowledge(number) != Knowledge::OPEN) return false;
    const int unknown = unknownAround_[at(number)];
    const int mines = minesAround_[at(number)];
    // Needing fewer than zero mines, or more than there are unknown cells, fits no board;
    // consistent_ is cleared and every loop stops.
    if (mines < 0 || mines > unknown) {
        consistent_ = false;
        return false;
    }
    // Decides only when no mine is left to place (all unknown neighbours safe) or as many as
    // unknown cells (all mines): 2 needed with 2 unknown marks both.
    if (unknown == 0 || (mines != 0 && mines != unknown)) return false;
    for (const int neighbour : geometry_.neighbours(number)) {
        if (knowledge(neighbour) == Knowledge::UNKNOWN) learn(neighbour, mines != 0, Rule::SINGLE_NUMBER, number);
    }
    return true;
}

// Two numbers A and B with unknown sets that overlap: the overlap holds
// between `lowest` and `highest` mines, so A's own part holds
// mines(A) − highest to mines(A) − lowest, which may leave it no choice.
bool Solver::applyPair(int number) {
    if (knowledge(number) != Knowledge::OPEN || unknownAround_[at(number)] == 0) return false;
    const int row = geometry_.rowOf(number);
    const int column = geometry_.columnOf(number);
    for (int dr = -PAIR_REACH; dr <= PAIR_REACH; ++dr) {
        for (int dc = -PAIR_REACH; dc <= PAIR_REACH; ++dc) {
            if ((dr == 0 && dc == 0) || !geometry_.contains(row + dr, column + dc)) continue;
            const int other = geometry_.cellAt(row + dr, column + dc);
            if (knowledge(other) != Knowledge::OPEN || unknownAround_[at(other)] == 0) continue;
            int shared = 0;
            for (const int neighbour : geometry_.neighbours(number)) {
                // shared counts the unknown cells around number that other touches as well.
                shared += knowledge(neighbour) == Knowledge::UNKNOWN && geometry_.touching(neighbour, other) ? 1 : 0;
            }
            if (shared == 0) continue;
            const int onlyHere = unknownAround_[at(number)] - shared;
            const int onlyThere = unknownAround_[at(other)] - shared;
            const int mines = minesAround_[at(number)];
            const int otherMines = minesAround_[at(other)];
            // Example: A needs 2 among 3 unknown cells, 2 of them shared; B needs 1 with no cell
            // of its own. lowest = max(0, 2−1, 1−0) = 1, highest = min(2, 2, 1) = 1, so A's own
            // cell holds 2−1 = 1 mine and is marked.
            const int lowest = std::max({0, mines - onlyHere, otherMines - onlyThere});
            const int highest = std::min({shared, mines, otherMines});
            // No mine count in the overlap can satisfy both numbers.
            if (lowest > highest) {
                consistent_ = false;
                return false;
            }
            const bool here = applyPairSide(number, other, onlyHere, mines - highest, mines - lowest);
            const bool there = applyPairSide(other, number, onlyThere, otherMines - highest, otherMines - lowest);
            // Stops at the first pair that teaches something, since learning changed the counts
            // being read; the numbers around the learned cells are queued again.
            if (here || there) return true;
        }
    }
    return false;
}

// The cells around `number` that `other` does not see hold between `fewest`
// and `most` mines.
bool Solver::applyPairSide(int number, int other, int onlyHere, int fewest, int most) {
    // Decides when the part must be empty (most is 0) or full (fewest equals its size); any wider
    // range leaves it open. fewest never exceeds most, because lowest never exceeds highest here.
    if (onlyHere == 0 || (most != 0 && fewest != onlyHere)) return false;
    const bool mine = most != 0;
    for (const int neighbour : geometry_.neighbours(number)) {
        if (knowledge(neighbour) == Knowledge::UNKNOWN && !geometry_.touching(neighbour, other)) {
            learn(neighbour, mine, Rule::NUMBER_PAIR, number, other);
        }
    }
    return true;
}

// The whole board as one number: all mines found, or every unknown cell a mine.
bool Solver::applyMineCount() {
    // More mines left than unknown cells, or fewer than none, fits no board.
    if (minesLeft() < 0 || minesLeft() > unknownCount_) {
        consistent_ = false;
        return false;
    }
    // Decides only when no mine is left (every unknown cell safe) or the mines left equal the
    // unknown cells (every one a mine).
    if (unknownCount_ == 0 || (minesLeft() != 0 && minesLeft() != unknownCount_)) return false;
    const bool mine = minesLeft() != 0;
    for (int cell = 0; cell < geometry_.cellCount(); ++cell) {
        if (knowledge(cell) == Knowledge::UNKNOWN) learn(cell, mine, Rule::MINE_COUNT);
    }
    return true;
}

// ---------------------------------------------------------- the frontier

// Unknown cells joined through the numbers they share.
std::vector<Solver::Component> Solver::collectComponents() const {
    // Breadth-first from one frontier cell, alternating unknown cells and the open numbers around
    // them; one seen array marks both, since a cell is either. Every cell added is beside an open
    // number, so a component holds frontier cells only.
    std::vector<Component> components;
    std::vector<std::uint8_t> seen(at(geometry_.cellCount()));
    for (int start = 0; start < geometry_.cellCount(); ++start) {
        if (seen[at(start)] != 0 || !isFrontier(start)) continue;
        Component component;
        component.cells.push_back(start);
        seen[at(start)] = 1;
        for (std::size_t next = 0; next < component.cells.size(); ++next) {
            for (const int number : geometry_.neighbours(component.cells[next])) {
                if (knowledge(number) != Knowledge::OPEN || seen[at(number)] != 0) continue;
                seen[at(number)] = 1;
                component.numbers.push_back(number);
                for (const int cell : geometry_.neighbours(number)) {
                    if (knowledge(cell) == Knowledge::UNKNOWN && seen[at(cell)] == 0) {
                        seen[at(cell)] = 1;
                        component.cells.push_back(cell);
                    }
                }
            }
        }
        components.push_back(std::move(component));
    }
    return components;
}

FrontierComponent Solver::toProblem(const Component& component, std::vector<int>& localIndex) const {
    // localIndex maps board cells to positions in component.cells; it is written for this
    // component's cells before any of them is read, so one buffer serves every component.
    for (std::size_t i = 0; i < component.cells.size(); ++i) localIndex[at(component.cells[i])] = static_cast<int>(i);
    std::vector<FrontierComponent::Constraint> constraints;
    constraints.reserve(component.numbers.size());
    for (const int number : component.numbers) {
        FrontierComponent::Constraint constraint;
        // Each constraint uses the mines the number still needs, so proven mines are already taken
        // out.
        constraint.mines = minesAround_[at(number)];
        for (const int cell : geometry_.neighbours(number)) {
            if (knowledge(cell) == Knowledge::UNKNOWN) constraint.cells.push_back(localIndex[at(cell)]);
        }
        constraints.push_back(std::move(constraint));
    }
    return {static_cast<int>(component.cells.size()), std::move(constraints)};
}

// Components none of whose numbers changed since their last probe are
// skipped: the same problem has the same answer.
bool Solver::probeFrontier() {
    bool progress = false;
    std::vector<int> localIndex(at(geometry_.cellCount()));
    for (const Component& component : collectComponents()) {
        const bool changed = std::any_of(component.numbers.begin(), component.numbers.end(),
                                         [this](int number) { return changed_[at(number)] != 0; });
        if (!changed) continue;
        // Cleared before the probe, so only a later touch brings this component back.
        for (const int number : component.numbers) changed_[at(number)] = 0;
        FrontierComponent problem = toProblem(component, localIndex);
        const FrontierComponent::Probe probe = problem.probe(limits_.nodeBudget);
        if (!probe.consistent) {
            consistent_ = false;
            return false;
        }
        for (std::size_t i = 0; i < component.cells.size(); ++i) {
            // A forced value of 1 proves a mine; any other decided value proves the cell safe.
            if (probe.forced[i] != FrontierComponent::UNDECIDED) {
                learn(component.cells[i], probe.forced[i] == 1, Rule::FRONTIER);
                progress = true;
            }
        }
    }
    return progress;
}

// The count can only bind when the frontier could hold more mines than are
// left, or the sea could not hold all of them.
bool Solver::mineCountCouldDecide() const {
    int frontier = 0;
    for (int cell = 0; cell < geometry_.cellCount(); ++cell) frontier += isFrontier(cell) ? 1 : 0;
    // Example: 3 mines left, 5 frontier cells and 10 unknown: 5 > 3, so the weighing runs; with 2
    // frontier cells and 8 unknown it would not.
    return frontier > minesLeft() || unknownCount_ - frontier < minesLeft();
}

// A component whose census runs out of budget joins the sea: forgetting its
// numbers only widens what is possible, so what is still certain stays true,
// and its cells share the sea's estimate.
bool Solver::weighFrontier(Analysis* analysis) {
    std::vector<int> localIndex(at(geometry_.cellCount()));
    std::vector<Component> counted;
    std::vector<FrontierComponent::Census> censuses;
    bool exact = true;
    for (Component& component : collectComponents()) {
        FrontierComponent problem = toProblem(component, localIndex);
        FrontierComponent::Census census = problem.census(minesLeft(), limits_.nodeBudget);
        // Its cells fall into the sea below, and the weighing is marked inexact.
        if (!census.complete) {
            exact = false;
            continue;
        }
        censuses.push_back(std::move(census));
        counted.push_back(std::move(component));
    }
    std::vector<int> sea;
    std::vector<std::uint8_t> inComponent(at(geometry_.cellCount()));
    for (const Component& component : counted) {
        for (const int cell : component.cells) inComponent[at(cell)] = 1;
    }
    for (int cell = 0; cell < geometry_.cellCount(); ++cell) {
        // The sea is every unknown cell outside a counted component: cells no number sees and
        // those of components whose census stopped.
        if (knowledge(cell) == Knowledge::UNKNOWN && inComponent[at(cell)] == 0) sea.push_back(cell);
    }

    const MineCountCombiner::Result result =
        MineCountCombiner::combine(censuses, static_cast<int>(sea.size()), minesLeft(), analysis != nullptr);
    if (!result.consistent) {
        consistent_ = false;
        return false;
    }
    bool progress = false;
    for (std::size_t c = 0; c < counted.size(); ++c) {
        const FrontierComponent::Census& census = censuses[c];
        for (std::size_t i = 0; i < counted[c].cells.size(); ++i) {
            const std::int8_t forced = result.forced[c][i];
            if (forced == FrontierComponent::UNDECIDED) continue;
            // Forced by its own numbers, or only once the count is known (a
            // census capped by the mines left has already used the count).
            bool alone = census.cap == census.cellCount;
            // alone stays true only if, for each mine total k the census counted, this cell holds
            // a mine in every assignment (when forced a mine) or in none (when forced safe), so
            // its numbers prove it whatever the count.
            for (int k = 0; k <= census.cap; ++k) {
                const std::uint64_t mines = census.cellMinesAt(static_cast<int>(i), k);
                alone = alone && mines == (forced == 1 ? census.assignments[at(k)] : 0);
            }
            learn(counted[c].cells[i], forced == 1, alone ? Rule::FRONTIER : Rule::MINE_COUNT);
            progress = true;
        }
    }
    if (result.seaForced != FrontierComponent::UNDECIDED) {
        // The whole sea is decided at once by the count alone.
        for (const int cell : sea) learn(cell, result.seaForced == 1, Rule::MINE_COUNT);
        progress = true;
    }
    // Probabilities are written only on a pass that learns nothing, since any learning would
    // change them; analyse then weighs again.
    if (progress || analysis == nullptr) return progress;

    analysis->exact = exact;
    for (const int cell : sea) analysis->mineProbability[at(cell)] = result.seaMineProbability;
    for (std::size_t c = 0; c < counted.size(); ++c) {
        for (std::size_t i = 0; i < counted[c].cells.size(); ++i) {
            analysis->mineProbability[at(counted[c].cells[i])] = result.mineProbability[c][i];
        }
    }
    return false;
}

// Without enumeration, only the mine count spread evenly over the unknown cells.
void Solver::fillEstimates(Analysis& analysis) const {
    analysis.exact = false;
    // Example: 10 mines left over 40 unknown cells gives each 0.25; with no unknown cells the
    // share is 0.
    const double share = unknownCount_ > 0 ? static_cast<double>(minesLeft()) / unknownCount_ : 0.0;
    for (int cell = 0; cell < geometry_.cellCount(); ++cell) {
        if (knowledge(cell) == Knowledge::UNKNOWN) analysis.mineProbability[at(cell)] = share;
    }
}

// ---------------------------------------------------------- the two uses

std::vector<int> Solver::findSafeCells() {
    // Each stage runs only when the cheaper ones stall, and any progress goes back to the rules.
    // The loop ends once a safe cell waits, a contradiction appears, or no stage learns anything;
    // mines learned on the way are not returned.
    while (consistent_ && pendingSafe_.empty()) {
        if (runRules(true)) continue;
        if (!limits_.enumeration || unknownCount_ == 0) break;
        if (probeFrontier()) continue;
        if (mineCountCouldDecide() && weighFrontier(nullptr)) continue;
        break;
    }
    // A contradiction returns no cells at all, even safe ones already learned.
    if (!consistent_) return {};
    // The queue is handed over and emptied, so each safe cell is returned once.
    return std::exchange(pendingSafe_, {});
}

Solver::Analysis Solver::analyse() {
    Analysis analysis;
    analysis.mineProbability.assign(at(geometry_.cellCount()), 0.0);
    // The weighing that learns nothing more leaves its probabilities.
    bool weighed = false;
    // Unlike findSafeCells it does not stop at safe cells: it runs until the board is settled or a
    // weighing learns nothing.
    while (consistent_ && !weighed) {
        if (runRules(false)) continue;
        if (!limits_.enumeration || unknownCount_ == 0) break;
        if (probeFrontier()) continue;
        weighed = !weighFrontier(&analysis);
    }
    analysis.consistent = consistent_;
    if (!consistent_) return analysis;
    // With enumeration off, or the loop ending before a weighing, every unknown cell gets the even
    // share instead.
    if (!weighed && unknownCount_ > 0) fillEstimates(analysis);
    for (int cell = 0; cell < geometry_.cellCount(); ++cell) {
        // Proven mines read 1; open and proven-safe cells keep the 0 they were given.
        if (knowledge(cell) == Knowledge::MINE) analysis.mineProbability[at(cell)] = 1.0;
    }
    return analysis;
}
