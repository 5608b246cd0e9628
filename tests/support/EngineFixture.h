// The engine without a window, for tests of anything that lives in a scene:
// a headless view of the game's design size, the generated resources, the
// director stepped frame by frame, input injected in scene coordinates and
// the picture read back. Each test starts from a reset director and leaves it
// reset.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/events/InputRouter.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Scene.h"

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

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float FRAME_SEC = 1.0F / 60.0F;

    void SetUp() override {
        director()->reset();
        engine::FileUtils::getInstance()->setResourceRoot(ZANDOREL_TEST_RESOURCE_DIR);
        view_.reset(engine::GLView::createHeadless(AppDelegate::DESIGN_SIZE));
        director()->setOpenGLView(view_.get());
    }

    void TearDown() override {
        director()->reset();
        view_.reset();
        engine::AutoreleasePool::getInstance().clear();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::InputRouter& input() { return *director()->getInputRouter(); }

    // Runs `frames` whole frames of `dtSec` each.
    static void step(int frames = 1, float dtSec = FRAME_SEC) {
        for (int i = 0; i < frames; ++i) director()->mainLoop(dtSec);
    }
    // Starts a scene and runs the frame that switches to it (and draws it).
    static void runScene(engine::Scene* scene) {
        director()->runWithScene(scene);
        step();
    }

    static void click(const engine::Vec2& scenePoint, int button = 0) {
        input().mouseMoved(scenePoint);
        input().mouseButtonDown(button, scenePoint);
        input().mouseButtonUp(button, scenePoint);
    }

    // The picture as the last drawn frame left it.
    Snapshot snapshot() { return Snapshot(*view_->getRenderer()); }
    // One pixel of it; take a snapshot to read many.
    std::uint32_t pixelAt(const engine::Vec2& scenePoint) { return snapshot().at(scenePoint); }
    static std::uint8_t red(std::uint32_t pixel) { return static_cast<std::uint8_t>(pixel >> 16U); }
    static std::uint8_t green(std::uint32_t pixel) { return static_cast<std::uint8_t>(pixel >> 8U); }
    static std::uint8_t blue(std::uint32_t pixel) { return static_cast<std::uint8_t>(pixel); }

    engine::GLView& view() { return *view_; }

private:
    engine::RefPtr<engine::GLView> view_;
};

}  // namespace test_support
