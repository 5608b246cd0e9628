#include "engine/platform/SdlGLView.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/InputTranslator.h"
#include "engine/render/ViewEvents.h"

namespace engine {

namespace {

constexpr float MS_PER_SECOND = 1000.0F;

int toPixels(float units) { return static_cast<int>(std::lround(units)); }

}  // namespace

SdlGLView* SdlGLView::create(const std::string& title, const Rect& frame) {
    // Without this SDL presents the window surface through OpenGL (llvmpipe
    // on machines without a GPU), which costs four times the CPU per frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Long input-method compositions arrive whole instead of cut at 32 bytes.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::report("cannot start video: ", SDL_GetError());
        return nullptr;
    }
    SdlPtr<SDL_Window> window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                               toPixels(frame.size.width), toPixels(frame.size.height),
                                               SDL_WINDOW_RESIZABLE));
    if (!window) {
        engine::report("cannot open the window: ", SDL_GetError());
        return nullptr;
    }
    auto* view = new SdlGLView(std::move(window), frame.size);
    view->autorelease();
    return view;
}

SdlGLView::SdlGLView(SdlPtr<SDL_Window> window, const Size& designSize)
    : window_(std::move(window)),
      designSize_(designSize),
      renderer_(std::make_unique<SoftwareRenderer>(designSize, designSizedFramebuffer())),
      letterbox_(designSize, toPixels(designSize.width), toPixels(designSize.height)),
      textInput_(designSize, [this] { return letterbox_.viewport(); }) {
    renderer_->setPresenter([this](const PixelRect& damage) { present(damage); });
    refreshLetterbox();
    drawsIntoWindow_ = renderer_->getPicture() == designSizedFramebuffer();
}

SdlGLView::~SdlGLView() { end(); }

// The text input is the window's: it goes to whoever receives the events.
void SdlGLView::setEvents(ViewEvents* events) {
    if (events_) events_->detachTextInput(&textInput_);
    events_ = events;
    if (events_) events_->attachTextInput(&textInput_);
}

void SdlGLView::end() {
    if (events_) events_->detachTextInput(&textInput_);
    renderer_->setPresenter(nullptr);
    // The framebuffer goes with the window: any later frame draws into a
    // picture of the renderer's own.
    if (drawsIntoWindow_) renderer_->drawInto(nullptr);
    drawsIntoWindow_ = false;
    window_.reset();
}

void SdlGLView::refreshLetterbox() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    letterbox_ = Letterbox(designSize_, width, height);
}

// At the design size the scene is drawn straight into the window's
// framebuffer: no second picture to hold and copy. Any other size draws into
// the renderer's own picture, which is scaled onto the window.
SDL_Surface* SdlGLView::designSizedFramebuffer() const {
    SDL_Surface* screen = SDL_GetWindowSurface(window_.get());
    const bool fits = screen != nullptr && screen->w == toPixels(designSize_.width) &&
                      screen->h == toPixels(designSize_.height) && screen->format->BytesPerPixel == 4;
    return fits ? screen : nullptr;
}

void SdlGLView::chooseDrawingTarget() {
    SDL_Surface* framebuffer = designSizedFramebuffer();
    drawsIntoWindow_ = framebuffer != nullptr;
    renderer_->drawInto(framebuffer);
    if (events_) events_->pictureLost();
}

void SdlGLView::present(const PixelRect& damage) {
    if (!window_ || minimized_) return;
    framePresented_ = true;
    if (drawsIntoWindow_) {
        const SDL_Rect area{damage.x, damage.y, damage.w, damage.h};
        SDL_UpdateWindowSurfaceRects(window_.get(), &area, 1);
        return;
    }
    SDL_Surface* screen = SDL_GetWindowSurface(window_.get());
    if (!screen) return;
    if (!letterbox_.isUnscaled()) {
        presentAll();
        return;
    }
    const PixelRect viewport = letterbox_.viewport();
    SDL_Rect source{damage.x, damage.y, damage.w, damage.h};
    SDL_Rect target{damage.x + viewport.x, damage.y + viewport.y, damage.w, damage.h};
    SDL_BlitSurface(renderer_->getPicture(), &source, screen, &target);
    SDL_UpdateWindowSurfaceRects(window_.get(), &target, 1);
}

void SdlGLView::presentAll() {
    if (!window_ || minimized_) return;
    if (drawsIntoWindow_) {
        SDL_UpdateWindowSurface(window_.get());
        return;
    }
    SDL_Surface* screen = SDL_GetWindowSurface(window_.get());
    if (!screen) return;
    const PixelRect viewport = letterbox_.viewport();
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_Rect target{viewport.x, viewport.y, viewport.w, viewport.h};
    SDL_BlitScaled(renderer_->getPicture(), nullptr, screen, &target);
    SDL_UpdateWindowSurface(window_.get());
}

// Every pump is a round trip to the X server, and SDL_PollEvent pumps for
// each event it hands out: one pump takes the whole batch. A wait that ran
// out with nothing has just looked, so the next poll does not look again.
void SdlGLView::pollEvents() {
    if (waitFoundNothing_) {
        waitFoundNothing_ = false;
        return;
    }
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event);
}

void SdlGLView::waitEvents(float timeoutSec) {
    // A null event leaves the event in the queue for pollEvents.
    if (std::isinf(timeoutSec)) {
        SDL_WaitEvent(nullptr);
        return;
    }
    // Whole milliseconds, rounded up: waking early would only wake again.
    const auto timeoutMs = static_cast<int>(std::ceil(std::max(0.0F, timeoutSec) * MS_PER_SECOND));
    waitFoundNothing_ = SDL_WaitEventTimeout(nullptr, timeoutMs) == 0;
}

// SDL's queue takes events from any thread and ends a wait; one of a type of
// our own is handled as nothing.
std::function<void()> SdlGLView::getWaker() const {
    static const Uint32 wakeType = SDL_RegisterEvents(1);
    if (wakeType == static_cast<Uint32>(-1)) return {};
    return [] {
        SDL_Event wake{};
        wake.type = wakeType;
        SDL_PushEvent(&wake);
    };
}

void SdlGLView::setFullscreen(bool fullscreen) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::report("cannot change to ", (fullscreen ? "full screen" : "a window"), ": ", SDL_GetError());
    }
}

bool SdlGLView::isFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

// F11 and Alt+Enter belong to the window, on every screen: their presses
// never reach the game or a text box (Enter there would confirm it). Their
// releases go on, so that no key the game saw go down stays held for it.
bool SdlGLView::isFullscreenToggle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT) != 0;
    return key == SDLK_F11 || altEnter;
}

void SdlGLView::handle(const SDL_Event& event) {
    if (isFullscreenToggle(event)) {
        if (event.key.repeat == 0) setFullscreen(!isFullscreen());
        return;
    }
    if (events_ && InputTranslator::translate(event, letterbox_, *events_)) return;
    switch (event.type) {
        case SDL_QUIT: shouldClose_ = true; break;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
        default: break;
    }
}

void SdlGLView::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE: shouldClose_ = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            refreshLetterbox();
            chooseDrawingTarget();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            if (framePresented_) presentAll();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (events_) events_->focusLost();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (minimized_) break;
            minimized_ = true;
            if (events_) events_->enteredBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (!minimized_) break;
            minimized_ = false;
            if (events_) events_->willEnterForeground();
            presentAll();
            break;
        default: break;
    }
}

}  // namespace engine
