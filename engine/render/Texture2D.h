// An image in video memory. The platform layer makes the concrete textures
// (from PNG files, rendered text, particle images); the scene graph only
// holds them through RefPtr and hands them back to the Renderer.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture2D : public Ref {
public:
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSize() const { return {static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_)}; }

protected:
    Texture2D(int pixelsWide, int pixelsHigh) : pixelsWide_(pixelsWide), pixelsHigh_(pixelsHigh) {}

private:
    int pixelsWide_;
    int pixelsHigh_;
};

}  // namespace engine
