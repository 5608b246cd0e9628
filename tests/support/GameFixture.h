// The game on the engine's headless view: the game's window size, the sprite
// sheet every screen looks its images up in, and no hero or pending restart
// left over from another test. What stays cached for the whole run once
// loaded (the sheet, the particle effects' textures) is loaded before the
// live objects are counted. The hero is dropped before the live-object
// check, so the items it carries count as released with it.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/Types.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/particles/ParticleSystemQuad.h"

#include "app/AppDelegate.h"
#include "app/ScreenNavigator.h"
#include "common/SharedFrameCache.h"
#include "hud/DeshBar.h"
#include "minefield/MineSprite.h"
#include "model/HeroState.h"

#include "EngineFixture.h"

namespace test_support {

class GameFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (sharedFrameCache == nullptr) {
            sharedFrameCache = engine::SpriteFrameCache::getInstance();
            ASSERT_TRUE(
                sharedFrameCache->addSpriteFramesWithFile(AppDelegate::SHEET_PLIST, AppDelegate::SHEET_TEXTURE));
        }
        for (const char* effect :
             {MineSprite::PARTICLES_EXPLOSION, MineSprite::PARTICLES_SMOKE, DeshBar::HEAL_PARTICLES}) {
            ASSERT_NE(engine::ParticleSystemQuad::create(effect), nullptr) << effect;
        }
        currentHero.reset();
        restartRequested = false;
        Navigator::install(&navigator);
        countLiveObjectsFromHere();
    }

    void TearDown() override {
        currentHero.reset();
        restartRequested = false;
        EngineFixture::TearDown();
        Navigator::install(nullptr);
    }

    engine::Size designSize() const override { return AppDelegate::DESIGN_SIZE; }

    // The screens switch through the program's own navigator.
    ScreenNavigator navigator;
};

}  // namespace test_support
