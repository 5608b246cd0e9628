/*
 * Loads each of the three particle-effect property lists through the engine's plist reader and
 * checks three things: that it has every key the emitter reads, that it ends by itself within two
 * seconds, and that it names a texture file whose header is PNG data. SCOPED_TRACE tags each
 * failure with the effect's file name. An ASSERT failure returns from the whole test, so a missing
 * list or texture also skips the effects after it.
 */
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "engine/formats/PlistReader.h"

#include "ResourcePath.h"

using engine::PlistValue;

namespace {

// Each effect must be loadable by itself and must end by itself: the game
// never removes the explosion, smoke or healing particles it adds.
TEST(ParticleEffectTest, EachEffectIsCompleteFiniteAndHasItsTexture) {
    // Each of these is only checked for presence; the lines after the loop look at the values of a
    // few of them.
    const char* keys[] = {"maxParticles",
                          "duration",
                          "particleLifespan",
                          "angle",
                          "speed",
                          "gravityx",
                          "gravityy",
                          "startParticleSize",
                          "finishParticleSize",
                          "startColorRed",
                          "startColorAlpha",
                          "finishColorAlpha",
                          "blendFuncSource",
                          "blendFuncDestination",
                          "emitterType",
                          "textureFileName"};
    for (const char* effect : {"bomb.plist", "smoke.plist", "health.plist"}) {
        SCOPED_TRACE(effect);
        const auto plist = engine::PlistReader::readFile(resources_test::resourcePath(effect));
        ASSERT_TRUE(plist && plist->isDictionary()) << "missing or not a property list";
        for (const char* key : keys) {
            EXPECT_NE(plist->find(key), nullptr) << "lacks " << key;
        }
        const double duration = plist->numberForKey("duration");
        // isfinite rejects NaN and infinity, and the comparison rejects zero and negatives, so
        // only a finite positive run passes; the next line caps it at two seconds.
        EXPECT_TRUE(std::isfinite(duration) && duration > 0.0) << "duration " << duration << " never ends";
        EXPECT_LE(duration, 2.0);
        EXPECT_GT(plist->numberForKey("maxParticles"), 0.0);
        EXPECT_GT(plist->numberForKey("particleLifespan"), 0.0);
        // Only emitter type 0 is accepted for any of the three effects.
        EXPECT_EQ(plist->numberForKey("emitterType"), 0.0);

        const PlistValue* texture = plist->find("textureFileName");
        ASSERT_NE(texture, nullptr);
        std::ifstream png(resources_test::resourcePath(texture->asString()), std::ios::binary);
        // Zero-filled so that nothing stray is compared; a missing or short file already fails the
        // read assertion first.
        char signature[4] = {};
        ASSERT_TRUE(png.read(signature, 4)) << texture->asString() << " is missing";
        // A PNG signature spells "PNG" in bytes 1 to 3; byte 0 is skipped here.
        EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    }
}

}  // namespace
