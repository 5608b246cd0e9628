#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Renderer.h"

namespace test_support {

// A copy of the picture, read at scene points (y up).
class Snapshot {
public:
    explicit Snapshot(engine::Renderer& renderer) : pixels_(renderer.readPixels(width_, height_)) {}

    // 0xAARRGGBB; points outside the picture read as 0.
    std::uint32_t at(const engine::Vec2& scenePoint) const {
        const int x = static_cast<int>(scenePoint.x);
        const int row = height_ - 1 - static_cast<int>(scenePoint.y);
        if (x < 0 || x >= width_ || row < 0 || row >= height_) return 0;
        return pixels_[static_cast<std::size_t>(row * width_ + x)];
    }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace test_support
