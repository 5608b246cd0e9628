// The program's run loop. The game's delegate derives from Application and
// fills in the three hooks; run() then drives the director in real time.
#pragma once

namespace engine {

class Application {
public:
    // The one application, or null before it is constructed.
    static Application* getInstance();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // Creates the view and the first scene; false stops the program.
    virtual bool applicationDidFinishLaunching() = 0;
    // The window was minimised: stop animating, pause the music.
    virtual void applicationDidEnterBackground() = 0;
    // The window came back.
    virtual void applicationWillEnterForeground() = 0;
    // The window lost the keyboard focus to another window. Minimising
    // reports applicationDidEnterBackground, whether or not this came first.
    virtual void applicationDidLoseFocus() {}

    // Ticks the director at its animation interval, sleeping in between,
    // until it ends (Director::end or the window closed). Returns the exit
    // status: 0 after a normal end, 1 when launching failed.
    int run();

protected:
    Application();
};

}  // namespace engine
