// The game's side of the application: sets up the window, the sprite sheet,
// the game model and the first scene, and pauses the music while the window
// is minimised.
#pragma once

#include <string>

#include "engine/Application.h"

class AppDelegate : public engine::Application {
public:
    static constexpr const char* WINDOW_TITLE = "Zandorel";
    static constexpr float WINDOW_WIDTH = 1024.0F;
    static constexpr float WINDOW_HEIGHT = 700.0F;
    static constexpr float FRAME_INTERVAL_SEC = 1.0F / 60.0F;
    static constexpr const char* SHEET_PLIST = "PicLib.plist";
    static constexpr const char* SHEET_TEXTURE = "PicLib.picture";

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    static bool loadSpriteSheet();
    static bool hasEveryGameFrame(const std::string& plist);
};
