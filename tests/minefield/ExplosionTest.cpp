// Mines going off: the health they cost, the chain through adjacent mines
// with its random delays, the flags they burn and the particles they leave.
#include "engine/particles/ParticleRandom.h"
#include "engine/particles/ParticleSystemQuad.h"

#include "MinefieldFixture.h"
#include "tests/support/RecordingView.h"

using minefield_test::Layout;

namespace {

class ExplosionTest : public minefield_test::MinefieldFixture {
protected:
    static constexpr float STEP_SEC = 0.05F;

    // Particles draw from the game's generator too; a source of their own
    // leaves the chain delays to the seed.
    void SetUp() override {
        MinefieldFixture::SetUp();
        engine::ParticleRandom::setSource([] { return 0.0F; });
    }
    void TearDown() override {
        engine::ParticleRandom::setSource(nullptr);
        MinefieldFixture::TearDown();
    }

    // The chain delay each of the next explosions will draw, in order.
    static std::vector<float> upcomingChainDelays(int count) {
        std::vector<float> delays;
        random_source::seedFromClock();
        for (int i = 0; i < count; ++i) delays.push_back(static_cast<float>(random_source::draw() % 10 + 5) / 10.0F);
        random_source::seedFromClock();
        return delays;
    }

    // Steps short frames until the cell has exploded; returns the time taken.
    static float secondsUntilExploded(const CellRef& cell, float limitSec) {
        float elapsed = 0.0F;
        while (cell.value() != Minefield::MINE_EXPLODED && elapsed < limitSec) {
            step(1, STEP_SEC);
            elapsed += STEP_SEC;
        }
        return elapsed;
    }

