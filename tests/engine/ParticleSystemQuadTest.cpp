/*
 * Tests ParticleSystemQuad with a fixed random source and a 16×16 blank texture. It covers the
 * emission rate derived from pool size and lifespan, stopping after the duration, self-removal,
 * and whether the director's loop may sleep. It also covers motion in gravity and radius modes,
 * interpolation of colour, size and spin, variance limits, repaint areas, and updating only inside
 * a running scene. ParticleFileTest writes designer plists into a scratch folder beside a copied
 * 32-pixel-wide spark image. It then checks key reading, blend mode choice, rejection of unusable
 * files, clamping with a one-line report, and the embedded-image fallback.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/TextureCache.h"

#include "tests/support/BlankTexture.h"
#include "tests/support/SceneTest.h"
#include "tests/support/ScratchDirectory.h"

namespace engine {
using namespace test_support;
namespace {

namespace fs = std::filesystem;

// Eight particles a second that live one second, drawn as 8-unit squares;
// every variance is zero unless a test sets it.
ParticleEmitterConfig steadyEmitter() {
    // The rate follows from pool size over lifespan: 8 / 1 s = 8 particles a second. Particles
    // start opaque red and end transparent blue.
    ParticleEmitterConfig config;
    config.maxParticles = 8;
    config.lifespanSec = 1.0F;
    config.durationSec = 0.5F;
    config.startColor = {1.0F, 0.0F, 0.0F, 1.0F};
    config.finishColor = {0.0F, 0.0F, 1.0F, 0.0F};
    config.startSize = 8.0F;
    return config;
}

// The midpoint of a draw's bounds, where the particle appears in the scene.
Vec2 centreOf(const RecordingRenderer::Draw& draw) {
    const Rect bounds = draw.bounds();
    return {bounds.getMidX(), bounds.getMidY()};
}

class ParticleSystemQuadTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Every random draw returns randomValue. At 0 the variance terms add nothing, and the
        // variance test sets ±1 to reach their limits. TearDown resets the source because this
        // lambda captures the fixture.
        ParticleRandom::setSource([this] { return randomValue; });
        texture.reset(BlankTexture::create(16, 16));
    }
    void TearDown() override {
        ParticleRandom::setSource({});
        texture.reset();
        SceneTest::TearDown();
    }

    ParticleSystemQuad* addSystem(const ParticleEmitterConfig& config, const Vec2& position) {
        ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(config, texture.get());
        system->setPosition(position);
        scene->addChild(system);
        return system;
    }

    // One particle, born in the system's first update.
    ParticleSystemQuad* addSingle(ParticleEmitterConfig config, const Vec2& position) {
        // At rate 1000 the first 1/60 s frame would emit about 16 particles, but a pool of one
        // caps it at a single particle.
        config.maxParticles = 1;
        ParticleSystemQuad* system = addSystem(config, position);
        system->setEmissionRate(INSTANT_RATE);
        return system;
    }

    static constexpr float INSTANT_RATE = 1000.0F;
    float randomValue = 0.0F;
    // Frames drain the pool: the fixture keeps its texture alive itself.
    engine::RefPtr<BlankTexture> texture;
};

// At 8 per second, 29 frames (about 0.48 s) give about 3.9 particles, hence the tolerance of one.
// Two more frames pass the 0.5 s duration. The last particle dies about a second later, well
// within the 96 frames run. The system then leaves its parent even though a 10-second action is
// still running, and cleanup stops that action.
TEST_F(ParticleSystemQuadTest, EmitsAtPoolSizeOverLifespanStopsAfterDurationThenLeavesItsParent) {
    // The RefPtr keeps the system readable after it removes itself from the scene.
    RefPtr<ParticleSystemQuad> system(addSystem(steadyEmitter(), Vec2(100.0F, 100.0F)));
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 8.0F);

    step(29);  // just under half a second: about four particles
    EXPECT_TRUE(system->isActive());
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 4.0, 1.0);

    step(2);
    EXPECT_FALSE(system->isActive()) << "stops emitting once the duration has elapsed";
    const std::size_t emitted = system->getParticleCount();
    step(20);
    EXPECT_LE(system->getParticleCount(), emitted);
    EXPECT_EQ(system->getParent(), scene) << "stays while its particles live";

    system->runAction(DelayTime::create(10.0F));
    step(45);
    EXPECT_EQ(system->getParticleCount(), 0U);
    EXPECT_EQ(system->getParent(), nullptr) << "a finished, empty system leaves its parent";
    EXPECT_EQ(system->getNumberOfRunningActions(), 0U) << "and is cleaned up";
}

// Over 3 s the endless system keeps emitting. The kept one stops at 0.5 s and its particles die by
// about 1.5 s, but it stays in the scene.
TEST_F(ParticleSystemQuadTest, EndlessOrKeptSystemsStayInTheirParent) {
    ParticleEmitterConfig endless = steadyEmitter();
    endless.durationSec = ParticleSystemQuad::INFINITE_DURATION;
    ParticleSystemQuad* forever = addSystem(endless, Vec2::ZERO);
    ParticleSystemQuad* kept = addSystem(steadyEmitter(), Vec2::ZERO);
    kept->setAutoRemoveOnFinish(false);

    step(180);
    EXPECT_TRUE(forever->isActive());
    EXPECT_GT(forever->getParticleCount(), 0U);
    EXPECT_EQ(forever->getParent(), scene);
    EXPECT_FALSE(kept->isActive());
    EXPECT_EQ(kept->getParticleCount(), 0U);
    EXPECT_EQ(kept->getParent(), scene);
}

// Zero seconds until due means the loop must run the next frame; infinity means nothing is
// pending. A reset wakes the system again.
TEST_F(ParticleSystemQuadTest, ALiveSystemNeedsEveryFrameAndAFinishedKeptOneNone) {
    ParticleSystemQuad* kept = addSystem(steadyEmitter(), Vec2::ZERO);
    kept->setAutoRemoveOnFinish(false);
    step();
    EXPECT_EQ(director()->getSecondsUntilDue(), 0.0F);
    step(120);
    ASSERT_EQ(kept->getParticleCount(), 0U);
    EXPECT_EQ(director()->getSecondsUntilDue(), std::numeric_limits<float>::infinity())
        << "a finished system kept in the tree must let an idle loop sleep";

    kept->resetSystem();
    EXPECT_EQ(director()->getSecondsUntilDue(), 0.0F);
    step(10);
    EXPECT_GT(kept->getParticleCount(), 0U) << "a reset system emits again";
}

// The particle drawn after the move is still centred on its birth point (100, 100), not on the
// node's new place.
TEST_F(ParticleSystemQuadTest, ParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    RecordingRenderer& renderer = record();
    ParticleSystemQuad* system = addSingle(steadyEmitter(), Vec2(100.0F, 100.0F));
    step();
    ASSERT_EQ(system->getParticleCount(), 1U);

    system->setPosition(300.0F, 200.0F);
    step();
    ASSERT_EQ(renderer.draws.size(), 1U);
    const Vec2 centre = centreOf(renderer.draws[0]);
    EXPECT_NEAR(centre.x, 100.0F, 0.01F);
    EXPECT_NEAR(centre.y, 100.0F, 0.01F);
}

// Gravity mode at 90° and speed 60 rises 60 × 31/60 = 31 units in 31 frames, to y 131. In radius
// mode the radius shrinks from 50 to 0 over the 1 s life, so after 31/60 s it is about 24.2,
// giving x ≈ 475.8.
TEST_F(ParticleSystemQuadTest, ParticlesMoveByTheirEmitterMode) {
    RecordingRenderer& renderer = record();
    ParticleEmitterConfig gravity = steadyEmitter();
    gravity.angleDeg = 90.0F;
    gravity.speed = 60.0F;
    ParticleEmitterConfig radius = gravity;
    radius.mode = ParticleEmitterConfig::Mode::Radius;
    radius.angleDeg = 0.0F;
    radius.maxRadius = 50.0F;
    radius.minRadius = 0.0F;
    addSingle(gravity, Vec2(100.0F, 100.0F));
    addSingle(radius, Vec2(500.0F, 100.0F));
    step(31);
    // The first draw is the gravity system, which was added first.
    ASSERT_EQ(renderer.draws.size(), 2U);
    const Vec2 rising = centreOf(renderer.draws[0]);
    EXPECT_NEAR(rising.x, 100.0F, 0.01F);
    EXPECT_NEAR(rising.y, 100.0F + 60.0F * (31.0F / 60.0F), 0.1F) << "straight up at its speed";
    const Vec2 circling = centreOf(renderer.draws[1]);
    EXPECT_NEAR(circling.x, 500.0F - 50.0F * (1.0F - 31.0F / 60.0F), 0.1F) << "from the start to the end radius";
    EXPECT_NEAR(circling.y, 100.0F, 0.01F);
}

// After 30 frames, half the 1 s life: red and alpha fall to 127.5, blue rises to 127.5, and size
// goes from 8 to 16 on its way to 24. Spin reaches 45°, so the matrix terms are cos 45° and -sin
// 45°, both about 0.707 in size.
TEST_F(ParticleSystemQuadTest, ColourSizeAndSpinGoFromStartToFinishOverTheLife) {
    RecordingRenderer& renderer = record();
    ParticleEmitterConfig config = steadyEmitter();
    config.finishSize = 24.0F;
    config.rotationEndDeg = 90.0F;
    addSingle(config, Vec2(100.0F, 100.0F));
    step(30);
    ASSERT_EQ(renderer.draws.size(), 1U);
    const RecordingRenderer::Draw& draw = renderer.draws[0];
    const float lived = 0.5F;
    EXPECT_NEAR(draw.tint.r, 255.0F * (1.0F - lived), 1.5F);
    EXPECT_NEAR(draw.tint.b, 255.0F * lived, 1.5F);
    EXPECT_NEAR(draw.tint.a, 255.0F * (1.0F - lived), 1.5F);
    EXPECT_NEAR(draw.quadSize.width, 8.0F + 16.0F * lived, 0.05F);
    // Turned clockwise: the quad's x axis points right and down.
    const float turn = 90.0F * lived * std::numbers::pi_v<float> / 180.0F;
    EXPECT_NEAR(draw.nodeToScene.a, std::cos(turn), 0.01F);
    EXPECT_NEAR(draw.nodeToScene.b, -std::sin(turn), 0.01F);
}

// At +1, red is 0.8 + 0.5 clamped to 1 (255), green is 0.75 (191), size is 12, and the centre is
// offset by (+10, +20). At -1, red is 0.3 (77), green is 0.25 (64), size is 4, and the centre is
// (90, 80). The long lifespan keeps the first frame's colour at its start value.
TEST_F(ParticleSystemQuadTest, VariancesSpreadValuesWithinTheirLimits) {
    RecordingRenderer& renderer = record();
    ParticleEmitterConfig config = steadyEmitter();
    config.lifespanSec = 100.0F;  // colours barely change in one frame
    config.startColor = {0.8F, 0.5F, 0.0F, 1.0F};
    config.startColorVariance = {0.5F, 0.25F, 0.0F, 0.0F};
    config.startSize = 8.0F;
    config.startSizeVariance = 4.0F;
    config.sourcePositionVariance = Vec2(10.0F, 20.0F);

    const struct {
        float random;
        Color4B tint;
        float size;
        Vec2 centre;
    } cases[] = {
        {1.0F, Color4B(255, 191, 0, 255), 12.0F, Vec2(110.0F, 120.0F)},  // red clamped to 1
        {-1.0F, Color4B(77, 64, 0, 255), 4.0F, Vec2(90.0F, 80.0F)},
    };
    for (const auto& c : cases) {
        randomValue = c.random;
        ParticleSystemQuad* system = addSingle(config, Vec2(100.0F, 100.0F));
        step();
        ASSERT_EQ(renderer.draws.size(), 1U);
        const RecordingRenderer::Draw& draw = renderer.draws[0];
        EXPECT_NEAR(draw.tint.r, c.tint.r, 2.0F) << c.random;
        EXPECT_NEAR(draw.tint.g, c.tint.g, 2.0F) << c.random;
        EXPECT_FLOAT_EQ(draw.quadSize.width, c.size) << c.random;
        EXPECT_NEAR(centreOf(draw).x, c.centre.x, 0.01F) << c.random;
        EXPECT_NEAR(centreOf(draw).y, c.centre.y, 0.01F) << c.random;
        // Removing each system means the next case's frame draws only its own particle.
        system->removeFromParent();
    }
}

// Each frame adds one repaint rectangle. With speed 30, particles spread only a few units in 13
// frames, so the rectangle must hold the emitter and stay under 100 wide. Once the system has
// gone, frames add none.
TEST_F(ParticleSystemQuadTest, ParticlesAreRepaintedEveryFrameUntilTheSystemHasGone) {
    RecordingRenderer& renderer = record();
    ParticleEmitterConfig config = steadyEmitter();
    config.maxParticles = 60;
    config.speed = 30.0F;
    addSystem(config, Vec2(200.0F, 300.0F));
    step(3);
    const std::size_t framesBefore = renderer.frames.size();
    step(10);
    EXPECT_EQ(renderer.frames.size(), framesBefore + 10) << "a moving particle damages every frame";
    const Rect& damage = renderer.frames.back();
    EXPECT_TRUE(damage.containsPoint(Vec2(200.0F, 300.0F)));
    EXPECT_LT(damage.size.width, 100.0F) << "only around the particles";

    step(120);
    ASSERT_EQ(scene->getChildrenCount(), 0U);
    const std::size_t framesAfter = renderer.frames.size();
    step(10);
    EXPECT_EQ(renderer.frames.size(), framesAfter) << "nothing left to repaint";
}

// A system outside the scene gains no particles. After removal without cleanup its count freezes,
// and the RefPtr keeps it alive meanwhile.
TEST_F(ParticleSystemQuadTest, NotUpdatedOutsideARunningScene) {
    RefPtr<ParticleSystemQuad> system(ParticleSystemQuad::createWithConfig(steadyEmitter(), texture.get()));
    step(30);
    EXPECT_EQ(system->getParticleCount(), 0U);
    scene->addChild(system.get());
    step(30);
    const std::size_t count = system->getParticleCount();
    EXPECT_GT(count, 0U);
    system->removeFromParentAndCleanup(false);
    step(30);
    EXPECT_EQ(system->getParticleCount(), count);
}

// Files as the particle designer writes them, in a folder of their own.
class ParticleFileTest : public SceneTest {
protected:
    // The image is copied into the scratch folder as spark.png so a plist there can name it by its
    // bare file name.
    void SetUp() override {
        SceneTest::SetUp();
        fs::copy_file(fs::path(ZANDOREL_TEST_RESOURCE_DIR) / "particle_spark.png", folder_ / "spark.png",
                      fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        // Emptying the texture cache keeps textures loaded from the scratch folder from staying
        // cached after the test.
        TextureCache::getInstance()->removeAllTextures();
        SceneTest::TearDown();
    }

    // This wraps the entries in a plist dict and returns the full path; writing the same name
    // again overwrites the earlier file.
    std::string write(const std::string& name, const std::string& entries) const {
        const std::string path = (folder_ / name).string();
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << entries
                            << "</dict></plist>\n";
        return path;
    }

    // std::to_string prints six decimals, so 0.1F is written as "0.100000".
    static std::string real(const std::string& key, float value) {
        return "<key>" + key + "</key><real>" + std::to_string(value) + "</real>";
    }
    static std::string integer(const std::string& key, int value) {
        return "<key>" + key + "</key><integer>" + std::to_string(value) + "</integer>";
    }

    const ScratchDirectory folder_;
};

// Rate is 50 / 0.5 s = 100. A finish size of -1 reads as SAME_SIZE. Only the y gravity and the x
// source variance are given, so the other parts read as 0. The source position moves the node
// itself, the blend pair gives Additive, and spark.png is found next to the plist.
TEST_F(ParticleFileTest, ReadsTheDesignerKeys) {
    const std::string path = write(
        "fire.plist",
        integer("maxParticles", 50) + real("particleLifespan", 0.5F) + real("particleLifespanVariance", 0.1F) +
            real("duration", 0.25F) + real("angle", 90.0F) + real("angleVariance", 30.0F) + real("speed", 80.0F) +
            real("gravityy", -40.0F) + real("startParticleSize", 20.0F) + real("finishParticleSize", -1.0F) +
            real("startColorGreen", 0.5F) + real("finishColorVarianceAlpha", 0.25F) + real("sourcePositionx", 160.0F) +
            real("sourcePositiony", 240.0F) + real("sourcePositionVariancex", 7.0F) + real("rotationEnd", 45.0F) +
            integer("emitterType", 0) + integer("blendFuncSource", 770) + integer("blendFuncDestination", 1) +
            "<key>rotationIsDir</key><true/><key>textureFileName</key><string>spark.png</string>");
    ParticleSystemQuad* system = ParticleSystemQuad::create(path);
    ASSERT_NE(system, nullptr);
    const ParticleEmitterConfig& config = system->getConfig();
    EXPECT_EQ(system->getTotalParticles(), 50);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 100.0F);
    EXPECT_FLOAT_EQ(system->getDuration(), 0.25F);
    EXPECT_FLOAT_EQ(config.lifespanVarianceSec, 0.1F);
    EXPECT_FLOAT_EQ(config.angleVarianceDeg, 30.0F);
    EXPECT_EQ(config.gravity, Vec2(0.0F, -40.0F));
    EXPECT_FLOAT_EQ(config.finishSize, ParticleEmitterConfig::SAME_SIZE);
    EXPECT_FLOAT_EQ(config.startColor.g, 0.5F);
    EXPECT_FLOAT_EQ(config.finishColorVariance.a, 0.25F);
    EXPECT_EQ(config.sourcePositionVariance, Vec2(7.0F, 0.0F));
    EXPECT_FLOAT_EQ(config.rotationEndDeg, 45.0F);
    EXPECT_TRUE(config.rotationIsDir);
    EXPECT_EQ(system->getPosition(), Vec2(160.0F, 240.0F)) << "the source position places the node";
    EXPECT_EQ(system->getBlendMode(), BlendMode::Additive);
    ASSERT_NE(system->getTexture(), nullptr) << "texture found next to the plist";
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 32);
}

// Per these cases, destination 1 gives Additive whatever the source, and destination 771 gives
// Alpha. Each case overwrites blend.plist.
TEST_F(ParticleFileTest, GlowsOnlyWithAnAdditiveBlend) {
    const struct {
        int source;
        int destination;
        BlendMode expected;
    } cases[] = {
        {770, 1, BlendMode::Additive},
        {1, 1, BlendMode::Additive},
        {770, 771, BlendMode::Alpha},
        {1, 771, BlendMode::Alpha},
    };
    for (const auto& c : cases) {
        const std::string path =
            write("blend.plist", integer("maxParticles", 1) + integer("blendFuncSource", c.source) +
                                     integer("blendFuncDestination", c.destination));
        ParticleSystemQuad* system = ParticleSystemQuad::create(path);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getBlendMode(), c.expected) << c.source << ", " << c.destination;
    }
}

// A missing file, a plist without maxParticles, and a pool of zero all give no system. A named
// texture that does not exist still gives a system, only without a texture.
TEST_F(ParticleFileTest, UnusableFilesGiveNoSystemAndAMissingTextureDrawsNothing) {
    EXPECT_EQ(ParticleSystemQuad::create("effects/none.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create(write("empty.plist", "")), nullptr) << "no pool";
    EXPECT_EQ(ParticleSystemQuad::create(write("zero.plist", integer("maxParticles", 0))), nullptr);

    ParticleSystemQuad* blind = ParticleSystemQuad::create(
        write("blind.plist", integer("maxParticles", 4) + "<key>textureFileName</key><string>gone.png</string>"));
    ASSERT_NE(blind, nullptr);
    EXPECT_EQ(blind->getTexture(), nullptr);
}

// A number beyond all reason is clamped into a sane range, with one line
// naming the file and the key; the system is made all the same.
TEST_F(ParticleFileTest, NumbersOutsideASaneRangeAreClampedAndTold) {
    using Config = ParticleEmitterConfig;
    const struct {
        const char* key;
        const char* number;
        float (*read)(const Config&);
        float expected;
    } cases[] = {
        {"maxParticles", "1e12", [](const Config& c) { return static_cast<float>(c.maxParticles); },
         static_cast<float>(Config::MAX_PARTICLES)},
        {"maxParticles", "2000000000", [](const Config& c) { return static_cast<float>(c.maxParticles); },
         static_cast<float>(Config::MAX_PARTICLES)},
        {"particleLifespan", "-5", [](const Config& c) { return c.lifespanSec; }, 0.0F},
        {"duration", "1e300", [](const Config& c) { return c.durationSec; }, Config::MAX_SECONDS},
        {"startParticleSize", "1e39", [](const Config& c) { return c.startSize; }, Config::MAX_SIZE},
        {"speed", "-1e30", [](const Config& c) { return c.speed; }, -Config::MAX_MAGNITUDE},
        {"startColorRed", "7", [](const Config& c) { return c.startColor.r; }, 1.0F},
        {"blendFuncSource", "1e12", [](const Config& c) { return static_cast<float>(c.blendSource); },
         static_cast<float>(Config::MAX_BLEND_FACTOR)},
    };
    // Each case writes one out-of-range value and captures stderr around loading. It expects the
    // clamped value and exactly one line naming both the path and the key.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.number);
        // Files without a pool are rejected, so each other key needs maxParticles 4 to yield a
        // system.
        const std::string pool = std::string(c.key) == "maxParticles" ? "" : integer("maxParticles", 4);
        const std::string path = write("wild.plist", pool + "<key>" + c.key + "</key><real>" + c.number + "</real>");
        testing::internal::CaptureStderr();
        ParticleSystemQuad* system = ParticleSystemQuad::create(path);
        const std::string logged = testing::internal::GetCapturedStderr();
        // ADD_FAILURE and continue, rather than an assertion, so the remaining cases still run.
        if (system == nullptr) {
            ADD_FAILURE() << "no system";
            continue;
        }
        EXPECT_FLOAT_EQ(c.read(system->getConfig()), c.expected);
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
        EXPECT_NE(logged.find(path), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.key), std::string::npos) << logged;
    }

    // The game's own effect files must load and print nothing.
    for (const char* gameFile : {"bomb.plist", "smoke.plist", "health.plist"}) {
        testing::internal::CaptureStderr();
        EXPECT_NE(ParticleSystemQuad::create(std::string(ZANDOREL_TEST_RESOURCE_DIR) + "/" + gameFile), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << gameFile << " needs no clamping";
    }
}

// A 4 × 4 orange PNG, gzip-packed then base64, as designers embed it.
constexpr const char* EMBEDDED_PNG =
    "H4sIAAAAAAACA+sM8HPn5ZLiYmBg4PX0cAkC0iwgzMEGJFd+nFcHpIQ8XRxDKuYk/3h/"
    "4IO8pPEEPQaGYw7KD7efbQgAyjJ4uvq5rHNKaAIAyHUOE0sAAAA=";

// With no file named, or a named file missing, the embedded image is used (4 wide). An existing
// named file takes priority (32 wide). Each case writes its own numbered plist.
TEST_F(ParticleFileTest, UsesTheEmbeddedImageWhenTheFileIsMissing) {
    const std::string image = std::string("<key>textureImageData</key><string>") + EMBEDDED_PNG + "</string>";
    const struct {
        const char* name;
        std::string fileEntry;
        int expectedWidth;
    } cases[] = {
        {"no file named", "", 4},
        {"named file missing", "<key>textureFileName</key><string>gone.png</string>", 4},
        {"named file present", "<key>textureFileName</key><string>spark.png</string>", 32},
    };
    int file = 0;
    for (const auto& c : cases) {
        const std::string path =
            write("embedded" + std::to_string(++file) + ".plist", integer("maxParticles", 4) + c.fileEntry + image);
        ParticleSystemQuad* system = ParticleSystemQuad::create(path);
        ASSERT_NE(system, nullptr) << c.name;
        ASSERT_NE(system->getTexture(), nullptr) << c.name;
        EXPECT_EQ(system->getTexture()->getPixelsWide(), c.expectedWidth) << c.name;
    }

    // Image data that cannot be unpacked still yields a system, without a texture.
    const std::string broken =
        write("broken.plist", integer("maxParticles", 4) + "<key>textureImageData</key><string>H4sIAAAA!</string>");
    ParticleSystemQuad* system = ParticleSystemQuad::create(broken);
    ASSERT_NE(system, nullptr) << "a bad image leaves the system without a texture";
    EXPECT_EQ(system->getTexture(), nullptr);
}

}  // namespace
}  // namespace engine
