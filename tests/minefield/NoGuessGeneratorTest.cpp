// The no-guess generator: every board it hands out holds the mines asked for,
// none around the click, and opens whole from the click by deduction alone;
// it repeats for a seed, stops honestly when its time is up, spreads its
// mines over the whole board and clumps them no more than a fair board does.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <stop_token>
#include <vector>

#include "minefield/BoardGeometry.h"
#include "minefield/NoGuessGenerator.h"
#include "minefield/Solver.h"

namespace {

using Knowledge = Solver::Knowledge;

struct BoardCase {
    const char* label;
    int rows;
    int columns;
    int mines;
    int startRow;
    int startColumn;
    int expectedMines;
};

void PrintTo(const BoardCase& setup, std::ostream* out) { *out << setup.label; }

int countAround(const BoardGeometry& geometry, const std::vector<std::uint8_t>& mines, int cell) {
    int count = 0;
    for (const int neighbour : geometry.neighbours(cell)) count += mines[static_cast<std::size_t>(neighbour)];
    return count;
}

// A fresh solver plays the board from the click: every cell it proves must
// be what the board holds, and it must open every safe cell.
void expectOpensWithoutGuess(const BoardCase& setup, const std::vector<std::uint8_t>& mines, int placed) {
    const BoardGeometry geometry(setup.rows, setup.columns);
    Solver solver(setup.rows, setup.columns, placed);
    solver.reveal(geometry.cellAt(setup.startRow, setup.startColumn),
                  countAround(geometry, mines, geometry.cellAt(setup.startRow, setup.startColumn)));
    for (std::vector<int> safe = solver.findSafeCells(); !safe.empty(); safe = solver.findSafeCells()) {
        for (const int cell : safe) {
            ASSERT_EQ(mines[static_cast<std::size_t>(cell)], 0) << "cell " << cell << " proven safe holds a mine";
            solver.reveal(cell, countAround(geometry, mines, cell));
        }
    }
    for (int cell = 0; cell < geometry.cellCount(); ++cell) {
        const Knowledge expected = mines[static_cast<std::size_t>(cell)] != 0 ? Knowledge::MINE : Knowledge::OPEN;
        EXPECT_EQ(solver.knowledge(cell), expected) << "cell " << cell;
    }
}

bool opensFromClick(const BoardGeometry& geometry, const std::vector<std::uint8_t>& mines, int mineCount, int start) {
    Solver solver(geometry.rows(), geometry.columns(), mineCount);
    solver.reveal(start, countAround(geometry, mines, start));
    for (std::vector<int> safe = solver.findSafeCells(); !safe.empty(); safe = solver.findSafeCells()) {
        for (const int cell : safe) solver.reveal(cell, countAround(geometry, mines, cell));
    }
    return solver.unknownCount() == 0;
}

double minedNeighboursPerMine(const BoardGeometry& geometry, const std::vector<std::uint8_t>& mines, int mineCount) {
    int touching = 0;
    for (int cell = 0; cell < geometry.cellCount(); ++cell) {
        if (mines[static_cast<std::size_t>(cell)] != 0) touching += countAround(geometry, mines, cell);
    }
    return static_cast<double>(touching) / mineCount;
}

// A board drawn uniformly away from the click, drawn again until the solver
// opens it whole: what a fair no-guess board is.
std::vector<std::uint8_t> fairBoard(const BoardGeometry& geometry, int mineCount, int start, std::mt19937& random) {
    std::vector<int> away;
    for (int cell = 0; cell < geometry.cellCount(); ++cell) {
        if (!geometry.touching(cell, start)) away.push_back(cell);
    }
    for (;;) {
        std::shuffle(away.begin(), away.end(), random);
        std::vector<std::uint8_t> mines(static_cast<std::size_t>(geometry.cellCount()));
        for (int i = 0; i < mineCount; ++i) mines[static_cast<std::size_t>(away[static_cast<std::size_t>(i)])] = 1;
        if (opensFromClick(geometry, mines, mineCount, start)) return mines;
    }
}

class NoGuessBoard : public ::testing::TestWithParam<BoardCase> {};

TEST_P(NoGuessBoard, HoldsTheMinesAwayFromTheClickAndOpensWithoutAGuess) {
    const BoardCase& setup = GetParam();
    const BoardGeometry geometry(setup.rows, setup.columns);
    const int start = geometry.cellAt(setup.startRow, setup.startColumn);
    for (unsigned int seed = 1; seed <= 3; ++seed) {
        std::mt19937 random(seed);
        NoGuessGenerator generator(setup.rows, setup.columns, setup.mines, setup.startRow, setup.startColumn);
        const NoGuessGenerator::Result result = generator.generate(random, {});

        ASSERT_TRUE(result.noGuess) << "seed " << seed;
        ASSERT_EQ(result.mines.size(), static_cast<std::size_t>(geometry.cellCount()));
        int placed = 0;
        for (int cell = 0; cell < geometry.cellCount(); ++cell) {
            placed += result.mines[static_cast<std::size_t>(cell)];
            if (geometry.touching(cell, start)) {
                EXPECT_EQ(result.mines[static_cast<std::size_t>(cell)], 0) << "cell " << cell << " next to the click";
            }
        }
        EXPECT_EQ(placed, setup.expectedMines);
        EXPECT_EQ(generator.minesPlaced(), setup.expectedMines);
        expectOpensWithoutGuess(setup, result.mines, placed);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, NoGuessBoard,
                         ::testing::Values(BoardCase{"16 × 30 with 99 mines", 16, 30, 99, 8, 15, 99},
                                           BoardCase{"20 × 20 at 24 % from a corner", 20, 20, 96, 19, 0, 96},
                                           BoardCase{"30 × 30 with 240 mines from an edge", 30, 30, 240, 0, 11, 240},
                                           BoardCase{"40 × 40 at 36 %, the densest preset", 40, 40, 576, 20, 20, 576},
                                           BoardCase{"6 × 6 with 1 mine", 6, 6, 1, 2, 3, 1},
                                           BoardCase{"a single row", 1, 12, 3, 0, 0, 3},
                                           BoardCase{"4 × 4 asking for more mines than fit", 4, 4, 15, 1, 1, 7},
                                           BoardCase{"3 × 3: no cell outside the click's block", 3, 3, 2, 1, 1, 0},
                                           BoardCase{"no mines asked for", 5, 7, 0, 4, 6, 0}));

// With this seed a move changes a number that an earlier deduction rested
// on: the board the moves leave opens for the solver that made them, but not
// from the click; only the replay catches it.
TEST(NoGuessGenerator, ABoardIsHandedOutOnlyOnceItOpensFromTheClick) {
    const BoardCase setup{"6 × 6 with 8 mines", 6, 6, 8, 2, 2, 8};
    std::mt19937 random(8983U);
    const auto result = NoGuessGenerator(6, 6, 8, 2, 2).generate(random, {});
    ASSERT_TRUE(result.noGuess);
    expectOpensWithoutGuess(setup, result.mines, setup.expectedMines);
}

TEST(NoGuessGenerator, TheSameSeedGivesTheSameBoard) {
    std::mt19937 first(42U);
    std::mt19937 second(42U);
    std::mt19937 other(43U);
    const auto a = NoGuessGenerator(16, 30, 99, 3, 4).generate(first, {});
    const auto b = NoGuessGenerator(16, 30, 99, 3, 4).generate(second, {});
    const auto c = NoGuessGenerator(16, 30, 99, 3, 4).generate(other, {});
    EXPECT_EQ(a.mines, b.mines);
    EXPECT_NE(a.mines, c.mines);
}

struct Stop {
    const char* label;
    bool deadlinePassed;
    bool stopRequested;
};

void PrintTo(const Stop& stop, std::ostream* out) { *out << stop.label; }

class NoGuessGeneratorStopped : public ::testing::TestWithParam<Stop> {};

TEST_P(NoGuessGeneratorStopped, ReportsFailureAndHandsOutNoBoard) {
    std::stop_source source;
    NoGuessGenerator::Budget budget;
    if (GetParam().deadlinePassed) budget.deadline = std::chrono::steady_clock::now();
    if (GetParam().stopRequested) source.request_stop();
    budget.stop = source.get_token();
    std::mt19937 random(7U);

    const NoGuessGenerator::Result result = NoGuessGenerator(30, 30, 240, 15, 15).generate(random, budget);

    EXPECT_FALSE(result.noGuess);
    EXPECT_TRUE(result.mines.empty());
}

INSTANTIATE_TEST_SUITE_P(Budgets, NoGuessGeneratorStopped,
                         ::testing::Values(Stop{"the deadline has passed", true, false},
                                           Stop{"the caller asked it to stop", false, true}));

// Over many boards of one size, the outer rows and columns hold mines as
// often as the inside (within 15 %), and every cell a mine may hold holds
// one in some board: no region is kept clear.
TEST(NoGuessGenerator, SpreadsItsMinesOverTheWholeBoard) {
    constexpr int SIDE = 10;
    constexpr int MINES = 20;
    constexpr int BOARDS = 2000;
    constexpr int START = SIDE / 2;
    constexpr double TOLERANCE = 0.15;
    const BoardGeometry geometry(SIDE, SIDE);
    std::vector<int> hits(static_cast<std::size_t>(geometry.cellCount()));
    int moved = 0;
    for (unsigned int seed = 0; seed < BOARDS; ++seed) {
        std::mt19937 random(seed);
        const auto result = NoGuessGenerator(SIDE, SIDE, MINES, START, START).generate(random, {});
        ASSERT_TRUE(result.noGuess) << "seed " << seed;
        moved += result.moves > 0 ? 1 : 0;
        for (std::size_t cell = 0; cell < hits.size(); ++cell) hits[cell] += result.mines[cell];
    }

    double edgeHits = 0.0;
    double edgeCells = 0.0;
    double insideHits = 0.0;
    double insideCells = 0.0;
    const int start = geometry.cellAt(START, START);
    for (int cell = 0; cell < geometry.cellCount(); ++cell) {
        if (geometry.touching(cell, start)) continue;
        EXPECT_GT(hits[static_cast<std::size_t>(cell)], 0) << "cell " << cell << " never holds a mine";
        const int row = geometry.rowOf(cell);
        const int column = geometry.columnOf(cell);
        const bool edge = row == 0 || column == 0 || row == SIDE - 1 || column == SIDE - 1;
        (edge ? edgeHits : insideHits) += hits[static_cast<std::size_t>(cell)];
        (edge ? edgeCells : insideCells) += 1.0;
    }
    const double ratio = (edgeHits / edgeCells) / (insideHits / insideCells);
    EXPECT_NEAR(ratio, 1.0, TOLERANCE);
    // Most of these boards needed moving mines, so the moves are what is measured.
    EXPECT_GT(moved, BOARDS / 3);
}

// A random board that needs a guess is clumpier than one that needs none,
// and moves that repair it where it is stuck keep the rest of it as it was:
// moves that ignore that leave boards clumpier (and easier) than fair ones.
// Over the same seeds and the same click, a mine here touches as many mines
// as on fair boards, within 2 %.
TEST(NoGuessGenerator, ClumpsItsMinesNoMoreThanAFairBoard) {
    constexpr int ROWS = 16;
    constexpr int COLUMNS = 30;
    constexpr int MINES = 99;
    constexpr unsigned int BOARDS = 600;
    constexpr double TOLERANCE = 0.02;
    const BoardGeometry geometry(ROWS, COLUMNS);
    const int start = geometry.cellAt(ROWS / 2, COLUMNS / 2);
    double generated = 0.0;
    double fair = 0.0;
    unsigned int moved = 0;
    for (unsigned int seed = 0; seed < BOARDS; ++seed) {
        std::mt19937 random(seed);
        const auto result = NoGuessGenerator(ROWS, COLUMNS, MINES, ROWS / 2, COLUMNS / 2).generate(random, {});
        ASSERT_TRUE(result.noGuess) << "seed " << seed;
        moved += result.moves > 0 ? 1 : 0;
        generated += minedNeighboursPerMine(geometry, result.mines, MINES);
        std::mt19937 reference(seed);
        fair += minedNeighboursPerMine(geometry, fairBoard(geometry, MINES, start, reference), MINES);
    }
    EXPECT_NEAR(generated / fair, 1.0, TOLERANCE)
        << "mined neighbours per mine: " << generated / BOARDS << " against " << fair / BOARDS << " on fair boards";
    // Most of these boards needed moving mines, so the moves are what is measured.
    EXPECT_GT(moved, BOARDS / 2);
}

}  // namespace
