// A mission ends once: whichever end begins first, cleared or lost, is the
// only one, even when the other would follow during the fade or in the same
// frame.

#include <gtest/gtest.h>

#include "../hud/MissionFixture.h"

namespace {

using mission_test::MissionFixture;

class MissionEndTest : public MissionFixture {};

// The last safe cell opens while a mine is still due to go off next to one
// that has just exploded; that mine would take the hero's last health during
// the fade to the cleared screen.
TEST_F(MissionEndTest, MinesDueAfterTheBoardIsClearedTakeNoHealthAndStartNoSecondEnd) {
    Game* game = startGameWithLayout({"**..", "....", "....", "...."});
    currentHero->health = 0.1F;
    cellAt(game, 0, 0)->open();
    openSafeCells(game);
    const float healthAtClear = currentHero->health;
    ASSERT_GT(healthAtClear, 0.0F);

    runFor(0.11F);
    ASSERT_TRUE(fadeRunning());
    runFor(3.0F);

    ASSERT_NE(shownGameOver(), nullptr);
    EXPECT_FALSE(fadeRunning());
    ASSERT_TRUE(currentHero) << "the hero won the mission and lives on";
    EXPECT_EQ(currentHero->missionCount, 1) << "the mission is counted once";
    EXPECT_FLOAT_EQ(currentHero->health, healthAtClear);
    EXPECT_FALSE(std::filesystem::exists(HONOUR_ROLL_FILE)) << "no record of a hero who cleared the mission";
}

// Health reaches zero in the frame the board becomes cleared: the status
// bar's update runs first and ends the mission as lost; the clear check of
// that frame must not start the cleared end over it.
TEST_F(MissionEndTest, ALossInTheFrameTheBoardIsClearedIsTheOnlyEnd) {
    Game* game = startGameWithLayout({"*...", "....", "....", "...*"});
    // Frames of the clear check's interval, so that it runs in every frame
    // once its first frame has started it.
    step(1, Game::CLEAR_CHECK_SEC);
    currentHero->health = 0.05F;
    openSafeCells(game);
    cellAt(game, 0, 0)->open();
    ASSERT_EQ(currentHero->health, 0.0F);

    runFor(1.0F, Game::CLEAR_CHECK_SEC);

    EXPECT_FALSE(fadeRunning());
    const GameOver* end = shownGameOver();
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(currentHero);
    ASSERT_EQ(honourRoll().size(), 1U);
    EXPECT_EQ(honourRoll()[0].missionNum, 1);
}

}  // namespace
