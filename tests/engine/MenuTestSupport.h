// Shared by the menu and control tests: a running scene on the headless view,
// the game's resident and title sheets loaded (before the live objects are
// counted), and the class-wide menu font defaults put back as they were.
#pragma once

#include <gtest/gtest.h>
#include <string>

#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/ui/MenuItemFont.h"

#include "tests/support/EngineFixture.h"

namespace engine::menutest {

class MenuTestBase : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Cached for the whole run, so loaded before counting live objects.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("PicLib.plist", "PicLib.picture"));
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("TitleArt.plist", "TitleArt.picture"));
        countLiveObjectsFromHere();
        savedFontSize_ = MenuItemFont::getFontSize();
        savedFontName_ = MenuItemFont::getFontName();
        scene = Scene::create();
        runScene(scene);
    }
    void TearDown() override {
        MenuItemFont::setFontSize(savedFontSize_);
        MenuItemFont::setFontName(savedFontName_);
        EngineFixture::TearDown();
    }
    static void press(const Vec2& point, int button = 0) {
        input().mouseMoved(point);
        input().mouseButtonDown(button, point);
    }
    static void moveTo(const Vec2& point) { input().mouseMoved(point); }
    static void release(const Vec2& point, int button = 0) { input().mouseButtonUp(button, point); }

    Scene* scene = nullptr;

private:
    int savedFontSize_ = 0;
    std::string savedFontName_;
};

}  // namespace engine::menutest
