/*
 * Checks the catalogue that initGameModel fills. Running init twice must leave exactly the three
 * expected items, in order and with every field set. Init must also clear restartRequested, and
 * with a fixed seed it must give the same draws each time it runs. Each item's effect changes only
 * the health and mine guard of the hero passed to it. The GameModel fixture resets the restart
 * flag and the fixed seed after every test, so these shared globals do not carry into the next
 * test; ItemEffect inherits that reset and runs once per EffectCase row.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "common/Random.h"
#include "model/GameModel.h"
#include "model/HeroState.h"
#include "model/ItemCatalogue.h"

namespace {

class GameModel : public ::testing::Test {
protected:
    // Runs after every test, the parameterised ItemEffect cases included since they derive from
    // this fixture; nullopt lifts the seed fixed by InitSeedsTheGenerator.
    void TearDown() override {
        restartRequested = false;
        random_source::fixSeed(std::nullopt);
    }
};

struct ExpectedItem {
    const char* image;
    const char* name;
    const char* description;
    int chance;
    bool hasBuff;
    const char* buffImage;
    float healthPerOpening;
};

// Row i must match catalogue entry i. Only the third item has a buff, healing 0.002 per opening.
// All three are checked for an empty buff title and description, buff code 0 and buff extra 0.
const ExpectedItem EXPECTED_ITEMS[] = {
    {"stuff_JI.png", "军用王老吉", "2000年品牌，\n立刻回血10%", 3, false, "buff.png", 0.0f},
    {"stuff_cailei.png", "猜雷器", "使用后鼠标的下一次点击\n如果翻到地雷不会爆炸\n(翻开的地雷不计算分数)", 2, false, "",
     0.0f},
    {"stuff_JI2.png", "压缩饼干", "配方是国家机密\n带在身上就可以慢慢回血0.2%\n吃掉可以立即回血12%", 2, true,
     "stuff_JI2.png", 0.002f},
};

TEST_F(GameModel, RunningInitTwiceRegistersTheThreeItemsOnceInOrder) {
    initGameModel();
    // The second call is there so the size check catches items registered again rather than
    // replaced.
    initGameModel();
    ASSERT_EQ(ItemCatalogue.size(), std::size(EXPECTED_ITEMS));
    for (std::size_t i = 0; i < ItemCatalogue.size(); ++i) {
        SCOPED_TRACE(EXPECTED_ITEMS[i].image);
        const ItemDef& item = ItemCatalogue[i];
        EXPECT_EQ(item.image, EXPECTED_ITEMS[i].image);
        EXPECT_EQ(item.name, EXPECTED_ITEMS[i].name);
        EXPECT_EQ(item.description, EXPECTED_ITEMS[i].description);
        EXPECT_TRUE(item.usable);
        EXPECT_EQ(item.chance, EXPECTED_ITEMS[i].chance);
        EXPECT_TRUE(item.effect);
        EXPECT_EQ(item.hasBuff, EXPECTED_ITEMS[i].hasBuff);
        EXPECT_EQ(item.buffImage, EXPECTED_ITEMS[i].buffImage);
        EXPECT_EQ(item.buffTitle, "");
        EXPECT_EQ(item.buffDescription, "");
        EXPECT_EQ(item.buffCode, 0);
        EXPECT_EQ(item.healthPerOpening, EXPECTED_ITEMS[i].healthPerOpening);
        EXPECT_EQ(item.buffExtra, 0.0f);
    }
}

TEST_F(GameModel, InitClearsTheRestartFlag) {
    restartRequested = true;
    initGameModel();
    EXPECT_FALSE(restartRequested);
}

TEST_F(GameModel, InitSeedsTheGenerator) {
    random_source::fixSeed(1234);
    initGameModel();
    // The draws after each init can match only if init reseeds from the fixed seed instead of
    // carrying on from where the sequence stood.
    const std::vector<int> first = {random_source::draw(), random_source::draw(), random_source::draw()};
    initGameModel();
    const std::vector<int> second = {random_source::draw(), random_source::draw(), random_source::draw()};
    EXPECT_EQ(first, second);
}

// Positions in ItemCatalogue used as indices below; their order must follow EXPECTED_ITEMS.
enum Item { DRINK, MINE_GUARD, BISCUIT };

struct EffectCase {
    const char* label;
    Item item;
    float healthBefore;
    bool guardBefore;
    float healthAfter;
    bool guardAfter;
};

// Makes gtest show each case by its label in test names and failure output.
void PrintTo(const EffectCase& effectCase, std::ostream* out) { *out << effectCase.label; }

class ItemEffect : public GameModel, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(ItemEffect, ActsOnTheHeroWhoUsesIt) {
    initGameModel();
    HeroState hero("h");
    hero.health = GetParam().healthBefore;
    hero.mineGuard = GetParam().guardBefore;

    ItemCatalogue[GetParam().item].effect(hero);

    EXPECT_FLOAT_EQ(hero.health, GetParam().healthAfter);
    EXPECT_EQ(hero.mineGuard, GetParam().guardAfter);
}

// Worked numbers: the drink adds 0.1, so 0.95 stops at 1.0 and 0.0 rises to 0.1. The biscuit adds
// 0.12, taking 0.5 to 0.62. The guard sets mineGuard and leaves health alone, and arming it again
// leaves it true.
INSTANTIATE_TEST_SUITE_P(Uses, ItemEffect,
                         ::testing::Values(EffectCase{"drink near full health", DRINK, 0.95f, false, 1.0f, false},
                                           EffectCase{"drink on a dead hero", DRINK, 0.0f, false, 0.1f, false},
                                           EffectCase{"biscuit", BISCUIT, 0.5f, false, 0.62f, false},
                                           EffectCase{"guard armed", MINE_GUARD, 0.5f, false, 0.5f, true},
                                           EffectCase{"guard does not stack", MINE_GUARD, 0.5f, true, 0.5f, true}));

}  // namespace
