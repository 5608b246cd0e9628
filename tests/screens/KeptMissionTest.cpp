// A mission kept in "Hero.save" and continued: every state a player can
// leave a mission in comes back as the same game, field by field, and looks
// the same on screen; so do the items of a mission left under its menu.

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventKeyboard.h"

#include "model/HeroSave.h"
#include "model/HeroSaveFormat.h"
#include "model/SavedGame.h"
#include "screens/GameMenu.h"
#include "screens/HeroKeeper.h"

#include "../hud/ItemFixture.h"

namespace {

using engine::KeyCode;
using engine::Rect;
using engine::Vec2;
using item_test::ItemFixture;
using item_test::ScriptedDraws;
using mission_test::Layout;

// A 10 × 10 board with a blank corner, numbers, and a cluster of mines in
// touch with each other so that one sets off the rest.
const Layout BOARD = {
    "..........", "..........", "..........", "......*...", ".......**.",
    "......**..", "..........", "*.........", "..*.......", "..........",
};

enum class Left { FIRST_CLICK_PENDING, FLAGS, MID_FLOOD, GUARD, CHAIN_PENDING, ITEMS, ZOOMED_AND_DRAGGED, LARGEST };

struct KeptState {
    const char* name;
    Left left;
    int rows;
    int columns;
};

class KeptMissionTest : public ItemFixture, public ::testing::WithParamInterface<KeptState> {
protected:
    static Game* runningGame() {
        engine::Scene* scene = director()->getRunningScene();
        return scene == nullptr ? nullptr : dynamic_cast<Game*>(scene->getChildren().front());
    }

    // The status bar's portrait plays its idle animation from wherever the
    // screen was built, so its phase is no part of the game.
    static Rect portraitBox(const Game* game) {
        const engine::Node* portrait = statusBarOf(game)->getChildByTag(DeshBar::TAG_PORTRAIT);
        const Vec2 corner = portrait->convertToWorldSpace(Vec2::ZERO);
        const engine::Size size = portrait->getContentSize();
        const float scale = portrait->getScale();
        return Rect(corner.x, corner.y, size.width * scale, size.height * scale);
    }

    static int differingPixels(const test_support::Snapshot& a, const test_support::Snapshot& b, const Rect& skipped) {
        int differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const Vec2 point(static_cast<float>(x), static_cast<float>(y));
                if (skipped.containsPoint(point)) continue;
                differing += a.at(point) != b.at(point) ? 1 : 0;
            }
        }
        return differing;
    }

    Game* startLeft(const KeptState& state) {
        Game* game = startGame(12, state.rows, state.columns);
        if (state.left == Left::FIRST_CLICK_PENDING) return game;
        const auto side = static_cast<std::size_t>(state.columns);
        // Three mines fence the far corner off, so that the opening leaves
        // a closed safe cell and the mission in play.
        Layout open(static_cast<std::size_t>(state.rows), std::string(side, '.'));
        open[0][1] = open[1][0] = open[1][1] = '*';
        layMines(game, state.rows == 10 ? BOARD : open);
        return game;
    }

    // What a player did before leaving the mission.
    void play(Left left, Game* game) {
        BoardLayer* board = boardOf(game);
        switch (left) {
            case Left::FIRST_CLICK_PENDING: return;
            case Left::FLAGS:
                cellAt(board, 3, 6).toggleFlag();  // a mine
                cellAt(board, 0, 0).toggleFlag();  // a safe cell
                cellAt(board, 9, 9).open();
                return;
            case Left::MID_FLOOD:
                cellAt(board, 0, 0).open();
                cellAt(board, 4, 6).open();
                return;
            case Left::GUARD:
                livingHero()->armMineGuard();
                cellAt(board, 7, 0).open();   // defused
                livingHero()->armMineGuard();  // and armed again
                return;
            case Left::CHAIN_PENDING: return leaveChainPending(board);
            case Left::ITEMS: return leaveItemsGliding(bagOf(game));
            case Left::ZOOMED_AND_DRAGGED: return zoomAndDrag(game);
            case Left::LARGEST:
                cellAt(board, 48, 48).open();
                cellAt(board, 0, 48).toggleFlag();
                return;
        }
    }

    // The first mine's neighbours follow after 1.4 s; a second later they
    // are still due.
    static void leaveChainPending(BoardLayer* board) {
        const ScriptedDraws longestDelay({}, 9);
        cellAt(board, 4, 7).open();
        step(framesIn(1.0F));
    }

    static void leaveItemsGliding(Bag* bag) {
        for (item_test::Entry entry : {item_test::DRINK, item_test::RATION, item_test::MINE_GUARD}) {
            addFoundItem(bag, entry, Vec2(600, 300));
        }
        step(framesIn(2.5F));
        for (item_test::Entry entry : {item_test::RATION, item_test::DRINK, item_test::RATION}) {
            addFoundItem(bag, entry, Vec2(700, 500));
        }
        step(framesIn(0.7F));
    }

    // The opening finds an item, whose banner fades before the zoom.
    static void zoomAndDrag(Game* game) {
        cellAt(game, 0, 0).open();
        step(framesIn(2.0F));
        for (int i = 0; i < 3; ++i) key(KeyCode::KEY_Z);
        const Vec2 from = scenePointOf(game, 5, 5);
        input().mouseMoved(from);
        input().mouseButtonDown(1, from);
        input().mouseMoved(from + Vec2(-60, 35));
        input().mouseButtonUp(1, from + Vec2(-60, 35));
        step(framesIn(0.2F));
    }
};

