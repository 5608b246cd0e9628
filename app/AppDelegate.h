// The game's side of the application: sets up the window, the sprite sheet,
// the game model, the mute key and the first scene; pauses the music while
// the window is minimised, and a mission in play whenever the window loses
// the focus or is minimised.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/director/Application.h"

#include "app/ScreenNavigator.h"
#include "screens/HeroKeeper.h"

class AppDelegate : public engine::Application {
public:
    static constexpr const char* WINDOW_TITLE = "Zandorel";
    // Every screen is laid out in this many design units, whatever the
    // window's size; the window opens at one pixel a unit.
    static constexpr engine::Size DESIGN_SIZE{1024.0F, 700.0F};
    // Where the installed game keeps its resources, from its executable's
    // folder; the build tree keeps them in "resources/" beside it.
    static constexpr const char* INSTALLED_RESOURCE_DIR = "../share/zandorel/resources";
    static constexpr float FRAME_INTERVAL_SEC = 1.0F / 60.0F;
    static constexpr const char* SHEET_PLIST = "PicLib.plist";
    static constexpr const char* SHEET_TEXTURE = "PicLib.picture";
    // After every screen's own keys.
    static constexpr int MUTE_KEY_PRIORITY = 1;

    // The screens switch through this application's navigator for as long as
    // it lives.
    AppDelegate();
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The program keeps its hero in the working folder; tests that do not
    // ask for it keep nothing.
    void keepHeroes() { keepsHeroes = true; }

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidLoseFocus() override;
    // Keeps the hero, with the mission in play, and waits until it is on disk.
    void applicationWillTerminate() override;

private:
    static void addMuteKey();
    static void pauseRunningMission();
    static bool loadSpriteSheet();
    static bool hasSheetFiles(const std::string& plist, const std::string& texture);
    static bool hasEveryGameFrame();
    static bool reportMissingFrames(const std::string& plist, const std::vector<std::string>& frames);

    // Before the keeper, which goes first: it asks the navigator for the hero
    // to write.
    ScreenNavigator navigator;
    bool keepsHeroes = false;
    std::unique_ptr<HeroKeeper> keeper;
};
