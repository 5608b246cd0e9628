// The program's run loop. The game's delegate derives from Application and
// fills in the three hooks; run() then drives the director in real time.
#pragma once

#include <cstddef>

#include "engine/director/ApplicationHooks.h"

namespace engine {

// The window's hooks (ApplicationHooks) are the application's own.
class Application : public ApplicationHooks {
public:
    // The one application, or null before it is constructed.
    static Application* getInstance();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application() override;

    // Creates the view and the first scene; false stops the program.
    virtual bool applicationDidFinishLaunching() = 0;
    // The program is about to stop (Director::end, the window closed, or
    // SIGTERM, SIGHUP or SIGINT); the scenes are still as the last frame
    // showed them. The last moment to save.
    virtual void applicationWillTerminate() {}

    // Runs the director's frames until it ends (Director::end, the window
    // closed, or a termination signal). While something changes every frame it ticks at the animation
    // interval; otherwise it sleeps until input arrives or the director's
    // next deadline (a timer, a delay, an animation's next frame), never
    // running frames faster than the interval. Returns the exit status: 0
    // after a normal end, 1 when launching failed.
    int run();

    // Frames the loop has woken up to run (for tests and measurements).
    std::size_t getWakeUpCount() const { return wakeUps_; }

protected:
    Application();

private:
    std::size_t wakeUps_ = 0;
};

}  // namespace engine
