// M on any screen of the launched game: music and effects fall silent
// together and stay so through scene changes, until M again.
#include <gtest/gtest.h>
#include <memory>

#include "engine/events/EventKeyboard.h"
#include "engine/platform/MixerLibrary.h"
#include "engine/platform/SimpleAudioEngine.h"

#include "app/AppDelegate.h"
#include "model/HeroState.h"
#include "screens/Title.h"

#include "LaunchFixture.h"

namespace {

using engine::KeyCode;
using engine::MixerLibrary;
using engine::SimpleAudioEngine;

// A nonzero result from playEffect means the effect sounded, and 0 means it was silenced. The test
// reads each state that way.
constexpr const char* EFFECT = "sound/Click.wav";
// Past the splash screen, onto the title.
constexpr int FRAMES_TO_TITLE = 4 * 60;

class MuteKeyTest : public app_test::LaunchFixture {
protected:
    // The audio engine is a singleton, so it is ended before the launch fixture resets the
    // director and drops what the launch loaded.
    void TearDown() override {
        audio()->end();
        LaunchFixture::TearDown();
    }

    static SimpleAudioEngine* audio() { return SimpleAudioEngine::getInstance(); }
    // A full press and release, as a keyboard would deliver it.
    static void pressM() {
        input().keyDown(KeyCode::KEY_M);
        input().keyUp(KeyCode::KEY_M);
    }
    // The title layer is taken to be the running scene's first child. The null and count checks
    // make an empty or missing scene read as not shown.
    static bool titleShown() {
        const engine::Scene* scene = director()->getRunningScene();
        return scene != nullptr && scene->getChildrenCount() > 0 &&
               dynamic_cast<Title*>(scene->getChildren().front()) != nullptr;
    }
};

TEST_F(MuteKeyTest, MSilencesMusicAndEffectsTogetherAcrossScenesUntilPressedAgain) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    step();
    ASSERT_TRUE(audio()->isAvailable());
    ASSERT_NE(audio()->playEffect(EFFECT), 0U) << "effects play before M";

    pressM();
    EXPECT_TRUE(audio()->isMuted());
    EXPECT_EQ(audio()->getPlayingEffectCount(), 0) << "the effect playing stops";
    EXPECT_EQ(audio()->playEffect(EFFECT), 0U);

    // Stepping on to the title checks that muting survives a scene change, not just the screen
    // where M was pressed.
    step(FRAMES_TO_TITLE);
    ASSERT_TRUE(titleShown());
    EXPECT_TRUE(audio()->isMuted()) << "still muted on the next screen";
    // With a hero the title screen starts its music.
    director()->replaceScene(Title::createScene(std::make_shared<HeroState>("静音测试")));
    step();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying()) << "the music plays on, unheard";
    // volumeMusic(-1) only reads the music volume. Muted music keeps playing at volume 0.
    EXPECT_EQ(MixerLibrary::get()->volumeMusic(-1), 0);
    EXPECT_EQ(audio()->playEffect(EFFECT), 0U);

    pressM();
    EXPECT_FALSE(audio()->isMuted());
    EXPECT_EQ(MixerLibrary::get()->volumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_NE(audio()->playEffect(EFFECT), 0U);
}

}  // namespace
