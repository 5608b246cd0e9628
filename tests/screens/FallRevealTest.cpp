// How a mission's board looks at its end: when the hero falls the fall is
// recorded at once, and the board shows where the mines were for 2.5 s,
// deaf to input and with its chains stopped, before the end screen shows
// what was counted at the fall; a cleared board flags its last mines while
// it fades.

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <system_error>

#include "engine/events/EventKeyboard.h"

#include "minefield/FallReveal.h"

#include "../hud/MissionFixture.h"

namespace {

using engine::KeyCode;
using mission_test::MissionFixture;

class FallRevealTest : public MissionFixture {
protected:
    static bool shows(const CellRef& cell, const char* frameName) {
        return cell->getSpriteFrame() == sharedFrameCache->getSpriteFrameByName(frameName);
    }
    static void key(KeyCode keyCode) {
        input().keyDown(keyCode);
        input().keyUp(keyCode);
    }
};

// Mines at the top-left, one of them flagged; a flag on a safe cell; the
// hero at its last 0.05 of health steps on the mine at (1, 0), whose
// neighbours would go off next.
TEST_F(FallRevealTest, TheFallenHerosBoardShowsTheTruthThenTheEndCountsTheMomentOfTheFall) {
    Game* game = startGameWithLayout({"**..", "*...", "....", "...."});
    const BoardLayer* board = boardOf(game);
    step(framesIn(1.25F, CLOCK_TICK_SEC), CLOCK_TICK_SEC);
    cellAt(game, 0, 0).toggleFlag();
    cellAt(game, 2, 2).toggleFlag();
    // The game lets go of the fallen hero at once; the test still looks at it.
    const std::shared_ptr<HeroState> hero = navigator.hero();
    hero->health = Minefield::EXPLOSION_DAMAGE;
    click(scenePointOf(game, 1, 0));
    ASSERT_EQ(hero->health, HeroState::NO_HEALTH);
    step(1, CLOCK_TICK_SEC);
    const int pointsPerMine = board->minefield().pointsPerMine();

    // Recorded at the fall: whatever ends the game during the reveal, the
    // record is on the roll and the hero is no longer one to keep.
    EXPECT_FALSE(livingHero());
    ASSERT_EQ(honourRoll().size(), 1U);
    EXPECT_EQ(honourRoll()[0].msNum, 1) << "the flag on the mine";
    EXPECT_EQ(honourRoll()[0].time, 1) << "the clock at the fall";
    EXPECT_EQ(honourRoll()[0].point, pointsPerMine);

    const FallReveal* reveal = board->fallReveal();
    ASSERT_NE(reveal, nullptr) << "the board shows the truth at once";
    EXPECT_TRUE(shows(cellAt(game, 0, 1), FallReveal::FRAME_UNEXPLODED));
    EXPECT_TRUE(shows(cellAt(game, 0, 0), MineSprite::FRAME_FLAG)) << "a right flag stays";
    EXPECT_TRUE(shows(cellAt(game, 2, 2), FallReveal::FRAME_WRONG_FLAG));
    EXPECT_TRUE(shows(cellAt(game, 1, 0), MineSprite::FRAME_EXPLODED));
    EXPECT_TRUE(shows(cellAt(game, 3, 3), MineSprite::FRAME_CLOSED)) << "a closed safe cell stays closed";
    ASSERT_NE(reveal->lastBlowMark(), nullptr);
    EXPECT_EQ(reveal->lastBlowMark()->getPosition(), cellAt(game, 1, 0)->getPosition() + engine::Vec2(20.0F, 20.0F));
    EXPECT_TRUE(cellAt(game, 2, 2).flagged() && !cellAt(game, 2, 2).opened()) << "only the pictures change";

    // Nothing on the screen answers now: not the board, not its keys, not
    // the menu's key nor a lost focus.
    engine::Scene* gameScene = director()->getRunningScene();
    click(scenePointOf(game, 3, 0), 1);
    click(scenePointOf(game, 2, 2), 1);
    key(KeyCode::KEY_ESCAPE);
    key(KeyCode::KEY_F2);
    game->pauseForLostFocus();
    step(framesIn(DeshBar::FALL_REVEAL_SEC - 0.2F, CLOCK_TICK_SEC), CLOCK_TICK_SEC);
    EXPECT_EQ(director()->getRunningScene(), gameScene);
    EXPECT_EQ(shownGameOver(), nullptr) << "still the board";
    EXPECT_FALSE(cellAt(game, 3, 0).flagged());
    EXPECT_TRUE(cellAt(game, 2, 2).flagged());
    EXPECT_EQ(cellAt(game, 0, 0).value(), Minefield::MINE) << "the chain stopped where it was";
    EXPECT_EQ(cellAt(game, 0, 1).value(), Minefield::MINE);

    step(framesIn(0.3F, CLOCK_TICK_SEC), CLOCK_TICK_SEC);
    ASSERT_NE(shownGameOver(), nullptr);
    EXPECT_EQ(honourRoll().size(), 1U) << "recorded once";
}

// A hint can take the last health too: the truth shows with no blow marked.
TEST_F(FallRevealTest, AFallWithoutAMineMarksNoBlow) {
    // The opening leaves (0, 1) and (0, 3) closed between the mines.
    Game* game = startGameWithLayout({"*.*.", "....", "....", "...."});
    cellAt(game, 3, 3).open();
    const std::shared_ptr<HeroState> hero = navigator.hero();
    hero->health = Minefield::HINT_COST;
    key(KeyCode::KEY_H);
    ASSERT_EQ(hero->health, HeroState::NO_HEALTH);
    step();
    const FallReveal* reveal = boardOf(game)->fallReveal();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->lastBlowMark(), nullptr);
    EXPECT_TRUE(shows(cellAt(game, 0, 0), FallReveal::FRAME_UNEXPLODED));
}

