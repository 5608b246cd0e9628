// A renderer that keeps what it is asked to draw instead of drawing it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace test_support {

class RecordingRenderer : public engine::Renderer {
public:
    struct Draw {
        const engine::Texture2D* texture;  // null for fills
        engine::Rect source;
        engine::Size quadSize;
        engine::AffineTransform nodeToScene;
        engine::Color4B tint;
        // The quad's area in the scene.
        engine::Rect bounds() const { return nodeToScene.applyToRect(engine::Rect(engine::Vec2::ZERO, quadSize)); }
    };

    void beginFrame(const engine::Rect& damage) override {
        frames.push_back(damage);
        draws.clear();
    }
    void endFrame() override { ++presented; }
    void drawTexture(const engine::Texture2D& texture, const engine::Rect& sourcePixels, const engine::Size& quadSize,
                     const engine::AffineTransform& nodeToScene, engine::Color4B tint,
                     engine::BlendMode /*blend*/) override {
        draws.push_back({&texture, sourcePixels, quadSize, nodeToScene, tint});
    }
    void fillRect(const engine::Size& quadSize, const engine::AffineTransform& nodeToScene,
                  engine::Color4B color) override {
        draws.push_back({nullptr, engine::Rect::ZERO, quadSize, nodeToScene, color});
    }
    std::vector<std::uint32_t> readPixels(int& width, int& height) override {
        width = 0;
        height = 0;
        return {};
    }

    std::vector<engine::Rect> frames;  // the damage of every frame begun
    std::vector<Draw> draws;           // what the last frame drew
    int presented = 0;
};

}  // namespace test_support
