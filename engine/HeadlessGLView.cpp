/*
 * Builds an autoreleased view whose design size is `frame` and which draws through a
 * SoftwareRenderer of that size.
 */
#include "engine/HeadlessGLView.h"

namespace engine {

HeadlessGLView* HeadlessGLView::create(const Size& frame) {
    auto* view = new HeadlessGLView(frame);
    view->autorelease();
    return view;
}

HeadlessGLView::HeadlessGLView(const Size& frame)
    : designSize_(frame), renderer_(std::make_unique<SoftwareRenderer>(frame)) {}

}  // namespace engine
