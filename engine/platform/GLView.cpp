/*
 * Picks the concrete view: an SDL window for createWithRect, a software-rendered headless view for
 * createHeadless.
 */
#include "engine/render/GLView.h"

#include "engine/platform/HeadlessGLView.h"
#include "engine/platform/SdlGLView.h"

namespace engine {

GLView* GLView::createWithRect(const std::string& title, const Rect& frame) { return SdlGLView::create(title, frame); }

GLView* GLView::createHeadless(const Size& frame) { return HeadlessGLView::create(frame); }

}  // namespace engine
