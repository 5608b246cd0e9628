// A layer filled with one colour; its opacity is the colour's alpha.
#pragma once

#include "engine/nodes/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Transparent black, window-sized.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    Rect getLocalDrawRect() const override;

protected:
    friend class Creation;
    LayerColor() = default;
};

}  // namespace engine
