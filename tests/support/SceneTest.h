// A running scene on a view that records what it is asked to draw, for
// tests of the scene graph that need no pixels. The view and the scene are
// counted by EngineTest as the test's own: the director lets them go at
// teardown.
#pragma once

#include <gtest/gtest.h>

#include "engine/nodes/Scene.h"

#include "EngineTest.h"
#include "RecordingRenderer.h"
#include "RecordingView.h"

namespace test_support {

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scene takes its size from the view.
        director()->setOpenGLView(RecordingView::create());
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        step();
    }

    // Attaches a fresh recording view; the next frame repaints everything.
    static RecordingRenderer& record() {
        RecordingView* view = RecordingView::create();
        director()->setOpenGLView(view);
        return view->renderer;
    }

    engine::Scene* scene = nullptr;
};

}  // namespace test_support
