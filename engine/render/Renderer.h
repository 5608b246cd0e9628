// What the scene graph needs from the screen: textured quads and filled
// rectangles in scene coordinates (origin bottom-left, y up, in the view's
// design units), drawn inside a clip rectangle. The platform layer maps scene
// units to window pixels (scaling and letterboxing) and presents the frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Texture2D.h"

namespace engine {

enum class BlendMode {
    Alpha,     // ordinary "source over" with straight alpha
    Additive,  // glows: source × alpha added to the destination
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame that repaints only `damage` (scene coordinates): drawing
    // is clipped to it and the area is cleared to black first.
    virtual void beginFrame(const Rect& damage) = 0;
    // Presents what was drawn since beginFrame.
    virtual void endFrame() = 0;

    // Draws the texture rectangle `sourcePixels` (texture pixels, origin
    // top-left) onto the quad (0, 0)–(quadSize) of a node whose node-to-scene
    // transform is `nodeToScene`. Negative scales mirror the image.
    virtual void drawTexture(const Texture2D& texture, const Rect& sourcePixels, const Size& quadSize,
                             const AffineTransform& nodeToScene, Color4B tint, BlendMode blend) = 0;
    // Fills the quad (0, 0)–(quadSize) under `nodeToScene` with a colour.
    virtual void fillRect(const Size& quadSize, const AffineTransform& nodeToScene, Color4B color) = 0;

    // The last presented picture as 0xAARRGGBB pixels, row 0 at the top, in
    // scene units (one pixel a design unit); for tests.
    virtual std::vector<std::uint32_t> readPixels(int& width, int& height) = 0;
};

}  // namespace engine
