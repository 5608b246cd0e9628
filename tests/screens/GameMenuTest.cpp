// The game menu over a running mission, on the real scene stack: opening it
// with its button or Escape, the mission frozen underneath, going back,
// restarting, help and back to the title.

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemFont.h"

#include "model/HeroStats.h"
#include "screens/GameMenu.h"
#include "screens/Help.h"
#include "screens/Title.h"

#include "../hud/MissionFixture.h"

namespace {

using engine::KeyCode;
using engine::Node;
using engine::RefPtr;
using engine::Scene;
using engine::Vec2;
using mission_test::Layout;
using mission_test::MissionFixture;

// Two touching mines in the top-left corner: opening one sets the other off
// a moment later. Four rows and six columns, so that a swap would show.
const Layout CHAIN = {"**....", "......", "......", "......"};

class GameMenuTest : public MissionFixture {
protected:
    enum class Way { Button, Escape };

    // The layer of the running scene, if it is of that kind.
    template <class Screen>
    static Screen* shown() {
        Scene* scene = director()->getRunningScene();
        if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<Screen*>(scene->getChildren().front());
    }

    // An item of one of the screen's menus.
    static engine::MenuItem* itemOf(const Node* screen, int tag) {
        for (Node* child : screen->getChildren()) {
            if (dynamic_cast<engine::Menu*>(child) == nullptr) continue;
            if (Node* found = child->getChildByTag(tag)) return dynamic_cast<engine::MenuItem*>(found);
        }
        return nullptr;
    }

    static Vec2 worldCentre(const Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }

    // A left click where a player would click the item, and the frame that
    // follows it.
    static void clickOn(const Node* node) {
        ASSERT_NE(node, nullptr);
        click(worldCentre(node));
        step();
    }

    static void press(KeyCode keyCode) {
        input().keyDown(keyCode);
        input().keyUp(keyCode);
    }

    // Opens the menu over the running game and runs the frame that shows it.
    static GameMenu* openMenu(const Game* game, Way way) {
        if (way == Way::Button) {
            click(worldCentre(itemOf(game, Game::TAG_MENU_BUTTON)));
        } else {
            press(KeyCode::KEY_ESCAPE);
        }
        step();
        return shown<GameMenu>();
    }

    static void choose(const GameMenu* menu, int tag) { clickOn(itemOf(menu, tag)); }

    // Frames run until the cell has gone off; limit + 1 when it has not.
    static int framesUntilExploded(const CellRef& cell, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            step();
            if (cell.value() == Minefield::MINE_EXPLODED) return frame;
        }
        return limit + 1;
    }

    static void restartDirector(engine::GLView& view) {
        director()->reset();
        director()->setOpenGLView(&view);
        random_source::seedFromClock();
    }
};

TEST_F(GameMenuTest, TheMenuButtonAndEscapeOpenTheMenuOverThePausedMission) {
    for (const Way way : {Way::Button, Way::Escape}) {
        SCOPED_TRACE(way == Way::Button ? "the menu button" : "Escape");
        restartDirector(view());
        Game* game = startGame(10, 8, 12);
        const Scene* gameScene = director()->getRunningScene();
        const GameMenu* menu = openMenu(game, way);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(director()->getSceneCount(), 2U);
        EXPECT_FALSE(gameScene->isRunning()) << "the game waits underneath";

        // The column stands at four fifths of the width, from five sixths of
        // the height down, 15 units between the buttons.
        float previousBottom = 0.0F;
        for (const int tag : {GameMenu::TAG_BACK, GameMenu::TAG_RESTART, GameMenu::TAG_HELP, GameMenu::TAG_TITLE}) {
            const engine::MenuItem* item = itemOf(menu, tag);
            ASSERT_NE(item, nullptr) << tag;
            const Vec2 centre = worldCentre(item);
            const float half = item->getContentSize().height / 2;
            EXPECT_FLOAT_EQ(centre.x, 1024.0F / 5 * 4) << tag;
            if (tag == GameMenu::TAG_BACK) {
                EXPECT_FLOAT_EQ(centre.y, 700.0F / 6 * 5) << tag;
            } else {
                EXPECT_NEAR(previousBottom - (centre.y + half), GameMenu::ITEM_GAP, 1e-3F) << tag;
            }
            previousBottom = centre.y - half;
        }
    }
}

