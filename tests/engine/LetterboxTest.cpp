/*
 * Checks Letterbox's mapping of window pixels to a 1024 × 700 scene with y up, and its viewport.
 * The picture is scaled uniformly to the largest size that fits and centred, leaving bars on the
 * spare sides. Each Case names a window size and one window point, with the scene point expected
 * for it.
 */
#include <gtest/gtest.h>

#include "engine/platform/Letterbox.h"

namespace {

using engine::Letterbox;
using engine::Vec2;

struct Case {
    const char* name;
    int windowWidth;
    int windowHeight;
    Vec2 windowPoint;
    Vec2 scenePoint;
};

// The scene is 1024 × 700 with y up; windows put y down.
const Case CASES[] = {
    {"same size, top-left", 1024, 700, {0.0F, 0.0F}, {0.0F, 700.0F}},
    {"same size, bottom-right", 1024, 700, {1024.0F, 700.0F}, {1024.0F, 0.0F}},
    {"double size", 2048, 1400, {200.0F, 1000.0F}, {100.0F, 200.0F}},
    {"wide window: bars left and right", 1400, 700, {188.0F, 700.0F}, {0.0F, 0.0F}},
    {"tall window: bars above and below", 1024, 900, {512.0F, 100.0F}, {512.0F, 700.0F}},
    {"point on the bar falls outside", 1400, 700, {10.0F, 350.0F}, {-178.0F, 350.0F}},
};

// Worked: a 1400 × 700 window keeps scale 1 with (1400 − 1024) / 2 = 188-pixel bars, so window x
// 188 is scene x 0. Window x 10 on the bar is 10 − 188 = −178, outside the scene and not clamped.
// At double size, (200, 1000) becomes (200 / 2, (1400 − 1000) / 2) = (100, 200).
TEST(Letterbox, MapsWindowPixelsToSceneCoordinates) {
    for (const Case& c : CASES) {
        const Letterbox letterbox({1024.0F, 700.0F}, c.windowWidth, c.windowHeight);
        const Vec2 scene = letterbox.toScene(c.windowPoint.x, c.windowPoint.y);
        EXPECT_NEAR(scene.x, c.scenePoint.x, 0.01F) << c.name;
        EXPECT_NEAR(scene.y, c.scenePoint.y, 0.01F) << c.name;
    }
}

TEST(Letterbox, CentresThePictureAtTheLargestUniformScale) {
    const Letterbox letterbox({1024.0F, 700.0F}, 1920, 1080);
    const engine::PixelRect viewport = letterbox.viewport();
    EXPECT_EQ(viewport.h, 1080);
    EXPECT_EQ(viewport.w, 1580);  // 1024 × 1080 / 700
    EXPECT_EQ(viewport.x, (1920 - 1580) / 2);
    EXPECT_EQ(viewport.y, 0);
    // Scale is 1080 / 700, about 1.54, so the picture is scaled.
    EXPECT_FALSE(letterbox.isUnscaled());
}

}  // namespace
