// What the minefield and game-screen benchmarks share: the game's resources
// loaded as at start-up, a fixed seed, and where a cell is on screen.
#pragma once

#include <cstdlib>

#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SimpleAudioEngine.h"

#include "common/Random.h"
#include "common/SharedFrameCache.h"
#include "minefield/MineSprite.h"

namespace bench_support {

inline void prepareMinefield(unsigned int seed) {
    engine::FileUtils::getInstance()->setResourceRoot(ZANDOREL_TEST_RESOURCE_DIR);
    if (sharedFrameCache == nullptr) {
        sharedFrameCache = engine::SpriteFrameCache::getInstance();
        if (!sharedFrameCache->addSpriteFramesWithFile("PicLib.plist", "PicLib.picture")) std::abort();
    }
    random_source::fixSeed(seed);
    // Load the click sound before timing, as the first click of a game would
    // have done long before a board-wide fill.
    engine::SimpleAudioEngine::getInstance()->preloadEffect(MineSprite::SOUND_OPEN);
}

inline engine::Vec2 centreOf(const MineSprite* cell) { return cell->convertToWorldSpace(engine::Vec2(20.0F, 20.0F)); }

}  // namespace bench_support
