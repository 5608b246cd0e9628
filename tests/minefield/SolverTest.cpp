// Small positions that show what each kind of deduction proves, how the
// solver names its proof, how the mine count weighs the frontier (also where
// the binomials dwarf every number type), and positions no board can show.
//
// Positions are drawn one string per row: '#' closed, '*' a mine lying open,
// '0'..'8' an opened number.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "minefield/Solver.h"
#include "minefield/VisibleBoard.h"

namespace {

using Knowledge = Solver::Knowledge;
using Rule = Solver::Rule;
using Picture = std::vector<std::string>;

constexpr double TOLERANCE = 1e-12;

VisibleBoard boardFrom(const Picture& picture, int mineCount) {
    const auto columns = static_cast<int>(picture.front().size());
    VisibleBoard board(static_cast<int>(picture.size()), columns, mineCount);
    for (std::size_t row = 0; row < picture.size(); ++row) {
        for (std::size_t column = 0; column < picture[row].size(); ++column) {
            const int cell = static_cast<int>(row) * columns + static_cast<int>(column);
            const char shown = picture[row][column];
            if (shown == '*') board.showMine(cell);
            if (shown >= '0' && shown <= '8') board.open(cell, shown - '0');
        }
    }
    return board;
}

const Solver::Deduction* deductionFor(const Solver& solver, int cell) {
    for (const Solver::Deduction& deduction : solver.deductions()) {
        if (deduction.cell == cell) return &deduction;
    }
    return nullptr;
}

// Row 0 is away from every number; row 1 lies under "1 2 1": the 2 and
// either 1 together put mines in the corners and none in the middle, which
// no single number says.
const Picture ONE_TWO_ONE = {"###", "###", "121"};
constexpr int MIDDLE_ABOVE = 4;
constexpr int LEFT_ABOVE = 3;
constexpr int RIGHT_ABOVE = 5;
constexpr int LEFT_ONE = 6;
constexpr int TWO = 7;
constexpr int RIGHT_ONE = 8;

TEST(Solver, OneNumberAloneSettlesNothingInOneTwoOne) {
    Solver solver(boardFrom(ONE_TWO_ONE, 3), SolverLimits{false, false, 0});
    solver.analyse();
    EXPECT_TRUE(solver.deductions().empty());
}

TEST(Solver, TwoNumbersSettleOneTwoOneAndNameThemselvesAsTheProof) {
    Solver solver(boardFrom(ONE_TWO_ONE, 3), SolverLimits{true, false, 0});
    solver.analyse();

    EXPECT_EQ(solver.knowledge(LEFT_ABOVE), Knowledge::MINE);
    EXPECT_EQ(solver.knowledge(RIGHT_ABOVE), Knowledge::MINE);
    EXPECT_EQ(solver.knowledge(MIDDLE_ABOVE), Knowledge::SAFE);
    // The first step needs the 2 and one of the 1s; the rest follows from
    // single numbers.
    ASSERT_FALSE(solver.deductions().empty());
    const Solver::Deduction& first = solver.deductions().front();
    EXPECT_EQ(first.rule, Rule::NUMBER_PAIR);
    EXPECT_TRUE(first.mine);
    EXPECT_TRUE(first.cell == LEFT_ABOVE || first.cell == RIGHT_ABOVE);
    EXPECT_TRUE(first.firstNumber == TWO || first.secondNumber == TWO);
    EXPECT_TRUE(first.firstNumber == LEFT_ONE || first.secondNumber == LEFT_ONE || first.firstNumber == RIGHT_ONE ||
                first.secondNumber == RIGHT_ONE);
    for (std::size_t i = 1; i < solver.deductions().size(); ++i) {
        EXPECT_EQ(solver.deductions()[i].rule, Rule::SINGLE_NUMBER);
    }
}

TEST(Solver, CellsFoundSafeAreHandedOutOnceAndStayClosed) {
    Solver solver(boardFrom(ONE_TWO_ONE, 3));
    EXPECT_EQ(solver.findSafeCells(), std::vector<int>{MIDDLE_ABOVE});
    EXPECT_TRUE(solver.findSafeCells().empty());
    EXPECT_EQ(solver.knowledge(MIDDLE_ABOVE), Knowledge::SAFE);
}

// a 1 b 1 c and the sea: the numbers allow b alone or a and c together.
const Picture SHARED_ONE = {"#1#1#"};

struct CountCase {
    const char* label;
    int mineCount;
    std::vector<Knowledge> cells;  // a, b, c
};

void PrintTo(const CountCase& countCase, std::ostream* out) { *out << countCase.label; }

class MineCountDecides : public ::testing::TestWithParam<CountCase> {};

TEST_P(MineCountDecides, WhatTheNumbersLeaveOpen) {
    Solver solver(boardFrom(SHARED_ONE, GetParam().mineCount));
    solver.analyse();
    const std::vector<Knowledge> cells = {solver.knowledge(0), solver.knowledge(2), solver.knowledge(4)};
    EXPECT_EQ(cells, GetParam().cells);
    const Solver::Deduction* b = deductionFor(solver, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rule, Rule::MINE_COUNT);
}

INSTANTIATE_TEST_SUITE_P(
    SharedOne, MineCountDecides,
    ::testing::Values(CountCase{"one mine: b", 1, {Knowledge::SAFE, Knowledge::MINE, Knowledge::SAFE}},
                      CountCase{"two mines: a and c", 2, {Knowledge::MINE, Knowledge::SAFE, Knowledge::MINE}}));

// With five sea cells and three mines, b alone leaves C(5, 2) = 10 ways for
// the sea and a with c leave C(5, 1) = 5: b is a mine in 10 of 15.
TEST(Solver, WeighsEachFrontierAssignmentByTheWaysTheSeaHoldsTheRest) {
    Solver solver(boardFrom({"#1#1######"}, 3));
    const Solver::Analysis analysis = solver.analyse();

    ASSERT_TRUE(analysis.exact);
    EXPECT_NEAR(analysis.mineProbability[2], 10.0 / 15.0, TOLERANCE);
    EXPECT_NEAR(analysis.mineProbability[0], 5.0 / 15.0, TOLERANCE);
    EXPECT_NEAR(analysis.mineProbability[4], 5.0 / 15.0, TOLERANCE);
    // The sea holds 2 mines in 10 ways and 1 in 5: (10 × 2 + 5 × 1) / 15 / 5.
    for (int sea = 5; sea < 10; ++sea)
        EXPECT_NEAR(analysis.mineProbability[static_cast<std::size_t>(sea)], 1.0 / 3.0, TOLERANCE);
    EXPECT_EQ(analysis.mineProbability[1], 0.0);
    EXPECT_TRUE(solver.deductions().empty());
}

// The same pattern before a sea of 2,396 cells with 480 mines, as many as
// the largest board holds: C(2396, 479) is near 10^500, beyond any number
// type, yet only the ratio of neighbouring binomials matters:
// C(U, M − 2) / C(U, M − 1) = (M − 1) / (U − M + 2).
TEST(Solver, WeighsExactlyWhereTheBinomialsOverflowEveryNumberType) {
    constexpr int SEA = 2396;
    constexpr int MINES = 480;
    Solver solver(boardFrom({"#1#1#" + std::string(SEA, '#')}, MINES));
    const Solver::Analysis analysis = solver.analyse();

    const double pairToSingle = (MINES - 1.0) / (SEA - MINES + 2.0);
    EXPECT_NEAR(analysis.mineProbability[2], 1.0 / (1.0 + pairToSingle), TOLERANCE);
    EXPECT_NEAR(analysis.mineProbability[0], pairToSingle / (1.0 + pairToSingle), TOLERANCE);
}

TEST(Solver, MinesLyingOpenCountAsKnownMines) {
    // The 2 sees one open mine, so its one closed neighbour is the second;
    // a 1 beside an open mine is already met.
    Solver two(boardFrom({"*2#"}, 2), SolverLimits{false, false, 0});
    two.analyse();
    EXPECT_TRUE(two.consistent());
    EXPECT_EQ(two.knowledge(2), Knowledge::MINE);
    Solver one(boardFrom({"*1##", "####"}, 2), SolverLimits{false, false, 0});
    one.analyse();
    for (const int cell : {2, 4, 5, 6}) EXPECT_EQ(one.knowledge(cell), Knowledge::SAFE) << cell;
    for (const int cell : {3, 7}) EXPECT_EQ(one.knowledge(cell), Knowledge::UNKNOWN) << cell;
}

struct Impossible {
    const char* label;
    Picture picture;
    int mineCount;
};

void PrintTo(const Impossible& impossible, std::ostream* out) { *out << impossible.label; }

class ImpossiblePosition : public ::testing::TestWithParam<Impossible> {};

TEST_P(ImpossiblePosition, IsReportedAndProvesNothing) {
    Solver solver(boardFrom(GetParam().picture, GetParam().mineCount));
    const Solver::Analysis analysis = solver.analyse();
    EXPECT_FALSE(analysis.consistent);
    EXPECT_FALSE(solver.consistent());
    EXPECT_TRUE(solver.findSafeCells().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ImpossiblePosition,
    ::testing::Values(Impossible{"a 3 with two closed neighbours", {"3#", "#1"}, 3},
                      Impossible{"more open mines than the board holds", {"*1", "##"}, 0},
                      Impossible{"numbers that need more mines than there are", {"#1##1#"}, 1},
                      Impossible{"two numbers that cannot agree", {"#2#", "#0#"}, 2},
                      Impossible{"a knot only the frontier search unties", {"####1", "24#2#", "#####"}, 4}));

}  // namespace
