// How the design-sized scene sits in a window of any size: scaled uniformly
// to fit, centred, with black bars on the two free sides.
#pragma once

#include "engine/base/Types.h"
#include "engine/platform/SoftwareRenderer.h"

namespace engine {

class Letterbox {
public:
    Letterbox(const Size& designSize, int windowWidth, int windowHeight);

    // Window pixels (origin top-left, y down) to scene coordinates (origin
    // bottom-left, y up). Points on the bars map outside the scene.
    Vec2 toScene(float windowX, float windowY) const;
    // The same for a point given as fractions (0 to 1) of the window's width
    // and height, as touch screens report them.
    Vec2 fractionToScene(float fractionX, float fractionY) const;
    // Where the picture goes in the window, in window pixels.
    PixelRect viewport() const { return viewport_; }
    // True when the picture maps one to one onto window pixels.
    bool isUnscaled() const { return scale_ == 1.0F; }
    // False for a window shrunk to nothing: no picture, and window points
    // have no place in the scene (toScene must not be asked then).
    bool hasArea() const { return viewport_.w > 0 && viewport_.h > 0; }

private:
    Size designSize_;
    int windowWidth_;
    int windowHeight_;
    float scale_;
    PixelRect viewport_;
};

}  // namespace engine
