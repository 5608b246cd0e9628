// A mission ends once: whichever end begins first, cleared or lost, is the
// only one, even when the other would follow during the fade or in the same
// frame.

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

#include "model/FileLock.h"
#include "model/HeroSave.h"
#include "model/HeroStats.h"
#include "model/SaveFolderClaim.h"
#include "screens/HeroKeeper.h"

#include "../hud/MissionFixture.h"

namespace {

using mission_test::MissionFixture;

class MissionEndTest : public MissionFixture {};

// The last safe cell opens while a mine is still due to go off next to one
// that has just exploded; that mine would take the hero's last health during
// the fade to the cleared screen.
TEST_F(MissionEndTest, MinesDueAfterTheBoardIsClearedTakeNoHealthAndStartNoSecondEnd) {
    Game* game = startGameWithLayout({"**..", "....", "....", "...."});
    livingHero()->health = 0.1F;
    cellAt(game, 0, 0).open();
    openSafeCells(game);
    const float healthAtClear = livingHero()->health;
    ASSERT_GT(healthAtClear, 0.0F);

    step(framesIn(0.11F));
    ASSERT_TRUE(fadeRunning());
    step(framesIn(3.0F));

    ASSERT_NE(shownGameOver(), nullptr);
    EXPECT_FALSE(fadeRunning());
    ASSERT_TRUE(livingHero()) << "the hero won the mission and lives on";
    EXPECT_EQ(livingHero()->missionCount, 1) << "the mission is counted once";
    EXPECT_FLOAT_EQ(livingHero()->health, healthAtClear);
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
    const std::shared_ptr<HeroState> hero = navigator.hero();
    hero->health = 0.05F;
    openSafeCells(game);
    cellAt(game, 0, 0).open();
    ASSERT_EQ(hero->health, 0.0F);

    step(1, Game::CLEAR_CHECK_SEC);
    EXPECT_TRUE(game->savedMission().has_value()) << "a fall on a cleared board is not taken for a clear";
    step(framesIn(DeshBar::FALL_REVEAL_SEC + 1.0F, Game::CLEAR_CHECK_SEC), Game::CLEAR_CHECK_SEC);

    EXPECT_FALSE(fadeRunning());
    const GameOver* end = shownGameOver();
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(livingHero());
    ASSERT_EQ(honourRoll().size(), 1U);
    EXPECT_EQ(honourRoll()[0].missionNum, 1);
}

// The game may end while the fallen board is on show (a quit, a logout, a
// kill): the fallen hero is on the roll from the moment of the fall and kept
// nowhere, in a game that keeps heroes or in a second one in the same folder
// that keeps none, and on a board the fall left cleared too.
TEST_F(MissionEndTest, AGameEndedDuringTheRevealHasTheFallenHeroOnTheRollAndKeepsNone) {
    struct Case {
        const char* label;
        bool boardCleared;
        bool secondGameInFolder;
    };
    const Case cases[] = {{"board not cleared", false, false},
                          {"board cleared in the fall", true, false},
                          {"second game in the folder", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        director()->reset();
        director()->setOpenGLView(&view());
        std::filesystem::remove(HONOUR_ROLL_FILE);
        makeHero("倒下");
        std::optional<SaveFolderClaim> firstGame;
        if (c.secondGameInFolder) firstGame.emplace();
        auto keeper = std::make_unique<HeroKeeper>(heroToKeep());
        Game* game = startGameWithLayout({"*...", "....", "....", "...*"});
        step(1, Game::CLEAR_CHECK_SEC);
        keeper->flush();
        ASSERT_EQ(std::filesystem::exists(HERO_SAVE_FILE), !c.secondGameInFolder) << "kept while alive";

        livingHero()->health = Minefield::EXPLOSION_DAMAGE;
        if (c.boardCleared) openSafeCells(game);
        cellAt(game, 0, 0).open();
        step(1, Game::CLEAR_CHECK_SEC);
        ASSERT_EQ(shownGameOver(), nullptr) << "still the fallen board";
        const std::vector<HonourRecord> roll = honourRoll();
        ASSERT_EQ(roll.size(), 1U) << "on the roll already, so that even a kill now loses nothing";
        EXPECT_EQ(roll[0].name, "倒下");

        // A quit or a logout keeps what is in play as the program ends.
        keeper->keep();
        keeper.reset();
        EXPECT_FALSE(std::filesystem::exists(HERO_SAVE_FILE));
        EXPECT_EQ(honourRoll().size(), 1U);
    }
}

// The points per mine of the board and the seconds of the clock reach the
// hero's totals (and, after a death, the record) each in its own place. Three
// mines on 4 × 4 are worth trunc(1 + 1 + 18.75² / 5) = 72 points each; two
// of them are flagged, and the clock stands at 2.3 s when the mission ends.
TEST_F(MissionEndTest, PointsPerMineAndSecondsReachTheTotalsAndTheRecordUnswapped) {
    constexpr int POINTS_PER_MINE = 72;
    constexpr int FLAGGED_MINES = 2;
    constexpr int SECONDS = 2;
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "lost" : "cleared");
        director()->reset();
        director()->setOpenGLView(&view());
        makeHero("测试英雄");
        std::filesystem::remove(HONOUR_ROLL_FILE);
        Game* game = startGameWithLayout({"**..", "....", "....", "...*"});
        ASSERT_EQ(boardOf(game)->minefield().pointsPerMine(), POINTS_PER_MINE);
        step(framesIn(2.35F, CLOCK_TICK_SEC), CLOCK_TICK_SEC);
        cellAt(game, 0, 0).toggleFlag();
        cellAt(game, 0, 1).toggleFlag();
        HeroState* hero = livingHero();

        if (lost) {
            livingHero()->health = Minefield::EXPLOSION_DAMAGE;
            cellAt(game, 3, 3).open();
        } else {
            openSafeCells(game);
        }
        step(1, CLOCK_TICK_SEC);
        // A fallen hero's board stays on show a while; its clock stands still.
        if (lost) step(framesIn(DeshBar::FALL_REVEAL_SEC + CLOCK_TICK_SEC, CLOCK_TICK_SEC), CLOCK_TICK_SEC);
        ASSERT_NE(shownGameOver(), nullptr);

        if (lost) {
            ASSERT_EQ(honourRoll().size(), 1U);
            EXPECT_EQ(honourRoll()[0].point, POINTS_PER_MINE * FLAGGED_MINES);
            EXPECT_EQ(honourRoll()[0].time, SECONDS);
            EXPECT_EQ(honourRoll()[0].msNum, FLAGGED_MINES);
        } else {
            ASSERT_EQ(livingHero(), hero);
            EXPECT_EQ(hero->totalPoints, POINTS_PER_MINE * FLAGGED_MINES);
            EXPECT_EQ(hero->totalSeconds, SECONDS);
            EXPECT_EQ(hero->minesCleared, FLAGGED_MINES);
        }
    }
}

