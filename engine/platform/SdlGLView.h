// The desktop window. The scene is drawn at one pixel per design unit by the
// software renderer: straight into the window's own framebuffer while the
// window has the design size, otherwise into a picture that is scaled and
// letterboxed onto it — no GPU, no OpenGL.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Letterbox.h"
#include "engine/platform/SdlPtr.h"
#include "engine/platform/SdlTextInput.h"
#include "engine/platform/SoftwareRenderer.h"
#include "engine/render/GLView.h"

union SDL_Event;
struct SDL_WindowEvent;

namespace engine {

class SdlGLView final : public GLView {
public:
    // Null, with one line on stderr, when no window can be opened.
    static SdlGLView* create(const std::string& title, const Rect& frame);
    ~SdlGLView() override;

    Renderer* getRenderer() override { return renderer_.get(); }
    Size getDesignSize() const override { return designSize_; }
    void setEvents(ViewEvents* events) override;
    void pollEvents() override;
    void waitEvents(float timeoutSec) override;
    std::function<void()> getWaker() const override;
    bool windowShouldClose() const override { return shouldClose_; }
    void end() override;
    void setFullscreen(bool fullscreen) override;
    bool isFullscreen() const override;

private:
    SdlGLView(SdlPtr<SDL_Window> window, const Size& designSize);

    void handle(const SDL_Event& event);
    static bool isFullscreenToggle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void present(const PixelRect& damage);
    void presentAll();
    void refreshLetterbox();
    SDL_Surface* designSizedFramebuffer() const;
    void chooseDrawingTarget();

    SdlPtr<SDL_Window> window_;
    Size designSize_;
    std::unique_ptr<SoftwareRenderer> renderer_;
    Letterbox letterbox_;
    SdlTextInput textInput_;
    ViewEvents* events_ = nullptr;
    bool shouldClose_ = false;
    bool minimized_ = false;
    bool drawsIntoWindow_ = false;
    // Until the first frame, the window's picture is an empty buffer: an
    // expose then would show black for nothing, and the X server's first
    // copy of a window-sized picture is the slowest it makes.
    bool framePresented_ = false;
    // The last wait ended by its timeout with no event queued.
    bool waitFoundNothing_ = false;
};

}  // namespace engine