// The frame that shows the menu is the mission's last until the menu is
// popped, and the frame that pops it resumes the mission only after its own
// update: the chain goes off exactly as many mission frames after the first
// mine as it would have without the menu.
TEST_F(GameMenuTest, WhileTheMenuIsShownNothingMovesUnderneath) {
    constexpr int FRAMES_LIMIT = 200;
    Game* game = startGameWithLayout(CHAIN);
    random_source::seedFromClock();
    cellAt(game, 0, 0).open();
    const int chainFrames = framesUntilExploded(cellAt(game, 0, 1), FRAMES_LIMIT);
    ASSERT_LE(chainFrames, FRAMES_LIMIT);

    // The mine, then the banner set sliding, then the menu, all while the
    // chain's delay runs.
    constexpr int FRAMES_BEFORE_MENU = 10;
    constexpr int BANNER_FRAMES_BEFORE_MENU = 2;
    constexpr int FRAMES_IN_MENU = 300;
    restartDirector(view());
    game = startGameWithLayout(CHAIN);
    livingHero()->health = 1.0F;
    step(framesIn(1.2F));  // past the clock's first whole second
    random_source::seedFromClock();
    cellAt(game, 0, 0).open();
    step(FRAMES_BEFORE_MENU - BANNER_FRAMES_BEFORE_MENU - 1);
    click(worldCentre(itemOf(game, Game::TAG_CONTROLS_BUTTON)));
    step(BANNER_FRAMES_BEFORE_MENU);
    const GameMenu* menu = openMenu(game, Way::Button);
    ASSERT_NE(menu, nullptr);

    const DeshBar* bar = statusBarOf(game);
    const Node* banner = game->getChildByTag(Game::TAG_BANNER);
    const float clock = bar->elapsedTime();
    const float bannerX = banner->getPositionX();
    ASSERT_GT(clock, 0.0F) << "the clock was running";
    ASSERT_LT(bannerX, 1024.0F);
    ASSERT_GT(bannerX, 1024.0F - Game::BANNER_TRAVEL) << "the banner was still sliding in";
    step(FRAMES_IN_MENU);
    EXPECT_EQ(bar->elapsedTime(), clock);
    EXPECT_EQ(banner->getPositionX(), bannerX);
    EXPECT_EQ(cellAt(game, 0, 1).value(), Minefield::MINE) << "the chain waits";
    EXPECT_FLOAT_EQ(livingHero()->health, 0.95F);

    choose(menu, GameMenu::TAG_BACK);
    ASSERT_EQ(shown<Game>(), game);
    EXPECT_EQ(framesUntilExploded(cellAt(game, 0, 1), FRAMES_LIMIT), chainFrames - FRAMES_BEFORE_MENU);
    EXPECT_FLOAT_EQ(livingHero()->health, 0.9F);
    step(framesIn(1.0F));
    EXPECT_GT(bar->elapsedTime(), clock + 0.5F) << "the clock runs again";
    EXPECT_FLOAT_EQ(banner->getPositionX(), 1024.0F - Game::BANNER_TRAVEL);
}

// A second press or key before the switch must not pop the game as well.
TEST_F(GameMenuTest, BackAndEscapeReturnToTheMissionWhichListensAgain) {
    struct Case {
        const char* name;
        bool button;
        bool escape;
    };
    const Case cases[] = {
        {"the back button", true, false},
        {"Escape", false, true},
        {"both before the switch", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartDirector(view());
        Game* game = startGameWithLayout(CHAIN);
        const GameMenu* menu = openMenu(game, Way::Escape);
        ASSERT_NE(menu, nullptr);
        if (c.button) click(worldCentre(itemOf(menu, GameMenu::TAG_BACK)));
        if (c.escape) press(KeyCode::KEY_ESCAPE);
        step(2);
        EXPECT_EQ(shown<Game>(), game);
        EXPECT_EQ(director()->getSceneCount(), 1U);
        EXPECT_FALSE(director()->isEnded());

        click(scenePointOf(game, 3, 5));
        step();
        EXPECT_TRUE(cellAt(game, 3, 5).opened()) << "the board takes clicks again";
    }
}

// The abandoned mission goes with the menu: the stack never grows, its
// pending explosions never reach the hero, and the new board has the same
// size and mine count.
TEST_F(GameMenuTest, RestartBuildsTheSameBoardAndLeavesNoDeadMissionBehind) {
    constexpr int RESTARTS = 10;
    Game* game = startGameWithLayout(CHAIN);
    for (int restart = 1; restart <= RESTARTS; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart));
        cellAt(game, 0, 0).open();
        const float health = livingHero()->health;
        RefPtr<Scene> abandoned(director()->getRunningScene());
        const std::size_t depth = director()->getSceneCount();

        const GameMenu* menu = openMenu(game, restart % 2 == 0 ? Way::Escape : Way::Button);
        ASSERT_NE(menu, nullptr);
        click(worldCentre(itemOf(menu, GameMenu::TAG_RESTART)));
        EXPECT_TRUE(restartRequested);
        step();
        EXPECT_FALSE(restartRequested) << "cleared once the restarted mission has entered";
        Game* restarted = shown<Game>();
        ASSERT_NE(restarted, nullptr);
        ASSERT_NE(restarted, game);
        EXPECT_EQ(director()->getSceneCount(), depth);
        EXPECT_EQ(abandoned->getReferenceCount(), 1U) << "only this test still holds the old game";

        const BoardLayer* board = boardOf(restarted);
        EXPECT_EQ(board->minefield().mineCount(), 2);
        EXPECT_EQ(board->minefield().rows(), 4);
        EXPECT_EQ(board->minefield().columns(), 6);
        EXPECT_TRUE(board->minefield().firstClickPending()) << "a fresh board";
        step(framesIn(2.0F));
        EXPECT_FLOAT_EQ(livingHero()->health, health) << "the abandoned chain never goes off";
        layMines(restarted, CHAIN);
        game = restarted;
    }
}

