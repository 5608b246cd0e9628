// The window the director draws into (or, in tests, a window-less picture of
// the same size). The scene keeps the size in design units that the view was
// made with; the view maps it onto its pixels, letterboxed when the window
// has another shape.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Renderer.h"

namespace engine {

class ViewEvents;

class GLView : public Ref {
public:
    // A desktop window with this title and frame size (zoom factor 1).
    static GLView* createWithRect(const std::string& title, const Rect& frame);
    // A picture of the given size without a window, for tests and benchmarks.
    static GLView* createHeadless(const Size& frame);

    virtual Renderer* getRenderer() = 0;
    // The scene's size in design units.
    virtual Size getDesignSize() const = 0;
    // Where the view reports input and window events from now on (null:
    // nowhere); not owned. A view without a window has none to report.
    virtual void setEvents(ViewEvents* /*events*/) {}
    // Handles the window's pending events, reporting them to the events
    // given.
    virtual void pollEvents() = 0;
    // Blocks until the window has an event waiting or timeoutSec has passed
    // (infinity: no limit). Handles nothing: pollEvents does.
    virtual void waitEvents(float timeoutSec) = 0;
    // A call that any thread may make, at any time, even after the view is
    // gone, to end a waitEvents early; empty for a view that never waits.
    virtual std::function<void()> getWaker() const { return {}; }
    // True once the user asked to close the window.
    virtual bool windowShouldClose() const = 0;
    // Closes the window.
    virtual void end() = 0;
    // Full screen at the desktop's resolution, the scene letterboxed as in a
    // resized window; a view without a window stays as it is.
    virtual void setFullscreen(bool /*fullscreen*/) {}
    virtual bool isFullscreen() const { return false; }
};

}  // namespace engine