const KeptState STATES[] = {
    {"FirstClickPending", Left::FIRST_CLICK_PENDING, 4, 4},
    {"FlagsRightAndWrong", Left::FLAGS, 10, 10},
    {"MidFlood", Left::MID_FLOOD, 10, 10},
    {"GuardArmedAndUsed", Left::GUARD, 10, 10},
    {"ChainPending", Left::CHAIN_PENDING, 10, 10},
    {"SixItemsSomeGliding", Left::ITEMS, 10, 10},
    {"ZoomedAndDragged", Left::ZOOMED_AND_DRAGGED, 10, 10},
    {"Largest", Left::LARGEST, 49, 49},
};

TEST_P(KeptMissionTest, ComesBackAsTheSameGame) {
    const KeptState& state = GetParam();
    Game* game = startLeft(state);
    livingHero()->totalPoints = 240;
    // Hurt, and long enough ago for the health bar to have settled.
    livingHero()->health = 0.8F;
    step(framesIn(2.0F));
    play(state.left, game);
    step(1, 0.0F);
    const SavedGame before = HeroKeeper::snapshot(*livingHero(), game);
    const test_support::Snapshot pictureBefore = snapshot();
    const Rect portrait = portraitBox(game);
    ASSERT_TRUE(before.mission.has_value());

    const std::optional<SavedGame> read = parseHeroSave(serializeHeroSave(before));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(*read, before);
    startAfresh();
    navigator.heroBegins(HeroKeeper::heroFrom(*read));
    runScene(Game::createScene(navigator.hero(), *read->mission, read->items));
    // The counters are set by the first update, which comes a frame after
    // the screen is first drawn.
    step(1, 0.0F);
    Game* continued = runningGame();
    ASSERT_NE(continued, nullptr);

    EXPECT_EQ(HeroKeeper::snapshot(*livingHero(), continued), before);
    EXPECT_EQ(differingPixels(pictureBefore, snapshot(), portrait), 0);
}

INSTANTIATE_TEST_SUITE_P(States, KeptMissionTest, ::testing::ValuesIn(STATES),
                         [](const ::testing::TestParamInfo<KeptState>& param) {
                             return std::string(param.param.name);
                         });

// While the menu is over a mission the bag's items are in the hero's hands
// (the bag hands them over as the game screen is left): they are still the
// mission's, and are kept with it.
class KeptUnderTheMenuTest : public ItemFixture {
protected:
    void TearDown() override {
        keeper.reset();
        ItemFixture::TearDown();
    }