// The roll cannot be written at the fall: the end screen, shown after the
// reveal, tells it, though it writes nothing itself.
TEST_F(FallRevealTest, ARecordThatFailedAtTheFallIsToldByTheEndScreen) {
    Game* game = startGameWithLayout({"*...", "....", "....", "...."});
    honour_roll_testing::setBeforeReplaceHook(
        [](const std::filesystem::path&) { return std::make_error_code(std::errc::no_space_on_device); });
    livingHero()->health = Minefield::EXPLOSION_DAMAGE;
    ::testing::internal::CaptureStderr();
    cellAt(game, 0, 0).open();
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(livingHero());
    honour_roll_testing::setBeforeReplaceHook(nullptr);
    step(framesIn(DeshBar::FALL_REVEAL_SEC + 0.5F, CLOCK_TICK_SEC), CLOCK_TICK_SEC);
    const GameOver* end = shownGameOver();
    ASSERT_NE(end, nullptr);
    const auto* line = dynamic_cast<const engine::Label*>(end->getChildByTag(GameOver::TAG_SAVE_FAILURE));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), "阵亡记录未能保存：磁盘空间不足");
    EXPECT_TRUE(honourRoll().empty()) << "the end screen tried no second write";
}

// The last safe cell opens: during the fade the mines left get their flags,
// and the end screen still counts only the flags the player set.
TEST_F(FallRevealTest, AClearedBoardFlagsItsLastMinesWithoutCountingThem) {
    Game* game = startGameWithLayout({"*...", "....", "..*.", "...*"});
    cellAt(game, 2, 2).toggleFlag();
    openSafeCells(game);
    step(framesIn(0.2F));
    ASSERT_TRUE(fadeRunning());
    for (const auto& [row, column] : {std::pair{0, 0}, std::pair{2, 2}, std::pair{3, 3}}) {
        EXPECT_TRUE(cellAt(game, row, column).flagged());
        EXPECT_TRUE(shows(cellAt(game, row, column), MineSprite::FRAME_FLAG));
    }
    EXPECT_EQ(counterText(statusBarOf(game), DeshBar::TAG_MINES), "0");
    step(framesIn(3.0F));
    ASSERT_NE(shownGameOver(), nullptr);
    EXPECT_EQ(livingHero()->minesCleared, 1);
}

}  // namespace
