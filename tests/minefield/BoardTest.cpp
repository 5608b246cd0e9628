// The board's grid, its geometry, the neighbour links and counts, the mine
// placement at the first click, and the two figures derived from its size.
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "MinefieldFixture.h"

using engine::Vec2;
using minefield_test::Layout;

namespace {

class BoardTest : public minefield_test::MinefieldFixture {};

TEST_F(BoardTest, CellsStartClosedAndEmptyRowZeroAtTheTopOnA40UnitPitch) {
    const BoardLayer* board = showBoard(1, 3, 4);

    ASSERT_EQ(board->grid().size(), 3U);
    EXPECT_EQ(board->getAnchorPoint(), Vec2::ZERO);
    // The twelve cells and the keyboard's cursor.
    EXPECT_EQ(board->getChildrenCount(), 13U);
    for (int r = 0; r < 3; ++r) {
        ASSERT_EQ(board->grid()[static_cast<std::size_t>(r)].size(), 4U);
        for (int c = 0; c < 4; ++c) {
            const CellRef cell = cellAt(board, r, c);
            EXPECT_EQ(cell->row(), r);
            EXPECT_EQ(cell->column(), c);
            EXPECT_EQ(cell.value(), 0);
            EXPECT_FALSE(cell.opened() || cell.flagged() || cell.chordReady());
            EXPECT_TRUE(shows(cell, "Mine_Close.png"));
            EXPECT_EQ(cell->getBoundingBox(), engine::Rect(40.0F * c, 40.0F * (2 - r), 40.0F, 40.0F));
        }
    }
    // Row 0, column 0 is the top-left cell of the grid on screen.
    EXPECT_EQ(cellAt(board, 0, 0)->convertToWorldSpace(Vec2::ZERO), BOARD_ORIGIN + Vec2(0.0F, 80.0F));
}

TEST_F(BoardTest, TooFewMinesRowsOrColumnsGiveABoardWithoutCells) {
    struct Case {
        int mines, rows, columns;
    };
    for (const Case& size : {Case{0, 6, 6}, Case{-2, 6, 6}, Case{1, 1, 6}, Case{1, 6, 1}, Case{1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << size.mines << " mines, " << size.rows << " x " << size.columns);
        const BoardLayer* board = BoardLayer::create(size.mines, size.rows, size.columns, livingHero(), true);
        ASSERT_NE(board, nullptr);
        EXPECT_TRUE(board->grid().empty());
        EXPECT_EQ(board->getChildrenCount(), 0U);
        EXPECT_EQ(board->minefield().mineCount(), size.mines);
    }
}

// Neighbours come in one order everywhere: the row above left to right, the
// two beside, the row below; a walk over them (the flood, the chord) follows it.
TEST_F(BoardTest, CornerCellsHaveThreeNeighboursEdgeCellsFiveInnerCellsEight) {
    const BoardLayer* board = showLayout({"....", "....", "...."});
    using Offset = std::pair<int, int>;
    struct Case {
        int row, column;
        std::vector<Offset> neighbours;
    };
    const Case cases[] = {
        {0, 0, {{0, 1}, {1, 0}, {1, 1}}},
        {2, 3, {{-1, -1}, {-1, 0}, {0, -1}}},
        {0, 2, {{0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}},
        {1, 0, {{-1, 0}, {-1, 1}, {0, 1}, {1, 0}, {1, 1}}},
        {1, 1, {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << test.row << "," << test.column);
        std::vector<Offset> found;
        for (const CellRef& neighbour : cellAt(board, test.row, test.column).neighbours()) {
            found.emplace_back(neighbour.row - test.row, neighbour.column - test.column);
        }
        EXPECT_EQ(found, test.neighbours);
    }
}

TEST_F(BoardTest, SafeCellsCountTheirAdjacentMinesAndMinesStayMines) {
    const BoardLayer* board = showLayout({"*...*", ".*...", "....*", "**..."});
    // Counted values, shown as if every safe cell were open.
    const Layout expected = {"*211*", "2*122", "3321*", "**111"};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            const char want = expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            EXPECT_EQ(cellAt(board, r, c).value(), want == '*' ? Minefield::MINE : want - '0') << r << "," << c;
        }
    }
}

// Invariants of a placement with the first click on (row, column), over
// many seeds: no mine in the first cell's 3 × 3 block, every safe cell's
// count right, never more mines than asked for.
struct PlacementCase {
    const char* name;
    int mines, rows, columns, row, column;
    int mostMines;   // the most mines the board can hold
    int exactMines;  // -1 when the number depends on the draws
};

class PlacementTest : public minefield_test::MinefieldFixture, public testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, KeepsTheFirstCellsBlockFreeAndCountsRight) {
    const PlacementCase& test = GetParam();
    for (unsigned int seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        random_source::fixSeed(seed);
        BoardLayer* board = BoardLayer::create(test.mines, test.rows, test.columns, livingHero(), true);
        const CellRef first = cellAt(board, test.row, test.column);
        first.open();

        const int mines = countMines(board);
        EXPECT_LE(mines, test.mostMines);
        if (test.exactMines >= 0) {
            EXPECT_EQ(mines, test.exactMines);
        }
        EXPECT_EQ(first.value(), 0);
        for (int r = 0; r < test.rows; ++r) {
            for (int c = 0; c < test.columns; ++c) {
                const CellRef cell = cellAt(board, r, c);
                const bool inBlock = std::abs(r - test.row) <= 1 && std::abs(c - test.column) <= 1;
                if (inBlock) {
                    EXPECT_NE(cell.value(), Minefield::MINE) << r << "," << c;
                }
                if (cell.value() == Minefield::MINE) continue;
                int adjacent = 0;
                for (int dr = -1; dr <= 1; ++dr) {
                    for (int dc = -1; dc <= 1; ++dc) {
                        const int nr = r + dr;
                        const int nc = c + dc;
                        if ((dr != 0 || dc != 0) && nr >= 0 && nr < test.rows && nc >= 0 && nc < test.columns &&
                            cellAt(board, nr, nc).value() == Minefield::MINE) {
                            ++adjacent;
                        }
                    }
                }
                EXPECT_EQ(cell.value(), adjacent) << r << "," << c;
            }
        }
        engine::AutoreleasePool::getInstance().clear();
    }
}

INSTANTIATE_TEST_SUITE_P(FirstClick, PlacementTest,
                         testing::Values(PlacementCase{"OneMineOnSixBySix", 1, 6, 6, 2, 3, 1, -1},
                                         PlacementCase{"ManyMinesOnTenByTwelve", 40, 10, 12, 5, 5, 40, -1},
                                         // A corner excludes only the cell and its three neighbours: with more
                                         // mines than cells every other cell ends up a mine.
                                         PlacementCase{"CornerWithMoreMinesThanCells", 100, 6, 6, 0, 0, 32, 32},
                                         // Picks on the 3 × 3 block count, so the loop ends with at most the
                                         // seven outside cells mined.
                                         PlacementCase{"FifteenMinesOnFourByFour", 15, 4, 4, 1, 1, 7, -1}),
                         [](const testing::TestParamInfo<PlacementCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(BoardTest, TheSameSeedLaysTheSameMines) {
    auto layWith = [this](unsigned int seed) {
        random_source::fixSeed(seed);
        BoardLayer* board = BoardLayer::create(60, 16, 16, livingHero(), true);
        cellAt(board, 8, 8).open();
        return stateOf(board);
    };
    EXPECT_EQ(layWith(5), layWith(5));
    EXPECT_NE(layWith(5), layWith(6));
}

TEST_F(BoardTest, PointsPerMineAndItemProbabilityFollowSizeAndDensity) {
    struct Case {
        int mines, rows, columns;
        int points;
        double itemProbability;
    };
    const Case cases[] = {
        {12, 10, 10, 33, 0.072},
        {576, 40, 40, 279, 0.162},
        {1, 6, 6, 4, 0.0064300},
        // No mines counts as one for the item probability.
        {0, 10, 10, 5, 0.0005},
    };
    for (const Case& size : cases) {
        SCOPED_TRACE(testing::Message() << size.mines << " mines on " << size.rows << " x " << size.columns);
        const BoardLayer* board = BoardLayer::create(size.mines, size.rows, size.columns, livingHero(), true);
        EXPECT_EQ(board->minefield().pointsPerMine(), size.points);
        EXPECT_NEAR(board->minefield().itemProbability(), size.itemProbability, 1e-6);
    }
}

TEST_F(BoardTest, ABoardWithoutItemsGetsNoItemProbability) {
    EXPECT_EQ(BoardLayer::create(12, 10, 10, livingHero(), false)->minefield().itemProbability(), 0.0);
}

}  // namespace