    static Game* runningGame() {
        engine::Scene* scene = director()->getRunningScene();
        return scene == nullptr ? nullptr : dynamic_cast<Game*>(scene->getChildren().front());
    }

    static std::vector<std::string> namesOf(const std::vector<SavedItem>& items) {
        std::vector<std::string> names;
        for (const SavedItem& item : items) names.push_back(item.name);
        return names;
    }

    std::unique_ptr<HeroKeeper> keeper;
};

// Six items, then the menu (Escape, or the window losing the focus), then
// the desktop logs out; the next start's 继续 brings the same bag back.
TEST_F(KeptUnderTheMenuTest, AGameEndedWithTheMenuOpenKeepsEveryItemOfTheBag) {
    using item_test::Entry;
    const std::vector<Entry> found = {item_test::DRINK,  item_test::RATION,     item_test::MINE_GUARD,
                                      item_test::RATION, item_test::MINE_GUARD, item_test::DRINK};
    for (const bool lostFocus : {false, true}) {
        SCOPED_TRACE(lostFocus ? "the window lost the focus" : "Escape");
        keeper.reset();
        startAfresh();
        std::filesystem::remove(HERO_SAVE_FILE);
        keeper = std::make_unique<HeroKeeper>(heroToKeep());
        Game* game = startGame(12, 10, 10);
        for (const Entry entry : found) addFoundItem(bagOf(game), entry);
        step(framesIn(Bag::GLIDE_SEC + 0.1F));
        if (lostFocus) {
            game->pauseForLostFocus();
        } else {
            key(KeyCode::KEY_ESCAPE);
        }
        step();
        ASSERT_EQ(bagOf(game)->getChildrenCount(), 0U) << "the menu is over the mission";
        keeper->keep();  // as the program does at its end
        keeper.reset();

        startAfresh();
        navigator.heroFell();
        keeper = std::make_unique<HeroKeeper>(heroToKeep());
        ASSERT_TRUE(keeper->kept().has_value());
        keeper->continueKept();
        step();
        step(framesIn(Bag::GLIDE_SEC + 0.1F));
        const Game* continued = runningGame();
        ASSERT_NE(continued, nullptr);
        const std::vector<Stuff*> items = bagOf(continued)->items();
        ASSERT_EQ(items.size(), found.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->entryName, ItemCatalogue[found[i]].name);
            EXPECT_EQ(items[i]->slot, static_cast<int>(i));
            EXPECT_EQ(items[i]->getPosition(), Bag::SLOT_POSITIONS[i]);
        }
    }
}

// Leaving for the title face gives the mission up: the hero is kept between
// missions at once, carrying the bag's items, and a kill or a power loss
// before the next save cannot bring the abandoned mission back.
TEST_F(KeptUnderTheMenuTest, TheTitleFromTheMenuKeepsTheHeroBetweenMissionsWithItsItems) {
    keeper = std::make_unique<HeroKeeper>(heroToKeep());
    Game* game = startGame(12, 10, 10);
    addFoundItem(bagOf(game), item_test::RATION);
    addFoundItem(bagOf(game), item_test::DRINK);
    key(KeyCode::KEY_ESCAPE);
    step();
    const engine::Node* menu = director()->getRunningScene()->getChildren().front();
    const engine::Node* toTitle = nullptr;
    for (const engine::Node* child : menu->getChildren()) {
        if (const engine::Node* button = child->getChildByTag(GameMenu::TAG_TITLE)) toTitle = button;
    }
    ASSERT_NE(toTitle, nullptr);
    click(centreOf(toTitle));
    step();
    ASSERT_EQ(runningGame(), nullptr);

    keeper->flush();
    const HeroSaveLoad onDisk = loadHeroSave();
    ASSERT_TRUE(onDisk.game.has_value());
    EXPECT_FALSE(onDisk.game->mission.has_value()) << "the mission given up";
    EXPECT_EQ(namesOf(onDisk.game->items),
              (std::vector<std::string>{ItemCatalogue[item_test::RATION].name, ItemCatalogue[item_test::DRINK].name}));
}

}  // namespace
