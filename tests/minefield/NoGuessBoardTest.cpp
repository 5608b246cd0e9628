// A no-guess mission's first click on the real board: the mines are placed off
// the frame while the clicked cell shows pressed, and the board that comes out
// is opened whole by the solver from that click, with no guess.
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "engine/nodes/Label.h"

#include "minefield/Solver.h"
#include "minefield/VisibleBoard.h"

#include "MinefieldFixture.h"

namespace {

using minefield_test::MinefieldFixture;

class NoGuessBoardTest : public MinefieldFixture {
protected:
    BoardLayer* noGuessBoard(int mines, int rows, int columns, std::chrono::milliseconds limit) {
        BoardLayer* board = showBoard(mines, rows, columns);
        board->minefield().setNoGuess(true, limit);
        return board;
    }

    // Steps frames until the search has placed the mines (or a generous bound).
    static void waitForMines(const BoardLayer* board) {
        for (int frame = 0; frame < 600 && board->minefield().noGuessSearchRunning(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            step();
        }
        ASSERT_FALSE(board->minefield().noGuessSearchRunning());
    }

    // What the player sees of the board.
    static VisibleBoard visible(const BoardLayer* board) {
        VisibleBoard seen(board->minefield().rows(), board->minefield().columns(), countMines(board));
        for (const CellRef& cell : cellsOf(board)) {
            if (cell.value() == Minefield::MINE_EXPLODED || cell.value() == Minefield::MINE_GUARDED) {
                seen.showMine(cell.at());
            } else if (cell.opened()) {
                seen.open(cell.at(), cell.value());
            }
        }
        return seen;
    }

    // Opens whatever the solver proves safe until it proves nothing more;
    // returns whether every safe cell is open.
    static bool solvedByReasoning(BoardLayer* board) {
        for (;;) {
            Solver solver(visible(board));
            const std::vector<int> safe = solver.findSafeCells();
            if (safe.empty()) break;
            for (const int at : safe) {
                const CellRef cell = cellAt(board, board->minefield().rowOf(at), board->minefield().columnOf(at));
                EXPECT_GE(cell.value(), 0) << "the solver called a mine safe";
                cell.open();
            }
        }
        for (const CellRef& cell : cellsOf(board)) {
            if (cell.value() >= 0 && !cell.opened()) return false;
        }
        return true;
    }

    static const engine::Label* bannerOn(const engine::Node* scene) {
        for (const engine::Node* child : scene->getChildren()) {
            const auto* label = dynamic_cast<const engine::Label*>(child);
            if (label != nullptr && label->getString() == BoardLayer::NO_GUARANTEE_TEXT) return label;
        }
        return nullptr;
    }
};

TEST_F(NoGuessBoardTest, TheFirstClickWaitsPressedThenOpensABoardThatNeedsNoGuess) {
    BoardLayer* board = noGuessBoard(99, 16, 30, NoGuessSearch::TIME_LIMIT);
    click(scenePointOf(board, 8, 15));
    step();
    if (board->minefield().noGuessSearchRunning()) {
        EXPECT_TRUE(shows(cellAt(board, 8, 15), MineSprite::FRAME_CHORD_CHECK)) << "the click shows taken";
        EXPECT_EQ(countMines(board), 0);
        click(scenePointOf(board, 0, 0));
        step();
        EXPECT_FALSE(cellAt(board, 0, 0).opened()) << "no click while the mines are being placed";
    }
    waitForMines(board);

    ASSERT_TRUE(board->minefield().noGuessGuaranteed());
    EXPECT_EQ(countMines(board), 99);
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) EXPECT_GE(cellAt(board, 8 + dr, 15 + dc).value(), 0);
    }
    EXPECT_TRUE(cellAt(board, 8, 15).opened());
    EXPECT_FALSE(board->minefield().firstClickPending());
    EXPECT_TRUE(solvedByReasoning(board));
    EXPECT_EQ(bannerOn(board->getParent()), nullptr);
}

TEST_F(NoGuessBoardTest, ASearchOutOfTimeGivesANormalBoardAndSaysSo) {
    BoardLayer* board = noGuessBoard(40, 16, 16, std::chrono::milliseconds(0));
    click(scenePointOf(board, 8, 8));
    step();
    waitForMines(board);

    EXPECT_FALSE(board->minefield().noGuessGuaranteed());
    EXPECT_GT(countMines(board), 0);
    EXPECT_TRUE(cellAt(board, 8, 8).opened());
    const engine::Label* banner = bannerOn(board->getParent());
    ASSERT_NE(banner, nullptr) << "the game never promises what it did not check";
    step(300);
    EXPECT_EQ(bannerOn(board->getParent()), nullptr) << "the banner fades away";
}

// The worker must neither outlive the board's objects nor touch them: the
// fixture counts what is left, the sanitizer build watches the rest.
TEST_F(NoGuessBoardTest, LeavingTheBoardMidSearchStopsTheSearch) {
    BoardLayer* board = noGuessBoard(1900, 49, 49, NoGuessSearch::TIME_LIMIT);
    click(scenePointOf(board, 24, 24));
    step();
    EXPECT_TRUE(board->minefield().noGuessSearchRunning());
    clearStage();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

}  // namespace