TEST_F(GameMenuTest, HelpFromTheMenuReturnsToTheMenuWhoseButtonsStillWork) {
    Game* game = startGameWithLayout(CHAIN);
    GameMenu* menu = openMenu(game, Way::Button);
    ASSERT_NE(menu, nullptr);
    choose(menu, GameMenu::TAG_HELP);
    ASSERT_NE(shown<Help>(), nullptr);
    EXPECT_EQ(director()->getSceneCount(), 3U);

    for (int page = 1; page <= Help::PAGE_COUNT; ++page) {
        click(Vec2(512.0F, 350.0F));
        step();
    }
    EXPECT_EQ(shown<GameMenu>(), menu);
    EXPECT_EQ(director()->getSceneCount(), 2U);

    choose(menu, GameMenu::TAG_BACK);
    EXPECT_EQ(shown<Game>(), game);
    EXPECT_EQ(director()->getSceneCount(), 1U);
}

TEST_F(GameMenuTest, TitleShowsTheTitleFaceAndNeitherTheMenuNorTheGameComesBack) {
    Game* game = startGameWithLayout(CHAIN);
    cellAt(game, 0, 0).open();
    RefPtr<Scene> abandoned(director()->getRunningScene());
    const GameMenu* menu = openMenu(game, Way::Button);
    ASSERT_NE(menu, nullptr);
    RefPtr<Scene> menuScene(director()->getRunningScene());
    choose(menu, GameMenu::TAG_TITLE);

    const Title* title = shown<Title>();
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->getChildByTag(Title::TAG_MINE_SLIDER), nullptr) << "the face with the setup controls";
    EXPECT_EQ(director()->getSceneCount(), 1U);
    EXPECT_EQ(abandoned->getReferenceCount(), 1U);
    EXPECT_EQ(menuScene->getReferenceCount(), 1U);
    step(framesIn(2.0F));
    EXPECT_EQ(shown<Title>(), title);
    EXPECT_FLOAT_EQ(livingHero()->health, 0.95F) << "the abandoned chain never goes off";
}

// Every way out of a played mission leaves one line in the records, with
// how it ended, and only one however long its end screen runs. A mission
// left before its first click was never played and leaves none.
TEST_F(GameMenuTest, EveryEndOfAPlayedMissionIsRecordedOnceAndAnUnplayedOneNever) {
    // A 2 between two mines stays closed after the first click's flood.
    const Layout twoMines = {"*.*...", "......", "......", "......"};
    struct Case {
        const char* label;
        bool played;
        std::function<void(Game*)> leave;
        std::optional<MissionOutcome> recorded;
    };
    const auto fromMenu = [](int tag) {
        return [tag](Game* game) { choose(openMenu(game, Way::Button), tag); };
    };
    const Case cases[] = {
        {"cleared", true, [](Game* game) { openSafeCells(game); }, MissionOutcome::CLEARED},
        {"fallen", true,
         [this](Game* game) {
             livingHero()->health = 0.01F;
             cellAt(game, 0, 0).open();
         },
         MissionOutcome::FALLEN},
        {"restart from the menu", true, fromMenu(GameMenu::TAG_RESTART), MissionOutcome::ABANDONED},
        {"title from the menu", true, fromMenu(GameMenu::TAG_TITLE), MissionOutcome::ABANDONED},
        {"restart by F2", true, [](Game* /*game*/) { press(KeyCode::KEY_F2); }, MissionOutcome::ABANDONED},
        {"restart before the first click", false, fromMenu(GameMenu::TAG_RESTART), std::nullopt},
        {"title before the first click", false, fromMenu(GameMenu::TAG_TITLE), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        restartDirector(view());
        std::filesystem::remove(HERO_STATS_FILE);
        makeHero("测试英雄");
        Game* game = startGameWithLayout(twoMines);
        if (c.played) cellAt(game, 3, 5).open();
        step(framesIn(1.5F));
        c.leave(game);
        step(framesIn(DeshBar::FALL_REVEAL_SEC + 3.0F));

        const std::vector<MissionRecord> records = loadHeroStats().records;
        if (!c.recorded) {
            EXPECT_TRUE(records.empty());
            continue;
        }
        ASSERT_EQ(records.size(), 1U);
        const MissionRecord& record = records.front();
        EXPECT_EQ(record.outcome, *c.recorded);
        EXPECT_EQ(record.hero, "测试英雄");
        EXPECT_EQ(record.kind, (BoardKind{4, 6, 2, false, false}));
        EXPECT_EQ(record.threeBV, 2) << "the flood and the 2 between the mines";
        EXPECT_GE(record.timeMs, 1000);
    }
}

}  // namespace
