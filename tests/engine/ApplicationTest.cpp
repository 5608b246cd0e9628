#include <SDL.h>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLView.h"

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
    void applicationWillTerminate() override {
        ++terminations;
        sceneAtTermination = Director::getInstance()->getRunningScene() != nullptr;
        framesAtTermination = frames;
    }

    int frames = 0;
    float simulatedSec = 0.0F;
    int terminations = 0;
    bool sceneAtTermination = false;
    int framesAtTermination = 0;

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
    EXPECT_EQ(application.terminations, 0);
}

// The game saves there, from the screens as the last frame left them.
TEST_F(ApplicationTest, TheLastMomentToSaveComesOnceWhileTheScenesAreStillThere) {
    ScriptedApplication application(true);
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(application.terminations, 1);
    EXPECT_TRUE(application.sceneAtTermination);
    EXPECT_EQ(application.framesAtTermination, ScriptedApplication::FRAMES_BEFORE_END);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
}

// The loop's sleeping, from the outside: a scene set up by the test runs in
// the real loop, and the test reads how often the loop woke.
class SleepingLoop : public engine::Application {
public:
    using Clock = std::chrono::steady_clock;

    // With no view given, a window-less one.
    explicit SleepingLoop(std::function<void(engine::Scene&)> setUp, engine::GLView* view = nullptr)
        : setUp_(std::move(setUp)), view_(view) {}

    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->setOpenGLView(view_ ? view_ : engine::GLView::createHeadless(engine::Size(640.0F, 480.0F)));
        engine::Scene* scene = engine::Scene::create();
        setUp_(*scene);
        director->runWithScene(scene);
        started = Clock::now();
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    double secondsSinceStart() const { return std::chrono::duration<double>(Clock::now() - started).count(); }

    Clock::time_point started;

private:
    std::function<void(engine::Scene&)> setUp_;
    engine::GLView* view_;
};

// Real time, on a machine that may be busy: generous, yet far below what a
// loop that slept through its deadline (or ticked at 60 Hz) would show.
constexpr double LATENESS_ALLOWED_SEC = 0.2;
constexpr float CLOCK_SEC = 0.1F;
constexpr int CLOCK_TICKS = 10;

TEST_F(ApplicationTest, ASceneWithOnlyAClockWakesAboutTenTimesASecond) {
    int ticks = 0;
    SleepingLoop loop([&ticks](engine::Scene& scene) {
        scene.schedule(
            [&ticks](float) {
                if (++ticks == CLOCK_TICKS) Director::getInstance()->end();
            },
            CLOCK_SEC, "clock");
    });
    EXPECT_EQ(loop.run(), 0);
    EXPECT_EQ(ticks, CLOCK_TICKS);
    // The first frame, the timer's initialising tick, one wake per tick and
    // the end; a 60 Hz loop would have woken about 60 times.
    EXPECT_GE(loop.getWakeUpCount(), static_cast<std::size_t>(CLOCK_TICKS));
    EXPECT_LE(loop.getWakeUpCount(), static_cast<std::size_t>(CLOCK_TICKS + 5));
}

TEST_F(ApplicationTest, AContinuousActionBringsBackEveryFrame) {
    constexpr float MOVE_SEC = 0.5F;
    std::size_t wakesAtStart = 0;
    std::size_t wakesAtEnd = 0;
    SleepingLoop* running = nullptr;
    SleepingLoop loop([&](engine::Scene& scene) {
        scene.scheduleOnce(
            [&](float) {
                wakesAtStart = running->getWakeUpCount();
                scene.runAction(engine::Sequence::create(engine::MoveBy::create(MOVE_SEC, engine::Vec2(100.0F, 0.0F)),
                                                         engine::CallFunc::create([&] {
                                                             wakesAtEnd = running->getWakeUpCount();
                                                             Director::getInstance()->end();
                                                         })));
            },
            CLOCK_SEC, "start moving");
    });
    running = &loop;
    EXPECT_EQ(loop.run(), 0);
    ASSERT_GT(wakesAtEnd, wakesAtStart);
    const double framesWhileMoving = static_cast<double>(wakesAtEnd - wakesAtStart);
    EXPECT_GE(framesWhileMoving, 0.6 * MOVE_SEC / Director::DEFAULT_ANIMATION_INTERVAL_SEC);
    EXPECT_LE(framesWhileMoving, 1.2 * MOVE_SEC / Director::DEFAULT_ANIMATION_INTERVAL_SEC + 2.0)
        << "never faster than the animation interval";
    EXPECT_LE(wakesAtStart, 5U) << "before the action the loop slept";
}

TEST_F(ApplicationTest, ATimerDueDuringAWaitFiresOnTime) {
    constexpr float DELAY_SEC = 0.5F;
    double firedAfterSec = 0.0;
    std::size_t wakesBeforeFiring = 0;
    SleepingLoop* running = nullptr;
    SleepingLoop loop([&](engine::Scene& scene) {
        scene.scheduleOnce(
            [&](float) {
                firedAfterSec = running->secondsSinceStart();
                wakesBeforeFiring = running->getWakeUpCount();
                Director::getInstance()->end();
            },
            DELAY_SEC, "alarm");
    });
    running = &loop;
    EXPECT_EQ(loop.run(), 0);
    EXPECT_GE(firedAfterSec, DELAY_SEC);
    EXPECT_LE(firedAfterSec, DELAY_SEC + LATENESS_ALLOWED_SEC);
    EXPECT_LE(wakesBeforeFiring, 4U);
}

// A real window (SDL's dummy driver) whose loop has nothing due at all: a key
// pressed from another thread half-way through the wait wakes it at once.
TEST_F(ApplicationTest, InputDuringALongWaitIsHandledAtOnce) {
    constexpr auto PRESS_AFTER = std::chrono::milliseconds(300);
    // Only there so that a loop deaf to input fails instead of hanging.
    constexpr float GIVE_UP_SEC = 5.0F;
    engine::RefPtr<engine::GLView> window(
        engine::GLView::createWithRect("Zandorel", engine::Rect(0.0F, 0.0F, 1024.0F, 700.0F)));
    ASSERT_NE(window.get(), nullptr);
    std::chrono::steady_clock::time_point pressed;
    double handledAfterSec = -1.0;
    bool gaveUp = false;
    SleepingLoop loop(
        [&](engine::Scene& scene) {
            auto* keys = engine::EventListenerKeyboard::create();
            keys->onKeyPressed = [&](engine::KeyCode, engine::Event*) {
                handledAfterSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count();
                Director::getInstance()->end();
            };
            Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, &scene);
            scene.scheduleOnce(
                [&gaveUp](float) {
                    gaveUp = true;
                    Director::getInstance()->end();
                },
                GIVE_UP_SEC, "give up");
        },
        window.get());
    std::thread presser([&pressed, PRESS_AFTER] {
        std::this_thread::sleep_for(PRESS_AFTER);
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = SDLK_a;
        pressed = std::chrono::steady_clock::now();
        SDL_PushEvent(&event);
    });
    EXPECT_EQ(loop.run(), 0);
    presser.join();
    EXPECT_FALSE(gaveUp) << "the key never woke the loop";
    EXPECT_GE(handledAfterSec, 0.0);
    EXPECT_LE(handledAfterSec, LATENESS_ALLOWED_SEC);
    EXPECT_LE(loop.getWakeUpCount(), 6U) << "the loop slept while it waited";
}

}  // namespace