    static std::vector<const engine::ParticleSystemQuad*> particlesOf(const CellRef& cell) {
        std::vector<const engine::ParticleSystemQuad*> particles;
        for (const engine::Node* child : cell->getChildren()) {
            if (const auto* system = dynamic_cast<const engine::ParticleSystemQuad*>(child))
                particles.push_back(system);
        }
        return particles;
    }
};

TEST_F(ExplosionTest, OpeningAMineCostsHealthAtOnceAndShowsTheExplosion) {
    BoardLayer* board = showLayout({"*..", "...", "..."});
    const CellRef mine = cellAt(board, 0, 0);

    EXPECT_TRUE(mine.open());
    EXPECT_EQ(mine.value(), Minefield::MINE_EXPLODED);
    EXPECT_TRUE(mine.opened());
    EXPECT_TRUE(shows(mine, "Mine_Open_Boom6.png"));
    EXPECT_FLOAT_EQ(livingHero()->health, 0.95F);
    EXPECT_EQ(particlesOf(mine).size(), 1U);
    EXPECT_FALSE(mine.open());
    mine.toggleFlag();
    EXPECT_FALSE(mine.flagged());
}

// A row of three mines: the first goes off when opened, the second after
// the first one's delay, the third after the second one's; each costs 0.05
// and none goes off twice.
TEST_F(ExplosionTest, ChainsThroughAdjacentMinesOneDelayPerRing) {
    BoardLayer* board = showLayout({"***.", "....", "...."});
    const std::vector<float> delays = upcomingChainDelays(3);
    for (float delay : delays) {
        EXPECT_GE(delay, 0.5F);
        EXPECT_LE(delay, 1.4F);
    }

    cellAt(board, 0, 0).open();
    EXPECT_EQ(cellAt(board, 0, 1).value(), Minefield::MINE);
    EXPECT_FLOAT_EQ(livingHero()->health, 0.95F);

    const float first = secondsUntilExploded(cellAt(board, 0, 1), 3.0F);
    EXPECT_GE(first, delays[0]);
    EXPECT_LE(first, delays[0] + 2 * STEP_SEC + EPSILON);
    EXPECT_EQ(cellAt(board, 0, 2).value(), Minefield::MINE);
    EXPECT_FLOAT_EQ(livingHero()->health, 0.90F);

    const float second = secondsUntilExploded(cellAt(board, 0, 2), 3.0F);
    EXPECT_GE(second, delays[1] - STEP_SEC);
    EXPECT_LE(second, delays[1] + 2 * STEP_SEC + EPSILON);
    EXPECT_FLOAT_EQ(livingHero()->health, 0.85F);

    step(100, STEP_SEC);
    EXPECT_FLOAT_EQ(livingHero()->health, 0.85F);
    EXPECT_EQ(stateOf(board), (Layout{"XXX#", "####", "####"}));
}

TEST_F(ExplosionTest, AFlaggedMineNextToAnExplosionGoesOffAndLosesItsFlag) {
    BoardLayer* board = showLayout({"**.", "...", "..."});
    const CellRef flagged = cellAt(board, 0, 1);
    flagged.toggleFlag();

    cellAt(board, 0, 0).open();
    step(40, STEP_SEC);

    EXPECT_EQ(flagged.value(), Minefield::MINE_EXPLODED);
    EXPECT_FALSE(flagged.flagged());
    EXPECT_TRUE(flagged.opened());
    EXPECT_TRUE(shows(flagged, "Mine_Open_Boom6.png"));
    EXPECT_FLOAT_EQ(livingHero()->health, 0.90F);
}

TEST_F(ExplosionTest, SmokeRisesWhenTheDelayEnds) {
    BoardLayer* board = showLayout({"**.", "...", "..."});
    const CellRef mine = cellAt(board, 0, 0);
    mine.open();
    const std::uint64_t bombArrival = particlesOf(mine).front()->getOrderOfArrival();

    secondsUntilExploded(cellAt(board, 0, 1), 3.0F);
    const auto particles = particlesOf(mine);
    EXPECT_TRUE(std::any_of(
        particles.begin(), particles.end(),
        [bombArrival](const engine::ParticleSystemQuad* system) { return system->getOrderOfArrival() > bombArrival; }));
}

// The mine in the middle was added to the board before the cells east and
// south of it; its flash must still draw over all of them, from its centre,
// in the frame of the click.
TEST_F(ExplosionTest, TheFlashDrawsAboveTheCellsAroundIt) {
    BoardLayer* board = showLayout({"...", ".*.", "..."});
    const CellRef mine = cellAt(board, 1, 1);
    test_support::RecordingView* view = test_support::RecordingView::create();
    director()->setOpenGLView(view);

    mine.open();
    step();
    ASSERT_EQ(particlesOf(mine).size(), 1U);
    const engine::ParticleSystemQuad* flash = particlesOf(mine).front();
    EXPECT_EQ(flash->getPosition(), engine::Vec2(20.0F, 20.0F));
    const auto& draws = view->renderer.draws;
    const engine::Texture2D* cellTexture = mine->getSpriteFrame()->getTexture();
    std::size_t lastCell = 0;
    std::size_t firstFlash = draws.size();
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].texture == cellTexture) lastCell = i;
        if (draws[i].texture == flash->getTexture() && firstFlash == draws.size()) firstFlash = i;
    }
    ASSERT_LT(firstFlash, draws.size()) << "the flash drew nothing in the frame of the click";
    EXPECT_GT(firstFlash, lastCell) << "a cell drawn after the flash cuts it off";

    // The smoke rises 1.4 s after the blast at the latest and is gone 3 s later.
    step(static_cast<int>(5.0F / STEP_SEC), STEP_SEC);
    EXPECT_TRUE(particlesOf(mine).empty());
    EXPECT_EQ(mine->getLocalZOrder(), cellAt(board, 0, 0)->getLocalZOrder())
        << "once its effects are gone the cell is one of the board's cells again";
}

// A blast that takes the last health ends the mission, and its chain with
// it; a board played without a hero loses nothing and its chain goes on.
TEST_F(ExplosionTest, HealthStopsAtZeroAndAChainGoesOnWithoutAHero) {
    BoardLayer* board = showLayout({"**.", "...", "..."});
    livingHero()->health = 0.03F;
    cellAt(board, 0, 0).open();
    EXPECT_EQ(livingHero()->health, 0.0F);

    clearStage();
    navigator.heroFell();
    board = showLayout({"**.", "...", "..."});
    cellAt(board, 0, 0).open();
    step(40, STEP_SEC);
    EXPECT_EQ(cellAt(board, 0, 1).value(), Minefield::MINE_EXPLODED);
}

}  // namespace
