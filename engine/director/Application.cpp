#include "engine/director/Application.h"

#include <cassert>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/director/Director.h"
#include "engine/platform/SimpleAudioEngine.h"
#include "engine/platform/TerminationSignals.h"
#include "engine/render/GLView.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// While the animation is stopped only window events matter.
constexpr std::chrono::milliseconds STOPPED_POLL_INTERVAL{100};

Application* instance = nullptr;

Clock::duration toDuration(float seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
}

float toSeconds(Clock::duration duration) { return std::chrono::duration<float>(duration).count(); }

// The earliest start of the frame after one that started at frameStart. A
// frame that came a whole interval late (or after a wait) restarts the
// cadence, so frames never bunch up to catch up.
Clock::time_point nextTickAfter(Clock::time_point tick, Clock::time_point frameStart, Clock::duration interval) {
    if (frameStart - tick >= interval) tick = frameStart;
    return tick + interval;
}

// Sleeps until the next frame is due: the next tick while something changes
// every frame, else until input or the director's deadline, whichever comes
// first, but never before the next tick.
void waitForNextFrame(GLView* view, Clock::time_point frameStart, Clock::time_point nextTick, float secondsUntilDue) {
    const bool idle = view && secondsUntilDue > toSeconds(nextTick - frameStart);
    if (idle) {
        const float timeoutSec = std::isinf(secondsUntilDue)
                                     ? secondsUntilDue
                                     : toSeconds(frameStart + toDuration(secondsUntilDue) - Clock::now());
        view->waitEvents(timeoutSec);
    }
    std::this_thread::sleep_until(nextTick);
}

}  // namespace

Application* Application::getInstance() { return instance; }

Application::Application() {
    assert(!instance && "only one Application may exist");
    instance = this;
    ApplicationHooks::install(this);
}

Application::~Application() {
    ApplicationHooks::install(nullptr);
    instance = nullptr;
}

int Application::run() {
    const TerminationSignals signals;
    if (!applicationDidFinishLaunching()) return 1;
    Director* director = Director::getInstance();
    Clock::time_point lastFrame = Clock::now();
    Clock::time_point nextTick = lastFrame;
    bool stopped = false;
    while (!director->isEnded()) {
        GLView* view = director->getOpenGLView();
        if (view) {
            view->pollEvents();
            if (view->windowShouldClose()) director->end();
        }
        if (signals.requested()) director->end();
        if (director->isEndPending()) {
            // The scenes are still there, as the game last showed them.
            applicationWillTerminate();
            director->mainLoop(0.0F);
            continue;
        }
        const Clock::time_point now = Clock::now();
        ++wakeUps_;
        if (!director->isAnimating()) {
            // Stopped (minimised): only an end can take effect, and the clock
            // stands still, so the restored game's first frame advances nothing.
            director->mainLoop(0.0F);
            stopped = true;
            if (GLView* stillOpen = director->getOpenGLView()) stillOpen->waitEvents(toSeconds(STOPPED_POLL_INTERVAL));
            continue;
        }
        director->mainLoop(stopped ? 0.0F : toSeconds(now - lastFrame));
        stopped = false;
        lastFrame = now;
        nextTick = nextTickAfter(nextTick, now, toDuration(director->getAnimationInterval()));
        waitForNextFrame(director->getOpenGLView(), now, nextTick, director->getSecondsUntilDue());
    }
    SimpleAudioEngine::getInstance()->end();
    return 0;
}

}  // namespace engine
