// Key H on the real board: the hint names what a careful player would open
// next from what can be seen, and costs the hero a little health.
#include <gtest/gtest.h>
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
    static BoardLayer* playedLayout(const Layout& layout) {
        BoardLayer* board = showLayout(layout);
        board->firstClickPending = false;
        return board;
    }

    static void pressH() {
        input().keyDown(engine::KeyCode::KEY_H);
        input().keyUp(engine::KeyCode::KEY_H);
        step();
    }

    // The cell the mark stands on.
    static const MineSprite* markedCell(const BoardLayer* board) {
        const engine::Node* mark = board->hintMark();
        if (mark == nullptr) return nullptr;
        for (const auto& cells : board->grid) {
            for (const MineSprite* cell : cells) {
                const engine::Vec2 centre = cell->getPosition() + engine::Vec2(20.0F, 20.0F);
                if (centre == mark->getPosition()) return cell;
            }
        }
        return nullptr;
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
    cellAt(board, 3, 1)->open();
    step();
    const BoardHint hint = BoardHint::find(board->grid).value();
    EXPECT_TRUE(hint.certain);
    EXPECT_GE(hint.cell->value, 0) << "a hinted safe cell is safe";
    EXPECT_FALSE(hint.cell->opened);
    ASSERT_FALSE(hint.proof.empty());
    for (const MineSprite* number : hint.proof) EXPECT_TRUE(number->opened && number->value > 0);

    const float health = currentHero->health;
    pressH();
    EXPECT_EQ(markedCell(board), hint.cell);
    EXPECT_EQ(guessText(board), "") << "a certain cell needs no chance";
    EXPECT_FLOAT_EQ(currentHero->health, health - BoardLayer::HINT_COST);

    click(scenePointOf(board, hint.cell->row, hint.cell->column));
    step();
    EXPECT_TRUE(hint.cell->opened);
    EXPECT_EQ(board->hintMark(), nullptr) << "the mark goes at the next click";
}

TEST_F(HintTest, WithNothingProvablySafeTheBestGuessShowsItsChance) {
    // Two closed cells share one mine behind a wall of numbers: a coin toss.
    BoardLayer* board = playedLayout({"*.", "..", "..", ".."});
    for (int row = 1; row < 4; ++row) {
        for (int column = 0; column < 2; ++column) cellAt(board, row, column)->open();
    }
    step();
    pressH();
    const MineSprite* marked = markedCell(board);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->row, 0);
    EXPECT_EQ(guessText(board), "猜：50%");
}

TEST_F(HintTest, NoHintBeforeTheFirstClickAndNoCostAtZeroHealth) {
    BoardLayer* board = showBoard(10, 9, 9);
    pressH();
    EXPECT_EQ(board->hintMark(), nullptr);
    EXPECT_FLOAT_EQ(currentHero->health, HeroState::FULL_HEALTH);

    clearStage();
    board = playedLayout({"*..*", "....", "....", "...."});
    cellAt(board, 3, 1)->open();
    currentHero->health = HeroState::NO_HEALTH;
    pressH();
    EXPECT_NE(board->hintMark(), nullptr);
    EXPECT_EQ(currentHero->health, HeroState::NO_HEALTH);
}

}  // namespace
