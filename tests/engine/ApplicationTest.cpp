#include "engine/Application.h"

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"

namespace {

using engine::Director;

// Ends the director from a timer after a few frames, as the game's quit does.
class ScriptedApplication : public engine::Application {
public:
    static constexpr int FRAMES_BEFORE_END = 6;

    explicit ScriptedApplication(bool launches) : launches_(launches) {}

    bool applicationDidFinishLaunching() override {
        if (!launches_) return false;
        Director* director = Director::getInstance();
        director->setOpenGLView(engine::GLView::createHeadless(engine::Size(640.0F, 480.0F)));
        engine::Scene* scene = engine::Scene::create();
        scene->schedule(
            [this](float dtSec) {
                simulatedSec += dtSec;
                if (++frames == FRAMES_BEFORE_END) Director::getInstance()->end();
            },
            "count");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    int frames = 0;
    float simulatedSec = 0.0F;

private:
    bool launches_;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }
};

TEST_F(ApplicationTest, TicksInRealTimeUntilTheDirectorEndsThenReturnsZero) {
    ScriptedApplication application(true);
    EXPECT_EQ(engine::Application::getInstance(), &application);
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(application.frames, ScriptedApplication::FRAMES_BEFORE_END);
    EXPECT_TRUE(Director::getInstance()->isEnded());
    // The loop waits out each interval instead of spinning: the game's clock
    // advanced by about one interval per frame (the first tick only starts it).
    const float interval = Director::DEFAULT_ANIMATION_INTERVAL_SEC;
    EXPECT_GT(application.simulatedSec, 0.8F * interval * (ScriptedApplication::FRAMES_BEFORE_END - 1));
}

TEST_F(ApplicationTest, AFailedLaunchReturnsNonZeroWithoutRunning) {
    ScriptedApplication application(false);
    EXPECT_NE(application.run(), 0);
    EXPECT_EQ(application.frames, 0);
}

}  // namespace
