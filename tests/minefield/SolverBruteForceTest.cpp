// The solver against brute force. Thousands of random positions on boards up
// to 6 × 6 (fixed seed): some opened by clicks that flood blank regions as in
// play, some opened at random, a few with mines lying open. For each, every
// placement of the remaining mines among the closed cells that agrees with
// every number is listed; a cell is certain when it holds the same thing in
// all of them, and its mine probability is the share of them with a mine
// there. What the solver proves is also checked on every mirror image and
// rotation of each position: the order in which it meets the cells must not
// change what it finds.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "minefield/BoardGeometry.h"
#include "minefield/Solver.h"
#include "minefield/VisibleBoard.h"

namespace {

constexpr unsigned int SEED = 20240607U;
constexpr int POSITIONS = 2500;
constexpr int MAX_SIDE = 6;
// Positions with more placements to list than this are drawn again, to keep
// the listing quick in the sanitizer build.
constexpr double MAX_PLACEMENTS = 100000.0;
// Observed errors are about 2e−16; the solver's weights promise 1e−12.
constexpr double PROBABILITY_TOLERANCE = 1e-12;

using Knowledge = Solver::Knowledge;

struct Position {
    VisibleBoard view;
    std::vector<int> closed;
    std::vector<double> minesUnder;  // per closed cell: placements with a mine there
    double placements = 0.0;

