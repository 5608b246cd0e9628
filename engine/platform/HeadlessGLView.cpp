/*
 * Builds an autoreleased view whose software renderer has the design size; with no event source,
 * waiting only sleeps.
 */
#include "engine/platform/HeadlessGLView.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

namespace {

constexpr float LONGEST_WAIT_SEC = 1.0F;

}  // namespace

HeadlessGLView* HeadlessGLView::create(const Size& frame) {
    auto* view = new HeadlessGLView(frame);
    view->autorelease();
    return view;
}

HeadlessGLView::HeadlessGLView(const Size& frame)
    : designSize_(frame), renderer_(std::make_unique<SoftwareRenderer>(frame)) {}

void HeadlessGLView::waitEvents(float timeoutSec) {
    // A negative timeout becomes no wait, and anything longer than one second, an unbounded wait
    // included, sleeps one second.
    std::this_thread::sleep_for(std::chrono::duration<float>(std::clamp(timeoutSec, 0.0F, LONGEST_WAIT_SEC)));
}

}  // namespace engine
