// The game screen: the board's size on screen, the controls banner, the
// guard notice and the clear check that fades to the cleared mission's end.

#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "engine/ui/MenuItemFont.h"

#include "../hud/MissionFixture.h"

namespace {

using engine::Node;
using engine::Vec2;
using mission_test::Layout;
using mission_test::MissionFixture;

class GameTest : public MissionFixture {
protected:
    static engine::MenuItemFont* controlsButton(const Game* game) {
        for (Node* child : game->getChildren()) {
            if (Node* button = child->getChildByTag(Game::TAG_CONTROLS_BUTTON)) {
                return static_cast<engine::MenuItemFont*>(button);
            }
        }
        return nullptr;
    }
};

TEST_F(GameTest, TheBoardsLongerSideIsSixHundredAndFiftyUnits) {
    struct Case {
        int rows;
        int columns;
        float scale;
        Vec2 topRight;
    };
    const Case cases[] = {{20, 20, 0.8125F, {900.0F, 705.0F}},
                          {10, 30, 650.0F / 1200.0F, {900.0F, 55.0F + 400.0F * 650.0F / 1200.0F}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
        director()->reset();
        director()->setOpenGLView(&view());
        const BoardLayer* board = boardOf(startGame(10, c.rows, c.columns));
        EXPECT_FLOAT_EQ(board->getScale(), c.scale);
        EXPECT_EQ(board->getPosition(), Vec2(Game::BOARD_X, Game::BOARD_Y));
        const Vec2 topRight = board->convertToWorldSpace(Vec2(static_cast<float>(c.columns) * BoardLayer::CELL_PITCH,
                                                              static_cast<float>(c.rows) * BoardLayer::CELL_PITCH));
        EXPECT_NEAR(topRight.x, c.topRight.x, 1e-3F);
        EXPECT_NEAR(topRight.y, c.topRight.y, 1e-3F);
    }
}

// The game screen hands its board the widgets' areas: with the board moved
// under the portrait, a right click there flags nothing, one beside it does.
TEST_F(GameTest, TheBoardIgnoresReleasesOverTheScreensOtherWidgets) {
    Game* game = startGame(10, 18, 26);
    BoardLayer* board = boardOf(game);
    board->setScale(1.0F);
    board->setPosition(Vec2::ZERO);
    // Unscaled at the origin, the board's space is the scene's.
    const auto cellUnder = [board](const Vec2& point) -> std::optional<CellRef> {
        for (const CellRef& cell : cellsOf(board)) {
            if (cell->getBoundingBox().containsPoint(point)) return cell;
        }
        return std::nullopt;
    };
    const Vec2 overPortrait(114.0F, 481.0F);
    const Vec2 beside(500.0F, 481.0F);
    ASSERT_TRUE(cellUnder(overPortrait).has_value());
    ASSERT_TRUE(cellUnder(beside).has_value());
    click(overPortrait, 1);
    click(beside, 1);
    EXPECT_FALSE(cellUnder(overPortrait)->flagged()) << "over the portrait and the bag";
    EXPECT_TRUE(cellUnder(beside)->flagged());
}

TEST_F(GameTest, TheControlsButtonSlidesTheBannerInAndOut) {
    Game* game = startGame(10, 10, 10);
    const Node* banner = game->getChildByTag(Game::TAG_BANNER);
    engine::MenuItemFont* button = controlsButton(game);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getFontSizeObj(), 25);
    EXPECT_FLOAT_EQ(banner->getPositionX(), 1024.0F) << "just outside the right edge";

    click(button->convertToWorldSpace(Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2)));
    step(framesIn(0.2F));
    EXPECT_FLOAT_EQ(banner->getPositionX(), 1024.0F - Game::BANNER_TRAVEL);
    EXPECT_EQ(button->getString(), "收回>");

    click(button->convertToWorldSpace(Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2)));
    step(framesIn(0.2F));
    EXPECT_FLOAT_EQ(banner->getPositionX(), 1024.0F);
    EXPECT_EQ(button->getString(), "操作");
}

