// The game on the engine's headless view: the game's window size, the sprite
// sheet every screen looks its images up in, the program's navigator, which
// holds the living hero (none until a test makes one), and no pending
// restart left over from another test. What stays cached for the whole run
// once loaded (the sheet, the particle effects' textures) is loaded before
// the live objects are counted. The hero is dropped before the live-object
// check, so the items it carries count as released with it.
#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/particles/ParticleSystemQuad.h"

#include "app/AppDelegate.h"
#include "app/ScreenNavigator.h"
#include "common/SharedFrameCache.h"
#include "hud/DeshBar.h"
#include "minefield/MineSprite.h"
#include "model/HeroState.h"
#include "screens/HeroKeeper.h"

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
        restartRequested = false;
        Navigator::install(&navigator);
        countLiveObjectsFromHere();
    }

    void TearDown() override {
        navigator.heroFell();
        restartRequested = false;
        EngineFixture::TearDown();
        Navigator::install(nullptr);
    }

    engine::Size designSize() const override { return AppDelegate::DESIGN_SIZE; }

    // The hero the navigator hands to the screens it builds; null while none
    // lives.
    HeroState* livingHero() const { return navigator.hero().get(); }
    // What the program hands its hero keeper: the hero to write is the
    // living one.
    HeroKeeper::LivingHero heroToKeep() const {
        return [this] { return livingHero(); };
    }
    // A new living hero, as the creation face makes one.
    HeroState& makeHero(const std::string& name) {
        navigator.heroBegins(std::make_unique<HeroState>(name));
        return *livingHero();
    }

    // The screens switch through the program's own navigator.
    ScreenNavigator navigator;
};

}  // namespace test_support
