/*
 * Runs the splash layer, HelloWorld, alone in a scene and checks its look and timing by stepping
 * frames. The fixture builds the scene anew for each test and keeps a pointer to it, so a test can
 * tell whether the director has moved on. The first test samples a rendered snapshot and opacities
 * part-way through the fade. The second feeds in clicks and keys, then checks that the hand-over
 * comes at 3.5 seconds and is not a transition.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

#include "app/HelloWorld.h"

#include "tests/support/GameFixture.h"

namespace {

using engine::Scene;
using engine::Vec2;

class SplashTest : public test_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        splashScene_ = Scene::create();
        splash_ = HelloWorld::create();
        splashScene_->addChild(splash_);
        runScene(splashScene_);
    }

    // The logo is taken as child 1 and the credits as child 2. A different child order turns these
    // casts into null, which the first test asserts against.
    engine::Sprite* logo() const { return dynamic_cast<engine::Sprite*>(splash_->getChildren().at(1)); }
    engine::Label* credits() const { return dynamic_cast<engine::Label*>(splash_->getChildren().at(2)); }

    Scene* splashScene_ = nullptr;
    HelloWorld* splash_ = nullptr;
};

TEST_F(SplashTest, WhitePageWithTheLogoFadingInAndCreditsAtTheBottom) {
    ASSERT_NE(logo(), nullptr);
    ASSERT_NE(credits(), nullptr);

    step(framesIn(0.5F));
    const auto picture = snapshot();
    // Only the low three bytes of the pixel are compared; the fourth is masked off.
    const std::uint32_t corner = picture.at({4.0F, 696.0F});
    EXPECT_EQ(corner & 0xFFFFFFU, 0xFFFFFFU) << "the page is white";
    // Half-way through its one-second fade the logo is about half opaque.
    EXPECT_NEAR(logo()->getOpacity(), 128, 16);

    const float creditsHeight = credits()->getContentSize().height;
    EXPECT_FLOAT_EQ(credits()->getPositionY(), creditsHeight) << "half its height stays free below it";
    EXPECT_EQ(credits()->getDisplayedOpacity(), 255);

    // 0.5 + 0.6 = 1.1 s, past the one-second fade, so the logo is fully opaque.
    step(framesIn(0.6F));
    EXPECT_EQ(logo()->getOpacity(), 255);
}

// Whatever the player does meanwhile: clicks and keys neither end the splash
// early nor hold it back.
TEST_F(SplashTest, HandsOverAfterThreeAndAHalfSecondsWithoutAFadeWhateverThePlayerDoes) {
    step(framesIn(1.0F));
    click({512.0F, 350.0F});
    click({512.0F, 350.0F}, 1);
    input().keyDown(engine::KeyCode::KEY_ESCAPE);
    input().keyUp(engine::KeyCode::KEY_ESCAPE);
    input().keyDown(engine::KeyCode::KEY_ENTER);
    input().keyUp(engine::KeyCode::KEY_ENTER);
    // 1.0 + 2.45 = 3.45 s still shows the splash, although the player clicked and pressed keys.
    // Another 0.1 s reaches 3.55 s, past the 3.5 s hand-over.
    step(framesIn(2.45F));
    EXPECT_EQ(director()->getRunningScene(), splashScene_);
    step(framesIn(0.1F));
    ASSERT_NE(director()->getRunningScene(), splashScene_);
    // The new scene runs directly, not wrapped in a transition.
    EXPECT_FALSE(director()->getRunningScene()->isTransition());
}

}  // namespace
