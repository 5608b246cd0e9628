/*
 * Computes once the uniform scale, the smaller of the width and height ratios, and the centred
 * viewport rounded to whole pixels; mapping back to the scene divides by the same scale and flips
 * y.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox::Letterbox(const Size& designSize, int windowWidth, int windowHeight)
    : designSize_(designSize),
      windowWidth_(windowWidth),
      windowHeight_(windowHeight),
      scale_(std::min(static_cast<float>(windowWidth) / designSize.width,
                      static_cast<float>(windowHeight) / designSize.height)) {
    const int width = static_cast<int>(std::lround(designSize.width * scale_));
    const int height = static_cast<int>(std::lround(designSize.height * scale_));
    // For example, a 480x320 design in a 1000x800 window: the scale is min(2.083, 2.5) = 2.083,
    // the picture 1000x667, and the viewport (0, 66, 1000, 667), since integer division drops the
    // half pixel.
    viewport_ = {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

Vec2 Letterbox::toScene(float windowX, float windowY) const {
    const float x = (windowX - static_cast<float>(viewport_.x)) / scale_;
    // For example, window point (500, 66) in that layout gives x 240 and yDown 0, so scene y is
    // 320, the top edge.
    const float yDown = (windowY - static_cast<float>(viewport_.y)) / scale_;
    return {x, designSize_.height - yDown};
}

Vec2 Letterbox::fractionToScene(float fractionX, float fractionY) const {
    return toScene(fractionX * static_cast<float>(windowWidth_), fractionY * static_cast<float>(windowHeight_));
}

}  // namespace engine
