// A left press (a finger's, on a touch screen) held still on a closed cell
// flags it after 0.45 s, and its release opens nothing; shorter presses,
// presses that wander and right-button drags keep their old meaning.
#include <algorithm>
#include <cstdint>

#include "minefield/CellFrame.h"

#include "MinefieldFixture.h"

using engine::Vec2;

namespace {

constexpr int LEFT = 0;
constexpr int RIGHT = 1;
constexpr float HOLD_STEP_SEC = 0.01F;

class LongPressTest : public minefield_test::MinefieldFixture {
protected:
    // Cues on the board: the frames added to it directly (the cursor's are
    // its own children).
    static int cuesOn(const BoardLayer* board) {
        const auto& children = board->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](const engine::Node* child) {
            return dynamic_cast<const CellFrame*>(child) != nullptr;
        }));
    }
};

// Each press goes down on a closed cell; the frame that follows it at once
// carries the time before the press, then the press is held in steps of
// 0.01 s, moved by `moved` units partway, and released.
TEST_F(LongPressTest, HoldingTimeAndStillnessDecideBetweenOpeningAndFlagging) {
    struct Case {
        const char* name;
        int button;
        float heldSec;
        Vec2 moved;
        bool opens;
        bool flags;
        bool boardMoves;
    };
    const Case cases[] = {
        {"0.44 s still opens", LEFT, 0.44F, {0.0F, 0.0F}, true, false, false},
        {"0.46 s still flags", LEFT, 0.46F, {0.0F, 0.0F}, false, true, false},
        {"0.46 s, 9 units off, flags", LEFT, 0.46F, {9.0F, 0.0F}, false, true, false},
        {"0.46 s, 12 units off, neither", LEFT, 0.46F, {12.0F, 0.0F}, false, false, false},
        {"0.30 s, 12 units off, opens as before", LEFT, 0.30F, {0.0F, 12.0F}, true, false, false},
        {"a right drag held 0.6 s moves the board", RIGHT, 0.6F, {40.0F, 0.0F}, false, false, true},
        {"a right press held 0.6 s flags once", RIGHT, 0.6F, {0.0F, 0.0F}, false, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        BoardLayer* board = showLayout({"*.......", "........", "........", "........", "........", "........"});
        const Vec2 at = scenePointOf(board, 3, 2);
        input().mouseMoved(at);
        input().mouseButtonDown(test.button, at);
        step();
        const int steps = static_cast<int>(test.heldSec / HOLD_STEP_SEC + 0.5F);
        for (int i = 0; i < steps; ++i) {
            if (i == steps / 2) input().mouseMoved(at + test.moved);
            step(1, HOLD_STEP_SEC);
        }
        input().mouseButtonUp(test.button, at + test.moved);

        const CellRef cell = cellAt(board, 3, 2);
        EXPECT_EQ(cell.opened(), test.opens);
        EXPECT_EQ(cell.flagged(), test.flags);
        EXPECT_EQ(board->getPosition() != BOARD_ORIGIN, test.boardMoves);
        EXPECT_FALSE(board->leftButtonHeld());
        EXPECT_FALSE(board->rightButtonHeld());
        clearStage();
    }
}

// At 0.45 s the flag is set and a white frame swells from the cell, so the
// player knows to let go; it is gone a moment later. A press held on an open
// cell is no long press.
TEST_F(LongPressTest, TheFlagComesWithACueAndOnlyOnClosedCells) {
    BoardLayer* board = showLayout({"*.....", "......", "......", "......"});
    const Vec2 at = scenePointOf(board, 2, 2);
    input().mouseMoved(at);
    input().mouseButtonDown(LEFT, at);
    step();
    step(44, HOLD_STEP_SEC);
    EXPECT_EQ(cuesOn(board), 0);
    step(2, HOLD_STEP_SEC);
    EXPECT_TRUE(cellAt(board, 2, 2).flagged());
    EXPECT_EQ(cuesOn(board), 1);
    step(40, HOLD_STEP_SEC);
    EXPECT_EQ(cuesOn(board), 0) << "the cue is short";
    input().mouseButtonUp(LEFT, at);
    EXPECT_TRUE(cellAt(board, 2, 2).flagged());

    click(scenePointOf(board, 3, 5), LEFT);
    ASSERT_TRUE(cellAt(board, 3, 5).opened());
    input().mouseButtonDown(LEFT, scenePointOf(board, 3, 5));
    step();
    step(60, HOLD_STEP_SEC);
    input().mouseButtonUp(LEFT, scenePointOf(board, 3, 5));
    EXPECT_EQ(cuesOn(board), 0);
    EXPECT_FALSE(cellAt(board, 3, 5).flagged());
}

// A touch screen plays through the same board: a tap opens, a hold flags,
// and a second finger meanwhile does nothing.
TEST_F(LongPressTest, AFingerTapsOpenAndHoldsFlag) {
    BoardLayer* board = showLayout({"*.....", "......", "......", "......"});
    constexpr std::int64_t FIRST = 11;
    constexpr std::int64_t SECOND = 12;
    input().fingerDown(FIRST, scenePointOf(board, 0, 1));
    step();
    step(46, HOLD_STEP_SEC);
    input().fingerDown(SECOND, scenePointOf(board, 3, 5));
    input().fingerUp(SECOND, scenePointOf(board, 3, 5));
    input().fingerUp(FIRST, scenePointOf(board, 0, 1));
    EXPECT_TRUE(cellAt(board, 0, 1).flagged());
    EXPECT_FALSE(cellAt(board, 3, 5).opened()) << "the second finger is ignored";

    input().fingerDown(SECOND, scenePointOf(board, 3, 5));
    step(10, HOLD_STEP_SEC);
    input().fingerUp(SECOND, scenePointOf(board, 3, 5));
    EXPECT_TRUE(cellAt(board, 3, 5).opened());
    EXPECT_FALSE(board->leftButtonHeld());
}

}  // namespace
