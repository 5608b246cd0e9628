// The engine as the program finds it before a launch: the game's window
// size, no sprite sheet loaded and no texture cached. What a launch loads
// is dropped again at teardown, before the live-object check, so the next
// test launches from scratch too.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/Types.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"

#include "app/AppDelegate.h"
#include "common/SharedFrameCache.h"

#include "tests/support/EngineFixture.h"

namespace app_test {

class LaunchFixture : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dropLoadedSheets();
        countLiveObjectsFromHere();
    }

    void TearDown() override {
        director()->reset();
        dropLoadedSheets();
        EngineFixture::TearDown();
    }

    engine::Size designSize() const override { return AppDelegate::DESIGN_SIZE; }

private:
    static void dropLoadedSheets() {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        sharedFrameCache = nullptr;
        engine::TextureCache::getInstance()->removeAllTextures();
    }
};

}  // namespace app_test
