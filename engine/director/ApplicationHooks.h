// What the window's events tell the program: the application implements these
// hooks and installs itself while it lives, so the director's side of the
// view reaches it without naming the application, which drives the director.
// Without one installed (tests that run no application) the events go nowhere.
#pragma once

namespace engine {

class ApplicationHooks {
public:
    // The installed hooks, or null.
    static ApplicationHooks* current();
    // Replaces the installed hooks; null uninstalls them.
    static void install(ApplicationHooks* hooks);

    virtual ~ApplicationHooks() = default;

    // The window was minimised: stop animating, pause the music.
    virtual void applicationDidEnterBackground() = 0;
    // The window came back.
    virtual void applicationWillEnterForeground() = 0;
    // The window lost the keyboard focus to another window. Minimising
    // reports applicationDidEnterBackground, whether or not this came first.
    virtual void applicationDidLoseFocus() {}

protected:
    ApplicationHooks() = default;
    ApplicationHooks(const ApplicationHooks&) = default;
    ApplicationHooks& operator=(const ApplicationHooks&) = default;
};

}  // namespace engine
