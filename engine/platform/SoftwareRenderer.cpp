#include "engine/platform/SoftwareRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/platform/RendererIds.h"
#include "engine/platform/SdlTexture.h"

namespace engine {

namespace {

int roundToPixel(float value) { return static_cast<int>(std::lround(value)); }

SDL_BlendMode toSdl(BlendMode blend) { return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

}  // namespace

SoftwareRenderer::SoftwareRenderer(const Size& designSize, SDL_Surface* target)
    : width_(roundToPixel(designSize.width)), height_(roundToPixel(designSize.height)) {
    drawInto(target);
}

SoftwareRenderer::~SoftwareRenderer() { RendererIds::retire(id_); }

void SoftwareRenderer::drawInto(SDL_Surface* target) {
    assert((!target || (target->w == width_ && target->h == height_)) && "the target must have the design size");
    renderer_.reset();  // before the surface it is bound to can go
    if (target) {
        ownPicture_.reset();
        picture_ = target;
    } else {
        if (!ownPicture_) {
            ownPicture_.reset(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
            assert(ownPicture_ && "the picture surface could not be created");
            SDL_SetSurfaceBlendMode(ownPicture_.get(), SDL_BLENDMODE_NONE);
        }
        picture_ = ownPicture_.get();
    }
    SDL_FillRect(picture_, nullptr, SDL_MapRGB(picture_->format, 0, 0, 0));
    // SDL's renderer is bound to one surface; a new one gets a new id, so
    // texture copies made for the old one are made again.
    RendererIds::retire(id_);
    renderer_.reset(SDL_CreateSoftwareRenderer(picture_));
    assert(renderer_ && "the software renderer could not be created");
    id_ = RendererIds::issue();
}

PixelRect SoftwareRenderer::toPixels(const Rect& sceneRect) const {
    // Scene y points up, picture rows go down. Round outwards so that the
    // clip always covers every pixel the rectangle touches.
    const int height = picture_->h;
    const int left = std::max(0, static_cast<int>(std::floor(sceneRect.getMinX())));
    const int right = std::min(picture_->w, static_cast<int>(std::ceil(sceneRect.getMaxX())));
    const int top = std::max(0, static_cast<int>(std::floor(static_cast<float>(height) - sceneRect.getMaxY())));
    const int bottom = std::min(height, static_cast<int>(std::ceil(static_cast<float>(height) - sceneRect.getMinY())));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

SDL_Rect SoftwareRenderer::snapToPixels(const Rect& sceneRect) const {
    // Rounds each edge (not origin and size) so that neighbouring quads meet
    // without gaps or overlaps.
    const float height = static_cast<float>(picture_->h);
    const int left = roundToPixel(sceneRect.getMinX());
    const int right = roundToPixel(sceneRect.getMaxX());
    const int top = roundToPixel(height - sceneRect.getMaxY());
    const int bottom = roundToPixel(height - sceneRect.getMinY());
    return {left, top, right - left, bottom - top};
}

void SoftwareRenderer::beginFrame(const Rect& damage) {
    frameDamage_ = toPixels(damage);
    inFrame_ = true;
    clip_ = SDL_Rect{frameDamage_.x, frameDamage_.y, frameDamage_.w, frameDamage_.h};
    SDL_RenderSetClipRect(renderer_.get(), &clip_);
    SDL_SetClipRect(picture_, &clip_);
    SDL_FillRect(picture_, &clip_, SDL_MapRGB(picture_->format, 0, 0, 0));
}

void SoftwareRenderer::endFrame() {
    assert(inFrame_ && "endFrame() without beginFrame()");
    inFrame_ = false;
    ++presentedFrames_;
    if (presenter_ && frameDamage_.w > 0 && frameDamage_.h > 0) presenter_(frameDamage_);
}

// Upright quads are blitted from the texture's own pixels; only mirrored and
// turned ones go through SDL's renderer, which needs a copy of the texture.
void SoftwareRenderer::drawTexture(const Texture2D& texture, const Rect& sourcePixels, const Size& quadSize,
                                   const AffineTransform& nodeToScene, Color4B tint, BlendMode blend) {
    if (tint.a == 0 || quadSize.width <= 0.0F || quadSize.height <= 0.0F) return;
    // SdlTexture is the only kind of texture on this platform.
    auto& sdlTexture = const_cast<SdlTexture&>(static_cast<const SdlTexture&>(texture));
    const SDL_Rect source{roundToPixel(sourcePixels.getMinX()), roundToPixel(sourcePixels.getMinY()),
                          roundToPixel(sourcePixels.size.width), roundToPixel(sourcePixels.size.height)};
    const AffineTransform& t = nodeToScene;
    if (t.b == 0.0F && t.c == 0.0F && t.a >= 0.0F && t.d >= 0.0F) {
        drawUpright(sdlTexture, source, quadSize, nodeToScene, tint, blend);
    } else {
        drawThroughRenderer(sdlTexture, source, quadSize, nodeToScene, tint, blend);
    }
}

void SoftwareRenderer::drawUpright(const SdlTexture& texture, const SDL_Rect& source, const Size& quadSize,
                                   const AffineTransform& nodeToScene, Color4B tint, BlendMode blend) {
    const SDL_Rect target = snapToPixels(nodeToScene.applyToRect({0.0F, 0.0F, quadSize.width, quadSize.height}));
    if (target.w <= 0 || target.h <= 0) return;
    if (target.w == source.w && target.h == source.h) {
        blit(texture.getSurface(), source, target, tint, blend);
    } else if (SDL_Surface* prescaled = scaledImages_.get(texture, source, target.w, target.h)) {
        blit(prescaled, SDL_Rect{0, 0, target.w, target.h}, target, tint, blend);
    } else {
        blitScaled(texture.getSurface(), source, target, tint, blend);
    }
}

void SoftwareRenderer::blit(SDL_Surface* image, SDL_Rect from, SDL_Rect to, Color4B tint, BlendMode blend) {
    modulate(image, tint, blend);
    SDL_BlitSurface(image, &from, picture_, &to);
}

// SDL's own scaled blit, cut by the clip or the picture's edge, starts its
// sampling from a shifted place, distorts the image, and can leave the rows
// or columns along the cut unpainted: a partial repaint drew a black hairline
// across a board's cells. Its uncut blit samples differently again. So the
// whole image is scaled on its own and then cut by a plain blit, which clips
// exactly: a quad shows the same pixels whether it is drawn whole or in part.
void SoftwareRenderer::blitScaled(SDL_Surface* image, SDL_Rect from, SDL_Rect to, Color4B tint, BlendMode blend) {
    SdlPtr<SDL_Surface> scaled(SDL_CreateRGBSurfaceWithFormat(0, to.w, to.h, 32, image->format->format));
    SDL_Rect whole{0, 0, to.w, to.h};
    if (!scaled || SDL_SoftStretch(image, &from, scaled.get(), &whole) != 0) return;
    blit(scaled.get(), whole, to, tint, blend);
}

void SoftwareRenderer::modulate(SDL_Surface* image, Color4B tint, BlendMode blend) {
    SDL_SetSurfaceColorMod(image, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(image, tint.a);
    SDL_SetSurfaceBlendMode(image, toSdl(blend));
}

void SoftwareRenderer::drawThroughRenderer(SdlTexture& texture, const SDL_Rect& source, const Size& quadSize,
                                           const AffineTransform& nodeToScene, Color4B tint, BlendMode blend) {
    SDL_Texture* uploaded = texture.textureFor(renderer_.get(), id_);
    if (!uploaded) return;
    SDL_SetTextureColorMod(uploaded, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(uploaded, tint.a);
    SDL_SetTextureBlendMode(uploaded, toSdl(blend));
    const AffineTransform& t = nodeToScene;
    if (t.b == 0.0F && t.c == 0.0F) {
        const SDL_Rect target = snapToPixels(t.applyToRect({0.0F, 0.0F, quadSize.width, quadSize.height}));
        int flip = SDL_FLIP_NONE;
        if (t.a < 0.0F) flip |= SDL_FLIP_HORIZONTAL;
        if (t.d < 0.0F) flip |= SDL_FLIP_VERTICAL;
        if (target.w > 0 && target.h > 0) {
            SDL_RenderCopyEx(renderer_.get(), uploaded, &source, &target, 0.0, nullptr,
                             static_cast<SDL_RendererFlip>(flip));
        }
    } else {
        drawTurned(uploaded, source, quadSize, nodeToScene);
    }
    finishRendererDraw();
}

void SoftwareRenderer::drawTurned(SDL_Texture* texture, const SDL_Rect& source, const Size& quadSize,
                                  const AffineTransform& nodeToScene) {
    // SDL turns clockwise on screen; the scene's angle counts counter-clockwise with y up.
    const AffineTransform& t = nodeToScene;
    const float width = quadSize.width * std::hypot(t.a, t.b);
    const float height = quadSize.height * std::hypot(t.c, t.d);
    const Vec2 centre = t.apply({quadSize.width * 0.5F, quadSize.height * 0.5F});
    const SDL_FRect target{centre.x - width * 0.5F, static_cast<float>(picture_->h) - centre.y - height * 0.5F, width,
                           height};
    const double degrees = -std::atan2(t.b, t.a) * 180.0 / std::numbers::pi;
    const bool mirrored = t.a * t.d - t.b * t.c < 0.0F;
    SDL_RenderCopyExF(renderer_.get(), texture, &source, &target, degrees, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void SoftwareRenderer::fillRect(const Size& quadSize, const AffineTransform& nodeToScene, Color4B color) {
    if (color.a == 0) return;
    const SDL_Rect target = snapToPixels(nodeToScene.applyToRect({0.0F, 0.0F, quadSize.width, quadSize.height}));
    if (target.w <= 0 || target.h <= 0) return;
    SDL_SetRenderDrawBlendMode(renderer_.get(), color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_.get(), &target);
    finishRendererDraw();
}

// Blits that follow go straight to the picture: the renderer's queued work
// must land first, and the picture's clip must be this frame's again.
void SoftwareRenderer::finishRendererDraw() {
    SDL_RenderFlush(renderer_.get());
    SDL_SetClipRect(picture_, inFrame_ ? &clip_ : nullptr);
}

std::vector<std::uint32_t> SoftwareRenderer::readPixels(int& width, int& height) {
    width = picture_->w;
    height = picture_->h;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_LockSurface(picture_);
    for (int row = 0; row < height; ++row) {
        const auto* source =
            static_cast<const std::uint8_t*>(picture_->pixels) + static_cast<std::ptrdiff_t>(row) * picture_->pitch;
        std::copy_n(reinterpret_cast<const std::uint32_t*>(source), width,
                    pixels.begin() + static_cast<std::ptrdiff_t>(row) * width);
    }
    SDL_UnlockSurface(picture_);
    return pixels;
}

}  // namespace engine
