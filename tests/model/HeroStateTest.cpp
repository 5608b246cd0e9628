/*
 * Checks a fresh HeroState's starting fields, that addHealth keeps health within zero and one over
 * a table of before, amount and after cases, and that carriedItems holds counted engine references
 * that are let go with the hero. The item tests measure engine::Ref::liveCount and reference
 * counts around clears of the engine::AutoreleasePool. Their tear-down empties that pool, so that
 * objects created in one test do not count in the next.
 */
#include <gtest/gtest.h>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

#include "model/HeroState.h"

namespace {

TEST(HeroState, FreshHero) {
    // A name outside ASCII must come back unchanged.
    const HeroState hero("岳飞");
    EXPECT_EQ(hero.name, "岳飞");
    EXPECT_EQ(hero.rank, 0);
    EXPECT_FALSE(hero.noItems);
    EXPECT_TRUE(hero.carriedItems.empty());
    EXPECT_FALSE(hero.mineGuard);
    EXPECT_EQ(hero.health, 1.0f);
    EXPECT_EQ(hero.minesCleared, 0);
    EXPECT_EQ(hero.totalSeconds, 0);
    EXPECT_EQ(hero.totalPoints, 0);
    EXPECT_EQ(hero.missionCount, 0);
}

struct HealthChange {
    float before;
    float amount;
    float after;
};

class HeroHealth : public ::testing::TestWithParam<HealthChange> {};

// The comparison is exact, so each expected value must be the very float that single-precision
// addition and clamping give.
TEST_P(HeroHealth, StaysWithinZeroAndOne) {
    HeroState hero("h");
    hero.health = GetParam().before;
    hero.addHealth(GetParam().amount);
    EXPECT_EQ(hero.health, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Changes, HeroHealth,
                         ::testing::Values(HealthChange{1.0f, 0.1f, 1.0f},      // heal at full health
                                           HealthChange{0.95f, 0.1f, 1.0f},     // heal past full
                                           HealthChange{0.0f, 0.1f, 0.1f},      // a dead hero is healed too
                                           HealthChange{0.5f, 0.12f, 0.62f},    // single precision sum
                                           HealthChange{0.5f, -0.05f, 0.45f},   // a mine
                                           HealthChange{0.03f, -0.05f, 0.0f},   // a mine past empty
                                           HealthChange{0.0f, -0.05f, 0.0f}));  // a mine on a dead hero

class CarriedItems : public ::testing::Test {
protected:
    // Objects made with create() wait in the pool for a release; clearing it here drops whatever a
    // test left pending.
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }
};

TEST_F(CarriedItems, DestroyingTheHeroReleasesThem) {
    // Counts are taken relative to this starting figure, since other engine objects may already be
    // alive.
    const std::size_t before = engine::Ref::liveCount();
    auto hero = std::make_unique<HeroState>("h");
    for (int item = 0; item < 3; ++item) hero->carriedItems.emplace_back(engine::Node::create());
    // Clearing the pool removes the pending release from creation, so the three nodes are alive
    // only through the hero's vector.
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(engine::Ref::liveCount(), before + 3) << "the hero alone keeps its items alive";

    hero.reset();
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST_F(CarriedItems, AreSharedWithWhateverElseHoldsThem) {
    engine::RefPtr<engine::Node> inBag(engine::Node::create());
    {
        HeroState hero("h");
        hero.carriedItems.push_back(inBag);
        EXPECT_EQ(inBag->getReferenceCount(), 3u);  // creation's pending release, the bag, the hero
    }
    // Leaving the scope destroys the hero and takes away its share; the bag and the pending
    // release remain until the tear-down clears the pool.
    EXPECT_EQ(inBag->getReferenceCount(), 2u);
}

}  // namespace
