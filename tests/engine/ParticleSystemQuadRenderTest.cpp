#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>

#include "engine/particles/ParticleRandom.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/TextureCache.h"

#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

constexpr unsigned int SEED = 99;
const Vec2 BLAST_POINT(512.0F, 350.0F);
// The explosion's reach on screen, and a margin around it.
constexpr int AREA_HALF_SIDE = 120;

class ParticleSystemQuadRenderTest : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The flash's texture is cached once loaded; the cache is emptied on
        // both sides of the test so the live-object count sees it come and go.
        TextureCache::getInstance()->removeAllTextures();
        countLiveObjectsFromHere();
        std::srand(SEED);
        scene = Scene::create();
        runScene(scene);
    }
    void TearDown() override {
        director()->reset();
        TextureCache::getInstance()->removeAllTextures();
        EngineFixture::TearDown();
    }

    // Lit pixels (any channel above a glimmer) around the blast point.
    int litPixelsAround() {
        const test_support::Snapshot picture = snapshot();
        int lit = 0;
        for (int dy = -AREA_HALF_SIDE; dy <= AREA_HALF_SIDE; ++dy) {
            for (int dx = -AREA_HALF_SIDE; dx <= AREA_HALF_SIDE; ++dx) {
                const std::uint32_t pixel =
                    picture.at(Vec2(BLAST_POINT.x + static_cast<float>(dx), BLAST_POINT.y + static_cast<float>(dy)));
                if (red(pixel) > GLIMMER || green(pixel) > GLIMMER || blue(pixel) > GLIMMER) ++lit;
            }
        }
        return lit;
    }

    static constexpr std::uint8_t GLIMMER = 16;
    Scene* scene = nullptr;
};

// The real explosion effect, drawn by the real renderer: a warm flash at the
// emitter, then nothing left on screen once the system has removed itself.
TEST_F(ParticleSystemQuadRenderTest, AnExplosionFlashesWarmAndLeavesNoTrace) {
    ParticleSystemQuad* blast = ParticleSystemQuad::create("bomb.plist");
    ASSERT_NE(blast, nullptr);
    ASSERT_NE(blast->getTexture(), nullptr);
    blast->setPosition(BLAST_POINT);
    scene->addChild(blast);

    step(3);
    const int litAtFirst = litPixelsAround();
    step(9);
    const std::uint32_t centre = pixelAt(BLAST_POINT);
    EXPECT_GT(red(centre), 200) << "a bright flash at the emitter";
    EXPECT_GE(red(centre), blue(centre)) << "warm, not cold";
    const int litLater = litPixelsAround();
    EXPECT_GT(litLater, 400) << "a fireball, not a few dots";
    EXPECT_GT(litLater, litAtFirst * 3 / 2) << "growing on screen from frame to frame";

    for (int frame = 0; frame < 120 && scene->getChildrenCount() > 0; ++frame) step();
    ASSERT_EQ(scene->getChildrenCount(), 0U) << "the explosion ends by itself";
    step();
    EXPECT_EQ(litPixelsAround(), 0) << "every particle's last place is repainted";
}

}  // namespace
}  // namespace engine
