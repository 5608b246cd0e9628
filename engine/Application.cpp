#include "engine/Application.h"

#include <SDL.h>

#include <cassert>
#include <chrono>
#include <thread>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/SimpleAudioEngine.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// While the animation is stopped only window events matter.
constexpr std::chrono::milliseconds STOPPED_POLL_INTERVAL{100};

Application* instance = nullptr;

Clock::duration toDuration(float seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
}

}  // namespace

Application* Application::getInstance() { return instance; }

Application::Application() {
    assert(!instance && "only one Application may exist");
    instance = this;
}

Application::~Application() { instance = nullptr; }

int Application::run() {
    if (!applicationDidFinishLaunching()) return 1;
    Director* director = Director::getInstance();
    Clock::time_point lastFrame = Clock::now();
    Clock::time_point nextTick = lastFrame;
    bool stopped = false;
    while (!director->isEnded()) {
        if (GLView* view = director->getOpenGLView()) {
            view->pollEvents();
            if (view->windowShouldClose()) director->end();
        }
        const Clock::time_point now = Clock::now();
        if (!director->isAnimating()) {
            // Stopped (minimised): only an end can take effect, and the clock
            // stands still, so the restored game's first frame advances nothing.
            director->mainLoop(0.0F);
            stopped = true;
            nextTick = now + STOPPED_POLL_INTERVAL;
            std::this_thread::sleep_until(nextTick);
            continue;
        }
        director->mainLoop(stopped ? 0.0F : std::chrono::duration<float>(now - lastFrame).count());
        stopped = false;
        lastFrame = now;
        // A late frame does not make the next ones come faster.
        nextTick = std::max(nextTick + toDuration(director->getAnimationInterval()), now);
        std::this_thread::sleep_until(nextTick);
    }
    SimpleAudioEngine::getInstance()->end();
    return 0;
}

}  // namespace engine
