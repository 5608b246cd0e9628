// The splash page: white, the logo fading in, the credits at the bottom; it
// hands over to the title screen after a fixed time, whatever the player does.
#pragma once

#include "engine/nodes/Layer.h"

#include "common/Translation.h"

class HelloWorld : public engine::Layer {
public:
    static constexpr float LOGO_SCALE = 2.0F;
    static constexpr float LOGO_FADE_SEC = 1.0F;
    static constexpr const char* CREDITS_FONT = NC_("font family", "黑体");
    static constexpr float CREDITS_FONT_SIZE = 25.0F;
    static constexpr float SHOW_SEC = 3.5F;

    static HelloWorld* create();
    // Starts rendering the credits on a loader thread, so that they are
    // ready when the splash is made; start-up calls it while the sprite
    // sheet decodes.
    static void preloadCredits();
    bool init() override;

private:
    void goToTitle(float elapsedSec);
};