// A cleared mission's end screen shows its records: the first clear of a
// kind of board has nothing to beat, a faster second one is a new record, a
// slower third is not. A records file that cannot take the entry costs the
// line, never the end screen.
TEST_F(MissionEndTest, TheEndScreenShowsANewRecordOnlyForAClearFasterThanTheBest) {
    struct Case {
        const char* label;
        float playSec;
        bool newRecord;
    };
    const Case clears[] = {{"first clear", 3.0F, false}, {"faster", 1.0F, true}, {"slower", 2.0F, false}};
    for (const Case& c : clears) {
        SCOPED_TRACE(c.label);
        director()->reset();
        director()->setOpenGLView(&view());
        Game* game = startGameWithLayout({"*...", "....", "....", "...*"});
        step(framesIn(c.playSec, Game::CLEAR_CHECK_SEC), Game::CLEAR_CHECK_SEC);
        openSafeCells(game);
        step(framesIn(3.0F));
        const GameOver* end = shownGameOver();
        ASSERT_NE(end, nullptr);
        ASSERT_NE(end->getChildByTag(GameOver::TAG_RECORDS), nullptr);
        EXPECT_EQ(end->getChildByTag(GameOver::TAG_NEW_RECORD) != nullptr, c.newRecord);
    }
    EXPECT_EQ(loadHeroStats().records.size(), 3U);

    director()->reset();
    director()->setOpenGLView(&view());
    hero_stats_testing::setLockWait(std::chrono::milliseconds(0));
    {
        const FileLock anotherGame(HERO_STATS_FILE);
        Game* game = startGameWithLayout({"*...", "....", "....", "...*"});
        openSafeCells(game);
        step(framesIn(3.0F));
    }
    hero_stats_testing::setLockWait(FileLock::DEFAULT_WAIT);
    const GameOver* end = shownGameOver();
    ASSERT_NE(end, nullptr) << "the game goes on without its records";
    EXPECT_EQ(end->getChildByTag(GameOver::TAG_RECORDS), nullptr) << "no figures for a clear that was not stored";
    EXPECT_EQ(loadHeroStats().records.size(), 3U);
}

}  // namespace
