// Key H on the real board: the hint names what a careful player would open
// next from what can be seen, and costs the hero a little health.
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "engine/events/EventKeyboard.h"
#include "engine/nodes/Label.h"

#include "minefield/BoardHint.h"

#include "MinefieldFixture.h"

namespace {

using minefield_test::Layout;
using minefield_test::MinefieldFixture;

class HintTest : public MinefieldFixture {
protected:
    // A laid board whose first click has happened.
    BoardLayer* playedLayout(const Layout& layout) { return showLayout(layout); }

    static void pressH() {
        input().keyDown(engine::KeyCode::KEY_H);
        input().keyUp(engine::KeyCode::KEY_H);
        step();
    }

    // The cell the mark stands on.
    static std::optional<CellRef> markedCell(const BoardLayer* board) {
        const engine::Node* mark = board->hintMark();
        if (mark == nullptr) return std::nullopt;
        for (const CellRef& cell : cellsOf(board)) {
            const engine::Vec2 centre = cell->getPosition() + engine::Vec2(20.0F, 20.0F);
            if (centre == mark->getPosition()) return cell;
        }
        return std::nullopt;
    }

    static std::string guessText(const BoardLayer* board) {
        for (const engine::Node* child : board->hintMark()->getChildren()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) return label->getString();
        }
        return "";
    }
};

TEST_F(HintTest, ASafeCellIsMarkedWithTheNumbersThatProveItAndCostsHealth) {
    // The top row stays closed behind four 1s: each inner 1 shares two cells
    // with an outer one, which proves its third cell safe.
    BoardLayer* board = playedLayout({"*..*", "....", "....", "...."});
    cellAt(board, 3, 1).open();
    step();
    const BoardHint hint = BoardHint::find(board->minefield()).value();
    const Minefield& field = board->minefield();
    const CellRef hinted = cellAt(board, field.rowOf(hint.cell), field.columnOf(hint.cell));
    EXPECT_TRUE(hint.certain);
    EXPECT_GE(hinted.value(), 0) << "a hinted safe cell is safe";
    EXPECT_FALSE(hinted.opened());
    ASSERT_FALSE(hint.proof.empty());
    for (const int number : hint.proof) EXPECT_TRUE(field.cell(number).opened && field.cell(number).value > 0);

    const float health = livingHero()->health;
    pressH();
    EXPECT_EQ(markedCell(board), hinted);
    EXPECT_EQ(guessText(board), "") << "a certain cell needs no chance";
    EXPECT_FLOAT_EQ(livingHero()->health, health - Minefield::HINT_COST);

    click(scenePointOf(board, hinted.row, hinted.column));
    step();
    EXPECT_TRUE(hinted.opened());
    EXPECT_EQ(board->hintMark(), nullptr) << "the mark goes at the next click";
}

TEST_F(HintTest, WithNothingProvablySafeTheBestGuessShowsItsChance) {
    // Two closed cells share one mine behind a wall of numbers: a coin toss.
    BoardLayer* board = playedLayout({"*.", "..", "..", ".."});
    for (int row = 1; row < 4; ++row) {
        for (int column = 0; column < 2; ++column) cellAt(board, row, column).open();
    }
    step();
    pressH();
    const std::optional<CellRef> marked = markedCell(board);
    ASSERT_TRUE(marked.has_value());
    EXPECT_EQ(marked->row, 0);
    EXPECT_EQ(guessText(board), "猜：50%");
}

TEST_F(HintTest, NoHintBeforeTheFirstClickAndNoCostAtZeroHealth) {
    BoardLayer* board = showBoard(10, 9, 9);
    pressH();
    EXPECT_EQ(board->hintMark(), nullptr);
    EXPECT_FLOAT_EQ(livingHero()->health, HeroState::FULL_HEALTH);

    clearStage();
    board = playedLayout({"*..*", "....", "....", "...."});
    cellAt(board, 3, 1).open();
    livingHero()->health = HeroState::NO_HEALTH;
    pressH();
    EXPECT_NE(board->hintMark(), nullptr);
    EXPECT_EQ(livingHero()->health, HeroState::NO_HEALTH);
}

}  // namespace