TEST_F(GameTest, TheGuardNoticeShowsWhileTheMineGuardIsArmed) {
    Game* game = startGame(10, 10, 10);
    const Node* notice = game->getChildByTag(Game::TAG_GUARD_NOTICE);
    step(framesIn(0.2F));
    EXPECT_FALSE(notice->isVisible());
    livingHero()->armMineGuard();
    step(framesIn(0.11F));
    EXPECT_TRUE(notice->isVisible());
    livingHero()->takeMineGuard();
    step(framesIn(0.11F));
    EXPECT_FALSE(notice->isVisible());
}

// Cleared means no closed safe cell is left: hidden mines stay closed, and
// exploded mines count as open.
TEST_F(GameTest, TheClearCheckEndsTheMissionWhenNoClosedSafeCellIsLeft) {
    struct Case {
        const char* name;
        int mines;
        Layout layout;  // empty: a board without cells
        bool openSafeCells;
        bool cleared;
    };
    const Case cases[] = {
        {"closed safe cells left", 2, {"*...", "....", "....", "...*"}, false, false},
        {"every safe cell open", 2, {"*...", "....", "....", "...*"}, true, true},
        {"a board without cells", 0, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director()->reset();
        director()->setOpenGLView(&view());
        Game* game = c.layout.empty() ? startGame(c.mines, 4, 4) : startGameWithLayout(c.layout);
        if (c.openSafeCells) openSafeCells(game);
        step(framesIn(0.11F));
        EXPECT_EQ(fadeRunning(), c.cleared);
        const GameOver* end = shownGameOver();
        EXPECT_EQ(end != nullptr, c.cleared);
    }
}

// A flag on a safe cell keeps that cell closed, so the mission goes on until
// the flag is taken away and the cell opened; the flag never scores.
TEST_F(GameTest, AFlaggedSafeCellIsAClosedCellThatNeverScores) {
    Game* game = startGameWithLayout({"**..", "*...", "....", "...."});
    cellAt(game, 0, 0).toggleFlag();
    cellAt(game, 0, 1).toggleFlag();
    cellAt(game, 3, 3).toggleFlag();
    openSafeCells(game);
    step(framesIn(0.3F));
    EXPECT_EQ(shownGameOver(), nullptr);

    cellAt(game, 3, 3).toggleFlag();
    cellAt(game, 3, 3).open();
    step(framesIn(0.11F));
    ASSERT_NE(shownGameOver(), nullptr);
    EXPECT_TRUE(fadeRunning());
    step(framesIn(2.0F));
    EXPECT_FALSE(fadeRunning());
    EXPECT_EQ(livingHero()->missionCount, 1);
    EXPECT_EQ(livingHero()->minesCleared, 2) << "two flagged mines, the unflagged one does not count";
}

}  // namespace

namespace {

// Left alone, a mission repaints only the clock and the portrait's idle
// animation: never the board, whose 2,401 cells would otherwise be drawn
// again and again while the player thinks.
TEST_F(GameTest, AnIdleMissionRepaintsTheClockAndPortraitButNeverTheBoard) {
    constexpr int SIDE = 49;
    constexpr int IDLE_FRAMES = 120;  // two seconds
    ASSERT_NE(startGame(120, SIDE, SIDE), nullptr);
    step();
    const engine::Rect board(Game::BOARD_X, Game::BOARD_Y, Game::BOARD_SIDE, Game::BOARD_SIDE);

    const std::size_t before = director()->getDrawnFrameCount();
    int boardRepaints = 0;
    for (int frame = 0; frame < IDLE_FRAMES; ++frame) {
        const std::size_t drawn = director()->getDrawnFrameCount();
        step();
        const bool repainted = director()->getDrawnFrameCount() != drawn;
        if (repainted && director()->getLastRepaintedArea().intersectsRect(board)) ++boardRepaints;
    }
    const std::size_t repaints = director()->getDrawnFrameCount() - before;
    EXPECT_EQ(boardRepaints, 0);
    EXPECT_GE(repaints, 2U) << "the clock shows each new second";
    EXPECT_LE(repaints, 8U) << "two clock changes and five portrait frames at most";
}

}  // namespace