    bool certainlySafe(std::size_t i) const { return minesUnder[i] == 0.0; }
    bool certainlyMine(std::size_t i) const { return minesUnder[i] == placements; }
};

double binomial(int n, int k) {
    if (k < 0 || k > n) return 0.0;
    double value = 1.0;
    for (int i = 1; i <= k; ++i) value = value * (n - k + i) / i;
    return value;
}

int countAround(const BoardGeometry& geometry, const std::vector<std::uint8_t>& mines, int cell) {
    int count = 0;
    for (const int neighbour : geometry.neighbours(cell)) count += mines[static_cast<std::size_t>(neighbour)];
    return count;
}

// Opens a cell as play does: a blank spreads to its neighbours.
void openLikePlay(const BoardGeometry& geometry, const std::vector<std::uint8_t>& mines, int cell,
                  std::vector<std::uint8_t>& open) {
    std::vector<int> pending{cell};
    while (!pending.empty()) {
        const int next = pending.back();
        pending.pop_back();
        if (open[static_cast<std::size_t>(next)] != 0) continue;
        open[static_cast<std::size_t>(next)] = 1;
        if (countAround(geometry, mines, next) != 0) continue;
        for (const int neighbour : geometry.neighbours(next)) pending.push_back(neighbour);
    }
}

// Lists every placement of the closed mines as a bit mask over the closed
// cells (Gosper's next-combination step) and keeps those that every number
// agrees with.
void listPlacements(const BoardGeometry& geometry, Position& position) {
    const int cellCount = geometry.cellCount();
    std::vector<int> bit(static_cast<std::size_t>(cellCount), -1);
    for (std::size_t i = 0; i < position.closed.size(); ++i)
        bit[static_cast<std::size_t>(position.closed[i])] = static_cast<int>(i);
    int closedMines = position.view.mineCount();
    std::vector<std::uint64_t> numberMasks;
    std::vector<int> numberMines;
    for (int cell = 0; cell < cellCount; ++cell) {
        closedMines -= position.view.at(cell) == VisibleBoard::OPEN_MINE ? 1 : 0;
        if (position.view.at(cell) < 0) continue;
        std::uint64_t mask = 0;
        int wanted = position.view.at(cell);
        for (const int neighbour : geometry.neighbours(cell)) {
            if (bit[static_cast<std::size_t>(neighbour)] >= 0)
                mask |= std::uint64_t{1} << bit[static_cast<std::size_t>(neighbour)];
            wanted -= position.view.at(neighbour) == VisibleBoard::OPEN_MINE ? 1 : 0;
        }
        numberMasks.push_back(mask);
        numberMines.push_back(wanted);
    }
    const auto closedCount = static_cast<int>(position.closed.size());
    position.minesUnder.assign(position.closed.size(), 0.0);
    auto consider = [&](std::uint64_t placement) {
        for (std::size_t n = 0; n < numberMasks.size(); ++n) {
            if (std::popcount(placement & numberMasks[n]) != numberMines[n]) return;
        }
        position.placements += 1.0;
        for (int i = 0; i < closedCount; ++i)
            position.minesUnder[static_cast<std::size_t>(i)] += static_cast<double>(placement >> i & 1U);
    };
    if (closedMines == 0) {
        consider(0);
        return;
    }
    const std::uint64_t end = std::uint64_t{1} << closedCount;
    for (std::uint64_t placement = (std::uint64_t{1} << closedMines) - 1; placement < end;) {
        consider(placement);
        const std::uint64_t lowest = placement & (~placement + 1);
        const std::uint64_t rippled = placement + lowest;
        placement = (((rippled ^ placement) >> 2) / lowest) | rippled;
    }
}

// Found in play: a cell that three numbers prove safe, missed by the safe
// cell search in this orientation only.
Position reportedPosition() {
    const char* const rows[] = {"#####", "#####", "#####", "###21", "###10"};
    constexpr int SIDE = 5;
    Position position{VisibleBoard(SIDE, SIDE, 7), {}, {}, 0.0};
    for (int cell = 0; cell < SIDE * SIDE; ++cell) {
        const char shown = rows[cell / SIDE][cell % SIDE];
        if (shown == '#') {
            position.closed.push_back(cell);
        } else {
            position.view.open(cell, shown - '0');
        }
    }
    listPlacements(BoardGeometry(SIDE, SIDE), position);
    return position;
}

std::vector<Position> drawPositions() {
    std::mt19937 random(SEED);
    auto below = [&](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
    std::vector<Position> positions{reportedPosition()};
    while (static_cast<int>(positions.size()) < POSITIONS) {
        const int rows = 1 + below(MAX_SIDE);
        const int columns = 1 + below(MAX_SIDE);
        const BoardGeometry geometry(rows, columns);
        const int cellCount = geometry.cellCount();
        const int mineCount = below(cellCount * 2 / 5 + 1);
        std::vector<std::uint8_t> mines(static_cast<std::size_t>(cellCount));
        for (int placed = 0; placed < mineCount;) {
            const int cell = below(cellCount);
            if (mines[static_cast<std::size_t>(cell)] == 0) {
                mines[static_cast<std::size_t>(cell)] = 1;
                ++placed;
            }
        }
        std::vector<std::uint8_t> open(static_cast<std::size_t>(cellCount));
        const bool played = below(2) == 0;
        const int openPercent = below(100);
        for (int cell = 0; cell < cellCount; ++cell) {
            if (below(100) >= openPercent / (played ? 4 : 1)) continue;
            if (mines[static_cast<std::size_t>(cell)] == 0) {
                if (played)
                    openLikePlay(geometry, mines, cell, open);
                else
                    open[static_cast<std::size_t>(cell)] = 1;
            } else if (below(8) == 0) {
                open[static_cast<std::size_t>(cell)] = 1;
            }
        }

        Position position{VisibleBoard(rows, columns, mineCount), {}, {}, 0.0};
        int closedMines = mineCount;
        for (int cell = 0; cell < cellCount; ++cell) {
            if (open[static_cast<std::size_t>(cell)] == 0) {
                position.closed.push_back(cell);
            } else if (mines[static_cast<std::size_t>(cell)] != 0) {
                position.view.showMine(cell);
                --closedMines;
            } else {
                position.view.open(cell, countAround(geometry, mines, cell));
            }
        }
        if (binomial(static_cast<int>(position.closed.size()), closedMines) > MAX_PLACEMENTS) continue;
        listPlacements(geometry, position);
        positions.push_back(std::move(position));
    }
    return positions;
}

// The ways to lay a board onto itself or onto its transpose: four
// rotations, each also mirrored.
constexpr std::size_t ORIENTATIONS = 8;
struct Orientation {
    bool transposed;
    bool rowsFlipped;
    bool columnsFlipped;
};

int orientedCell(const VisibleBoard& view, int cell, Orientation orientation) {
    int row = cell / view.columns();
    int column = cell % view.columns();
    if (orientation.rowsFlipped) row = view.rows() - 1 - row;
    if (orientation.columnsFlipped) column = view.columns() - 1 - column;
    return orientation.transposed ? column * view.rows() + row : row * view.columns() + column;
}

// The same position turned: the closed cells keep their order, so the
// placements listed for the original still apply.
Position oriented(const Position& position, Orientation orientation) {
    const VisibleBoard& view = position.view;
    Position turned{orientation.transposed ? VisibleBoard(view.columns(), view.rows(), view.mineCount())
                                           : VisibleBoard(view.rows(), view.columns(), view.mineCount()),
                    {},
                    position.minesUnder,
                    position.placements};
    for (int cell = 0; cell < view.cellCount(); ++cell) {
        const int target = orientedCell(view, cell, orientation);
        if (view.at(cell) == VisibleBoard::OPEN_MINE) turned.view.showMine(target);
        if (view.at(cell) >= 0) turned.view.open(target, view.at(cell));
    }
    for (const int cell : position.closed) turned.closed.push_back(orientedCell(view, cell, orientation));
    return turned;
}

std::vector<Position> everyOrientation(const std::vector<Position>& positions) {
    std::vector<Position> all;
    all.reserve(positions.size() * ORIENTATIONS);
    for (const Position& position : positions) {
        for (const bool transposed : {false, true}) {
            for (const bool rowsFlipped : {false, true}) {
                for (const bool columnsFlipped : {false, true}) {
                    all.push_back(oriented(position, {transposed, rowsFlipped, columnsFlipped}));
                }
            }
        }
    }
    return all;
}

class SolverBruteForce : public ::testing::Test {
protected:
    // Drawn and listed once for every test of the suite.
    static const std::vector<Position>& positions() {
        static const std::vector<Position> all = drawPositions();
        return all;
    }
    // Each position eight times in a row, as drawn first.
    static const std::vector<Position>& orientedPositions() {
        static const std::vector<Position> all = everyOrientation(positions());
        return all;
    }
    static std::string orientedLabel(std::size_t index) {
        return "position " + std::to_string(index / ORIENTATIONS) + " in orientation " +
               std::to_string(index % ORIENTATIONS);
    }

    // Every cell the solver calls safe or a mine is so in every placement.
    static void expectSound(const Position& position, const Solver& solver, const std::string& where) {
        for (std::size_t i = 0; i < position.closed.size(); ++i) {
            const Knowledge knowledge = solver.knowledge(position.closed[i]);
            EXPECT_FALSE(knowledge == Knowledge::SAFE && !position.certainlySafe(i))
                << where << ": cell " << position.closed[i] << " called safe";
            EXPECT_FALSE(knowledge == Knowledge::MINE && !position.certainlyMine(i))
                << where << ": cell " << position.closed[i] << " called a mine";
        }
    }

    // The solver knows every certain cell and no other.
    static void expectComplete(const Position& position, const Solver& solver, const std::string& where) {
        for (std::size_t i = 0; i < position.closed.size(); ++i) {
            const bool certain = position.certainlySafe(i) || position.certainlyMine(i);
            EXPECT_EQ(solver.knowledge(position.closed[i]) != Knowledge::UNKNOWN, certain)
                << where << ": cell " << position.closed[i];
        }
    }
};

TEST_F(SolverBruteForce, AnalysisFindsEveryCertainCellAndNothingElse) {
    std::set<Solver::Rule> rulesUsed;
    for (std::size_t p = 0; p < orientedPositions().size(); ++p) {
        const Position& position = orientedPositions()[p];
        Solver solver(position.view);
        const Solver::Analysis analysis = solver.analyse();
        ASSERT_TRUE(analysis.consistent) << orientedLabel(p);
        ASSERT_TRUE(analysis.exact) << orientedLabel(p);
        expectSound(position, solver, orientedLabel(p));
        expectComplete(position, solver, orientedLabel(p));
        for (const Solver::Deduction& deduction : solver.deductions()) rulesUsed.insert(deduction.rule);
    }
    // The positions reach every kind of deduction, so each was checked.
    EXPECT_EQ(rulesUsed.size(), 4U);
}

// The generator's path: asked until it has nothing more, the solver hands
// out every certain safe cell, only those, and each once; and it has proven
// every certain mine on the way.
TEST_F(SolverBruteForce, SafeCellSearchHandsOutEveryCertainSafeCellAndNothingElse) {
    int certainCells = 0;
    for (std::size_t p = 0; p < orientedPositions().size(); ++p) {
        const Position& position = orientedPositions()[p];
        Solver solver(position.view);
        std::set<int> handedOut;
        for (std::vector<int> safe = solver.findSafeCells(); !safe.empty(); safe = solver.findSafeCells()) {
            for (const int cell : safe) {
                const auto closed = std::find(position.closed.begin(), position.closed.end(), cell);
                ASSERT_NE(closed, position.closed.end());
                EXPECT_TRUE(position.certainlySafe(static_cast<std::size_t>(closed - position.closed.begin())))
                    << orientedLabel(p) << ": cell " << cell;
                EXPECT_TRUE(handedOut.insert(cell).second) << orientedLabel(p) << ": cell " << cell << " twice";
            }
        }
        expectComplete(position, solver, orientedLabel(p));
        for (std::size_t i = 0; i < position.closed.size(); ++i) {
            certainCells += position.certainlySafe(i) || position.certainlyMine(i) ? 1 : 0;
        }
    }
    EXPECT_GT(certainCells, POSITIONS);
}

TEST_F(SolverBruteForce, ProbabilitiesAreTheShareOfPlacementsWithAMine) {
    for (std::size_t p = 0; p < positions().size(); ++p) {
        const Position& position = positions()[p];
        Solver solver(position.view);
        const Solver::Analysis analysis = solver.analyse();
        for (std::size_t i = 0; i < position.closed.size(); ++i) {
            const double expected = position.minesUnder[i] / position.placements;
            EXPECT_NEAR(analysis.mineProbability[static_cast<std::size_t>(position.closed[i])], expected,
                        PROBABILITY_TOLERANCE)
                << "position " << p << ": cell " << position.closed[i];
        }
    }
}

struct CheaperSolver {
    const char* label;
    SolverLimits limits;
};

void PrintTo(const CheaperSolver& solver, std::ostream* out) { *out << solver.label; }

class SolverBruteForceLimited : public SolverBruteForce, public ::testing::WithParamInterface<CheaperSolver> {};

// Fewer rules or a starved search find less, never something false, and
// say when their probabilities are estimates.
TEST_P(SolverBruteForceLimited, CallsOnlyCertainCells) {
    int found = 0;
    int estimates = 0;
    for (std::size_t p = 0; p < positions().size(); ++p) {
        const Position& position = positions()[p];
        Solver solver(position.view, GetParam().limits);
        const Solver::Analysis analysis = solver.analyse();
        expectSound(position, solver, "position " + std::to_string(p));
        found += static_cast<int>(solver.deductions().size());
        estimates += analysis.exact ? 0 : 1;
    }
    EXPECT_GT(found, 0);
    EXPECT_GT(estimates, 0);
}

INSTANTIATE_TEST_SUITE_P(Limits, SolverBruteForceLimited,
                         ::testing::Values(CheaperSolver{"single numbers only", {false, false, 1}},
                                           CheaperSolver{"single numbers and pairs", {true, false, 1}},
                                           CheaperSolver{"a search of three nodes", {true, true, 3}}));

}  // namespace
