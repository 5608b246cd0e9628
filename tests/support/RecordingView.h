// A window-less view whose renderer records the draws.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/GLView.h"

#include "DesignSize.h"
#include "RecordingRenderer.h"

namespace test_support {

class RecordingView : public engine::GLView {
public:
    // Comes back autoreleased, so the view outlives the next pool drain only if something retains
    // it.
    static RecordingView* create(const engine::Size& designSize = DESIGN_SIZE) {
        auto* view = new RecordingView(designSize);
        view->autorelease();
        return view;
    }
    // Hands out the member renderer, so every draw lands in `renderer`, where tests read it.
    engine::Renderer* getRenderer() override { return &renderer; }
    engine::Size getDesignSize() const override { return designSize; }
    void pollEvents() override {}
    void waitEvents(float /*timeoutSec*/) override {}
    bool windowShouldClose() const override { return false; }
    // Only records the call, so a test can check `ended` afterwards.
    void end() override { ended = true; }

    RecordingRenderer renderer;
    engine::Size designSize;
    bool ended = false;

private:
    // Private, so views are made only through create().
    explicit RecordingView(const engine::Size& size) : designSize(size) {}
};

}  // namespace test_support
