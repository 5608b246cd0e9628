// The engine without a window, for tests of anything that lives in a scene:
// a headless view that really draws, the generated resources, input injected
// in scene coordinates and the picture read back. The live-object check of
// EngineTest runs at every teardown; the view itself is counted as kept.
#pragma once

#include <cstdint>
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"

#include "DesignSize.h"
#include "EngineTest.h"
#include "Snapshot.h"

namespace test_support {

class EngineFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(ZANDOREL_TEST_RESOURCE_DIR);
        view_.reset(engine::GLView::createHeadless(designSize()));
        director()->setOpenGLView(view_.get());
        countLiveObjectsFromHere();
    }

    void TearDown() override {
        EngineTest::TearDown();
        view_.reset();
        engine::AutoreleasePool::getInstance().clear();
    }

    // The view's size; the game's fixture gives the game's own.
    virtual engine::Size designSize() const { return DESIGN_SIZE; }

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
