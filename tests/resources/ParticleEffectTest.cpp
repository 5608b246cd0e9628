#include "PlistNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

using resources_test::PlistNode;

namespace {

// Each effect must be loadable by itself and must end by itself: the game
// never removes the explosion, smoke or healing particles it adds.
TEST(ParticleEffectTest, EachEffectIsCompleteFiniteAndHasItsTexture) {
    const char* keys[] = {"maxParticles", "duration", "particleLifespan", "angle", "speed", "gravityx",
                          "gravityy", "startParticleSize", "finishParticleSize", "startColorRed",
                          "startColorAlpha", "finishColorAlpha", "blendFuncSource", "blendFuncDestination",
                          "emitterType", "textureFileName"};
    for (const char* effect : {"bomb.plist", "smoke.plist", "health.plist"}) {
        SCOPED_TRACE(effect);
        const auto plist = resources_test::readPlist(resources_test::resourcePath(effect));
        ASSERT_TRUE(plist) << "missing or not a property list";
        for (const char* key : keys) {
            EXPECT_NE(plist->find(key), nullptr) << "lacks " << key;
        }
        const double duration = plist->number("duration");
        EXPECT_TRUE(std::isfinite(duration) && duration > 0.0) << "duration " << duration << " never ends";
        EXPECT_LE(duration, 2.0);
        EXPECT_GT(plist->number("maxParticles"), 0.0);
        EXPECT_GT(plist->number("particleLifespan"), 0.0);
        EXPECT_EQ(plist->number("emitterType"), 0.0);

        const PlistNode* texture = plist->find("textureFileName");
        ASSERT_NE(texture, nullptr);
        std::ifstream png(resources_test::resourcePath(texture->text), std::ios::binary);
        char signature[4] = {};
        ASSERT_TRUE(png.read(signature, 4)) << texture->text << " is missing";
        EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    }
}

}  // namespace
