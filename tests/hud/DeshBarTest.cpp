// The status bar in a running game screen: its column, the counters, the
// hit and heal feedback, the mission clock and the lost mission.

#include <gtest/gtest.h>
#include <string>

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/SimpleAudioEngine.h"

#include "hud/Bag.h"

#include "MissionFixture.h"

namespace {

using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;
using mission_test::Layout;
using mission_test::MissionFixture;

class DeshBarTest : public MissionFixture {
protected:
    static Sprite* portraitOf(const DeshBar* bar) {
        return static_cast<Sprite*>(bar->getChildByTag(DeshBar::TAG_PORTRAIT));
    }
    static float barScale(const DeshBar* bar) { return bar->getChildByTag(DeshBar::TAG_HEALTH_BAR)->getScaleX(); }
    static float trailScale(const DeshBar* bar) { return bar->getChildByTag(DeshBar::TAG_HEALTH_TRAIL)->getScaleX(); }
    static int particleSystemsOn(const Node* node) {
        int systems = 0;
        for (const Node* child : node->getChildren()) {
            systems += dynamic_cast<const engine::ParticleSystemQuad*>(child) != nullptr ? 1 : 0;
        }
        return systems;
    }
    static bool shows(const Sprite* sprite, const char* frameName) {
        return sprite->getSpriteFrame() == sharedFrameCache->getSpriteFrameByName(frameName);
    }
    // Effects started so far: how long one plays out does not change it.
    static int effectsStarted() { return static_cast<int>(engine::SimpleAudioEngine::getInstance()->lastEffectId()); }
};

TEST_F(DeshBarTest, TheColumnStacksPortraitHealthBagAndCounters) {
    Game* game = startGame(10, 10, 10);
    const DeshBar* bar = statusBarOf(game);
    EXPECT_EQ(bar->getPosition(), Vec2(DeshBar::POSITION_X, 0.0F));

    const Node* bag = bar->getChildByTag(DeshBar::TAG_BAG);
    ASSERT_NE(dynamic_cast<const Bag*>(bag), nullptr);

    // Top to bottom: portrait, health bar, bag, then the four counters.
    const int column[] = {DeshBar::TAG_PORTRAIT, DeshBar::TAG_HEALTH_BAR, DeshBar::TAG_BAG,       DeshBar::TAG_TIMER,
                          DeshBar::TAG_MINES,    DeshBar::TAG_FLAGS,      DeshBar::TAG_EXPLOSIONS};
    for (std::size_t i = 1; i < std::size(column); ++i) {
        const engine::Rect upper = bar->getChildByTag(column[i - 1])->getBoundingBox();
        const engine::Rect lower = bar->getChildByTag(column[i])->getBoundingBox();
        EXPECT_LE(lower.getMaxY(), upper.getMinY()) << "tag " << column[i] << " below tag " << column[i - 1];
    }
    for (int tag : {DeshBar::TAG_TIMER, DeshBar::TAG_MINES, DeshBar::TAG_FLAGS, DeshBar::TAG_EXPLOSIONS}) {
        EXPECT_NE(dynamic_cast<engine::Label*>(bar->getChildByTag(tag)->getChildByTag(tag)), nullptr) << tag;
    }
    // The lower part of the column, to the unit: the bag hangs 15 below the
    // bar, the clock's centre 40 below the bag, and each further icon's centre
    // half its own height and 30 more below the centre of the one above.
    const Node* healthBar = bar->getChildByTag(DeshBar::TAG_HEALTH_BAR);
    EXPECT_FLOAT_EQ(bag->getPositionY(), healthBar->getPositionY() - healthBar->getContentSize().height -
                                             bag->getContentSize().height * 0.5F - 15.0F);
    const Node* timer = bar->getChildByTag(DeshBar::TAG_TIMER);
    EXPECT_FLOAT_EQ(timer->getPositionY(), bag->getPositionY() - bag->getContentSize().height * 0.5F - 40.0F);
    const Node* above = timer;
    for (int tag : {DeshBar::TAG_MINES, DeshBar::TAG_FLAGS, DeshBar::TAG_EXPLOSIONS}) {
        const Node* icon = bar->getChildByTag(tag);
        EXPECT_FLOAT_EQ(icon->getPositionY(), above->getPositionY() - icon->getContentSize().height * 0.5F - 30.0F)
            << tag;
        EXPECT_FLOAT_EQ(icon->getPositionX(), 0.0F) << tag;
        above = icon;
    }
    // The bar and its trail start full and grow to the right from x = -100.
    EXPECT_FLOAT_EQ(barScale(bar), 1.0F);
    EXPECT_FLOAT_EQ(bar->getChildByTag(DeshBar::TAG_HEALTH_BAR)->getBoundingBox().getMinX(), -100.0F);

    // The idle face changes every 0.4 s.
    const Sprite* portrait = portraitOf(bar);
    EXPECT_TRUE(shows(portrait, "peo_head2_0.png"));
    step(framesIn(0.5F));
    EXPECT_TRUE(shows(portrait, "peo_head2_1.png"));
    step(framesIn(0.4F));
    EXPECT_TRUE(shows(portrait, "peo_head2_2.png"));
}

TEST_F(DeshBarTest, CountersShowTheAskedMinesBeforeTheFirstClickThenHiddenMinesLessFlags) {
    Game* game = startGame(15, 10, 10);
    const DeshBar* bar = statusBarOf(game);
    step();
    EXPECT_EQ(counterText(bar, DeshBar::TAG_MINES), "15");

    click(scenePointOf(game, 9, 9), 1);
    step();
    EXPECT_EQ(counterText(bar, DeshBar::TAG_FLAGS), "1");
    EXPECT_EQ(counterText(bar, DeshBar::TAG_MINES), "15") << "no mines are placed before the first left click";

    click(scenePointOf(game, 0, 0));
    step();
    const auto hiddenMine = [](const Minefield::Cell& cell) { return cell.value == Minefield::MINE; };
    const int hidden = countCells(boardOf(game), hiddenMine);
    ASSERT_GT(hidden, 0);
    EXPECT_EQ(counterText(bar, DeshBar::TAG_MINES), std::to_string(hidden - 1));

    // Flags on more cells than there are hidden mines drive the count below zero.
    int flags = 1;
    for (const CellRef& cell : cellsOf(boardOf(game))) {
        if (flags < hidden + 2 && !cell.opened() && !cell.flagged()) {
            cell.toggleFlag();
            ++flags;
        }
    }
    step();
    EXPECT_EQ(counterText(bar, DeshBar::TAG_FLAGS), std::to_string(hidden + 2));
    EXPECT_EQ(counterText(bar, DeshBar::TAG_MINES), "-2");
}

TEST_F(DeshBarTest, AnExplodedMineLeavesTheMineCountAndAGuardedOneRaisesNoCounter) {
    Game* game = startGameWithLayout({"*.*.", "....", "....", "...."});
    const DeshBar* bar = statusBarOf(game);
    step();
    EXPECT_EQ(counterText(bar, DeshBar::TAG_MINES), "2");

    cellAt(game, 0, 0).open();
    step();
    EXPECT_EQ(counterText(bar, DeshBar::TAG_MINES), "1");
    EXPECT_EQ(counterText(bar, DeshBar::TAG_EXPLOSIONS), "1");

    livingHero()->mineGuard = true;
    cellAt(game, 0, 2).open();
    step();
    EXPECT_EQ(counterText(bar, DeshBar::TAG_MINES), "0");
    EXPECT_EQ(counterText(bar, DeshBar::TAG_EXPLOSIONS), "1");
}

TEST_F(DeshBarTest, AFallShakesThePortraitAndTheTrailFollowsTheBar) {
    Game* game = startGame(10, 10, 10);
    const DeshBar* bar = statusBarOf(game);
    Sprite* portrait = portraitOf(bar);
    const Vec2 portraitHome = portrait->getPosition();

    livingHero()->addHealth(-0.05F);
    step();
    EXPECT_FLOAT_EQ(barScale(bar), 0.95F) << "the bar follows at once";
    EXPECT_FLOAT_EQ(trailScale(bar), 1.0F) << "the trail still shows the old health";
    step(framesIn(0.1F));
    EXPECT_TRUE(shows(portrait, "peo_head_hit.png"));
    EXPECT_NE(portrait->getPosition(), portraitHome) << "shaking";

    step(framesIn(0.5F));
    EXPECT_FLOAT_EQ(trailScale(bar), 0.95F);
    EXPECT_EQ(portrait->getPosition(), portraitHome) << "the shake ends where it started";
}

// A rise of more than 0.05 sparkles and plays the eating sound once; a
// smaller one (a heal that hits the ceiling) moves the bar silently.
TEST_F(DeshBarTest, OnlyARiseAboveFiveHundredthsGivesTheHealFeedback) {
    struct Case {
        float startHealth;
        float heal;
        float shownAfter;
        bool feedback;
    };
    const Case cases[] = {{0.97F, 0.1F, 1.0F, false}, {0.5F, 0.12F, 0.62F, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startHealth);
        director()->reset();
        director()->setOpenGLView(&view());
        livingHero()->health = c.startHealth;
        Game* game = startGame(10, 10, 10);
        const DeshBar* bar = statusBarOf(game);
        engine::SimpleAudioEngine::getInstance()->stopAllEffects();
        const int effectsBefore = effectsStarted();

        livingHero()->addHealth(c.heal);
        step();
        EXPECT_FLOAT_EQ(barScale(bar), c.shownAfter);
        EXPECT_EQ(particleSystemsOn(portraitOf(bar)), c.feedback ? 1 : 0);
        EXPECT_EQ(effectsStarted() - effectsBefore, c.feedback ? 1 : 0);
        EXPECT_FLOAT_EQ(trailScale(bar), c.startHealth) << "the trail is left under the bar";
    }
}

TEST_F(DeshBarTest, TwentyExplosionsFromFullHealthEndTheMissionWithExactlyNoHealth) {
    // Twenty mines that set each other off from the first.
    Game* game = startGameWithLayout({"*****", "*****", "*****", "*****", ".....", "....."});
    const RefPtr<DeshBar> bar(statusBarOf(game));
    const RefPtr<BoardLayer> board(boardOf(game));
    const auto exploded = [](const Minefield::Cell& cell) { return cell.value == Minefield::MINE_EXPLODED; };

    cellAt(game, 0, 0).open();
    // The fall discards the hero at once.
    for (int frame = 0; frame < 100 && livingHero() && livingHero()->health > HeroState::NO_HEALTH; ++frame) {
        EXPECT_LT(countCells(board.get(), exploded), 20) << "the hero outlives every explosion before the twentieth";
        step(1, CLOCK_TICK_SEC);
    }
    EXPECT_EQ(countCells(board.get(), exploded), 20);
    step();
    EXPECT_EQ(barScale(bar.get()), 0.0F);
    step(framesIn(DeshBar::FALL_REVEAL_SEC + CLOCK_TICK_SEC, CLOCK_TICK_SEC), CLOCK_TICK_SEC);
    ASSERT_FALSE(livingHero()) << "the lost mission discards the hero";
    const GameOver* end = shownGameOver();
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(fadeRunning()) << "a lost mission ends without a fade";
    ASSERT_EQ(honourRoll().size(), 1U);
    EXPECT_EQ(honourRoll().front().missionNum, 1);
}

// The clock is a timer due at each whole second of mission time: an idle
// mission wakes once a second for it, not ten times.
TEST_F(DeshBarTest, TheClockCountsWholeSecondsAndStandsStillWhileTheScreenIsCovered) {
    Game* game = startGame(10, 10, 10);
    const DeshBar* bar = statusBarOf(game);
    step();  // the timer's first frame starts it
    ASSERT_EQ(bar->elapsedTime(), 0.0F);
    step(9, CLOCK_TICK_SEC);
    EXPECT_EQ(bar->elapsedTime(), 0.0F);
    EXPECT_EQ(counterText(bar, DeshBar::TAG_TIMER), "0") << "whole seconds only";
    step(1, CLOCK_TICK_SEC);
    EXPECT_EQ(bar->elapsedTime(), 1.0F);
    EXPECT_EQ(counterText(bar, DeshBar::TAG_TIMER), "1");
    step(15, CLOCK_TICK_SEC);
    EXPECT_EQ(bar->elapsedTime(), 2.0F);
    EXPECT_EQ(counterText(bar, DeshBar::TAG_TIMER), "2");

    // The game menu is pushed over the screen, which pauses it.
    director()->pushScene(engine::Scene::create());
    step(framesIn(3.0F));
    EXPECT_EQ(bar->elapsedTime(), 2.0F);
    director()->popScene();
    step(framesIn(1.0F));
    EXPECT_EQ(bar->elapsedTime(), 3.0F);
}

TEST_F(DeshBarTest, ALostMissionHandsOverOnlyFlaggedHiddenMines) {
    Game* game = startGameWithLayout({"**..", "*...", "....", "...*"});
    cellAt(game, 0, 0).toggleFlag();
    cellAt(game, 0, 1).toggleFlag();
    cellAt(game, 2, 2).toggleFlag();  // a safe cell
    cellAt(game, 3, 3).open();        // an exploded mine
    const std::vector<Vec2> expected = {cellAt(game, 0, 0)->convertToWorldSpace(Vec2::ZERO),
                                        cellAt(game, 0, 1)->convertToWorldSpace(Vec2::ZERO)};
    livingHero()->health = Minefield::EXPLOSION_DAMAGE;
    cellAt(game, 1, 0).open();  // the fatal blast
    step();
    step(framesIn(DeshBar::FALL_REVEAL_SEC + FRAME_SEC * 2.0F));

    const GameOver* end = shownGameOver();
    ASSERT_NE(end, nullptr);
    std::vector<Vec2> flagsShown;
    for (const Node* child : end->getChildren()) {
        for (const Node* flag : child->getChildren()) {
            const auto* sprite = dynamic_cast<const Sprite*>(flag);
            if (sprite != nullptr && shows(sprite, GameOver::FLAG_FRAME)) {
                flagsShown.push_back(flag->convertToWorldSpace(Vec2::ZERO));
            }
        }
    }
    ASSERT_EQ(flagsShown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(flagsShown[i].x, expected[i].x, 1e-3F);
        EXPECT_NEAR(flagsShown[i].y, expected[i].y, 1e-3F);
    }
    ASSERT_EQ(honourRoll().size(), 1U);
    EXPECT_EQ(honourRoll().front().msNum, 2);
}

}  // namespace
