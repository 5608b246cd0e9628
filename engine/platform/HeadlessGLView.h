// A view without a window: the director draws into a picture that tests and
// benchmarks read back. No events ever arrive.
#pragma once

#include <memory>

#include "engine/platform/SoftwareRenderer.h"
#include "engine/render/GLView.h"

namespace engine {

class HeadlessGLView final : public GLView {
public:
    static HeadlessGLView* create(const Size& frame);

    Renderer* getRenderer() override { return renderer_.get(); }
    Size getDesignSize() const override { return designSize_; }
    void pollEvents() override {}
    // No event can come: sleeps out the timeout, an unbounded one cut short
    // so that a loop with nothing due cannot hang.
    void waitEvents(float timeoutSec) override;
    bool windowShouldClose() const override { return false; }
    void end() override {}

private:
    explicit HeadlessGLView(const Size& frame);

    Size designSize_;
    std::unique_ptr<SoftwareRenderer> renderer_;
};

}  // namespace engine
