// A mission kept in "Hero.save" and continued: every state a player can
// leave a mission in comes back as the same game, field by field, and looks
// the same on screen.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../hud/ItemFixture.h"
#include "engine/events/EventKeyboard.h"
#include "model/HeroSaveFormat.h"
#include "model/SavedGame.h"
#include "screens/HeroKeeper.h"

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

struct KeptState {
    const char* name;
    int rows;
    int columns;
    std::function<void(ItemFixture&, Game*)> play;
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
};

// The states: what a player can leave a mission in.
void firstClickPending(ItemFixture& /*fixture*/, Game* /*game*/) {}

void flagsRightAndWrong(ItemFixture& /*fixture*/, Game* game) {
    BoardLayer* board = boardOf(game);
    board->grid[3][6]->toggleFlag();  // a mine
    board->grid[0][0]->toggleFlag();  // a safe cell
    board->grid[9][9]->open();
}

void midFlood(ItemFixture& /*fixture*/, Game* game) {
    boardOf(game)->grid[0][0]->open();
    boardOf(game)->grid[4][6]->open();
}

void guardArmedAndUsed(ItemFixture& /*fixture*/, Game* game) {
    currentHero->mineGuard = true;
    boardOf(game)->grid[7][0]->open();  // defused
    currentHero->mineGuard = true;      // and armed again
}

void chainPending(ItemFixture& fixture, Game* game) {
    // The first mine's neighbours follow after 1.4 s; half a second later
    // they are still due.
    const ScriptedDraws longestDelay({9}, 9);
    boardOf(game)->grid[4][7]->open();
    fixture.runFor(0.5F);
}

void sixItemsSomeGliding(ItemFixture& fixture, Game* game) {
    Bag* bag = bagOf(game);
    for (item_test::Entry entry : {item_test::DRINK, item_test::RATION, item_test::MINE_GUARD}) {
        addFoundItem(bag, entry, Vec2(600, 300));
    }
    fixture.runFor(2.5F);
    for (item_test::Entry entry : {item_test::RATION, item_test::DRINK, item_test::RATION}) {
        addFoundItem(bag, entry, Vec2(700, 500));
    }
    fixture.runFor(0.7F);
}

void zoomedAndDragged(ItemFixture& fixture, Game* game) {
    boardOf(game)->grid[0][0]->open();
    for (int i = 0; i < 3; ++i) fixture.key(KeyCode::KEY_Z);
    const Vec2 from = scenePointOf(game, 5, 5);
    input().mouseMoved(from);
    input().mouseButtonDown(1, from);
    input().mouseMoved(from + Vec2(-60, 35));
    input().mouseButtonUp(1, from + Vec2(-60, 35));
    fixture.runFor(0.2F);
}

void cornersOfTheLargest(ItemFixture& /*fixture*/, Game* game) {
    BoardLayer* board = boardOf(game);
    board->grid[48][48]->open();
    board->grid[0][48]->toggleFlag();
}

const KeptState STATES[] = {
    {"FirstClickPending", 4, 4, firstClickPending},
    {"FlagsRightAndWrong", 10, 10, flagsRightAndWrong},
    {"MidFlood", 10, 10, midFlood},
    {"GuardArmedAndUsed", 10, 10, guardArmedAndUsed},
    {"ChainPending", 10, 10, chainPending},
    {"SixItemsSomeGliding", 10, 10, sixItemsSomeGliding},
    {"ZoomedAndDragged", 10, 10, zoomedAndDragged},
    {"Largest", 49, 49, cornersOfTheLargest},
};

TEST_P(KeptMissionTest, ComesBackAsTheSameGame) {
    const KeptState& state = GetParam();
    Game* game = startGame(12, state.rows, state.columns);
    if (state.play != firstClickPending) {
        if (state.rows == 10) {
            layMines(game, BOARD);
        } else {
            layMines(game, Layout(static_cast<std::size_t>(state.rows), std::string(static_cast<std::size_t>(state.columns), '.')));
        }
    }
    currentHero->health = 0.8F;
    currentHero->totalPoints = 240;
    state.play(*this, game);
    step(1, 0.0F);
    const SavedGame before = HeroKeeper::snapshot(*currentHero, game);
    const test_support::Snapshot pictureBefore = snapshot();
    const Rect portrait = portraitBox(game);
    ASSERT_TRUE(before.mission.has_value());

    const std::optional<SavedGame> read = parseHeroSave(serializeHeroSave(before));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(*read, before);
    startAfresh();
    currentHero = HeroKeeper::heroFrom(*read);
    runScene(Game::createScene(*read->mission, read->items));
    Game* continued = runningGame();
    ASSERT_NE(continued, nullptr);

    EXPECT_EQ(HeroKeeper::snapshot(*currentHero, continued), before);
    EXPECT_EQ(differingPixels(pictureBefore, snapshot(), portrait), 0);
}

INSTANTIATE_TEST_SUITE_P(States, KeptMissionTest, ::testing::ValuesIn(STATES),
                         [](const ::testing::TestParamInfo<KeptState>& info) { return std::string(info.param.name); });

}  // namespace
