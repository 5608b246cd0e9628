// The Renderer on SDL's software blitters: the scene is drawn into a picture
// of one pixel per design unit, inside the damage rectangle of the frame, and
// endFrame hands the damaged pixels to whoever shows them (the window view
// scales them onto the screen; a headless view keeps them for readPixels).
// Upright images are blitted from their textures' own pixels, so an image is
// held in memory once; SDL's software renderer draws only fills and mirrored
// or turned quads.
#pragma once

#include <SDL_rect.h>
#include <cstdint>
#include <functional>

#include "engine/platform/ScaledImageCache.h"
#include "engine/platform/SdlPtr.h"
#include "engine/render/Renderer.h"

namespace engine {

class SdlTexture;

// A rectangle in picture pixels, origin top-left, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

class SoftwareRenderer final : public Renderer {
public:
    using Presenter = std::function<void(const PixelRect& damage)>;

    // Draws into `target` (see drawInto), or a picture of its own when null.
    explicit SoftwareRenderer(const Size& designSize, SDL_Surface* target = nullptr);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    void beginFrame(const Rect& damage) override;
    void endFrame() override;
    void drawTexture(const Texture2D& texture, const Rect& sourcePixels, const Size& quadSize,
                     const AffineTransform& nodeToScene, Color4B tint, BlendMode blend) override;
    void fillRect(const Size& quadSize, const AffineTransform& nodeToScene, Color4B color) override;
    std::vector<std::uint32_t> readPixels(int& width, int& height) override;

    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // Draws from now on into `target`, a 32-bit surface of the design size
    // that the caller keeps alive (a window's framebuffer), or into a picture
    // of its own when null. Either starts black: repaint everything after.
    void drawInto(SDL_Surface* target);
    // What the scene is drawn into.
    SDL_Surface* getPicture() const { return picture_; }
    // Frames presented so far; tests use it to see that an idle frame draws nothing.
    std::uint64_t getPresentedFrames() const { return presentedFrames_; }

private:
    PixelRect toPixels(const Rect& sceneRect) const;
    SDL_Rect snapToPixels(const Rect& sceneRect) const;
    void drawUpright(const SdlTexture& texture, const SDL_Rect& source, const Size& quadSize,
                     const AffineTransform& nodeToScene, Color4B tint, BlendMode blend);
    void blit(SDL_Surface* image, SDL_Rect from, SDL_Rect to, Color4B tint, BlendMode blend);
    void blitScaled(SDL_Surface* image, SDL_Rect from, SDL_Rect to, Color4B tint, BlendMode blend);
    static void modulate(SDL_Surface* image, Color4B tint, BlendMode blend);
    void drawThroughRenderer(SdlTexture& texture, const SDL_Rect& source, const Size& quadSize,
                             const AffineTransform& nodeToScene, Color4B tint, BlendMode blend);
    // Rotated quads (particles).
    void drawTurned(SDL_Texture* texture, const SDL_Rect& source, const Size& quadSize,
                    const AffineTransform& nodeToScene);
    void finishRendererDraw();

    int width_;
    int height_;
    SdlPtr<SDL_Surface> ownPicture_;
    SDL_Surface* picture_ = nullptr;  // ownPicture_ or the caller's target
    SdlPtr<SDL_Renderer> renderer_;
    ScaledImageCache scaledImages_;
    std::uint64_t id_ = 0;
    PixelRect frameDamage_;
    SDL_Rect clip_{};
    bool inFrame_ = false;
    std::uint64_t presentedFrames_ = 0;
    Presenter presenter_;
};

}  // namespace engine
