/*
 * Draws scene quads into an ARGB8888 surface through SDL's software renderer. Each instance takes
 * a fresh id and adds it to a process-wide set, and textures can ask isAlive whether the renderer
 * they uploaded for still exists. A frame runs from beginFrame, which clips to the damaged
 * rectangle and clears it, through drawTexture and fillRect calls, to endFrame, which flushes and
 * passes the damage to the presenter. Upright quads are snapped to whole pixels and may be drawn
 * from the ScaledImageCache; rotated or skewed quads take SDL's float rotation path. readPixels
 * copies the surface out.
 */
#include "engine/SoftwareRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include "engine/SdlTexture.h"

namespace engine {

namespace {

// Ids only grow, starting at 1, so a destroyed renderer's id is never given to a later renderer.
std::uint64_t lastRendererId = 0;

// Never destroyed: textures held by other singletons ask it during exit.
std::unordered_set<std::uint64_t>& aliveRenderers() {
    static auto& alive = *new std::unordered_set<std::uint64_t>;
    return alive;
}

int roundToPixel(float value) { return static_cast<int>(std::lround(value)); }

// Additive maps to SDL's add mode; every other mode maps to ordinary alpha blending.
SDL_BlendMode toSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

// The surface is the design size rounded per axis: 480.4 × 320.6 gives 480 × 321 pixels.
SoftwareRenderer::SoftwareRenderer(const Size& designSize)
    : picture_(SDL_CreateRGBSurfaceWithFormat(0, roundToPixel(designSize.width), roundToPixel(designSize.height),
                                              32, SDL_PIXELFORMAT_ARGB8888)),
      id_(++lastRendererId) {
    assert(picture_ && "the picture surface could not be created");
    SDL_SetSurfaceBlendMode(picture_.get(), SDL_BLENDMODE_NONE);
    // The surface is cleared to opaque black before any frame draws on it.
    SDL_FillRect(picture_.get(), nullptr, SDL_MapRGB(picture_->format, 0, 0, 0));
    renderer_.reset(SDL_CreateSoftwareRenderer(picture_.get()));
    assert(renderer_ && "the software renderer could not be created");
    // The cache draws through this renderer, so it is created only after renderer_.
    scaledImages_ = std::make_unique<ScaledImageCache>(renderer_.get());
    // The id is registered only once the renderer and the cache exist.
    aliveRenderers().insert(id_);
}

SoftwareRenderer::~SoftwareRenderer() { aliveRenderers().erase(id_); }

bool SoftwareRenderer::isAlive(std::uint64_t rendererId) { return aliveRenderers().contains(rendererId); }

// With a picture 320 high, the rectangle x 10.5–20.2, y 0.3–5 gives left 10, right 21, top
// floor(315) = 315 and bottom ceil(319.7) = 320. Edges are clamped to the picture, and a rectangle
// off the picture gets a zero size, never a negative one.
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

// Quads spanning x 0–10.4 and 10.4–20.8 give right edge 10 and left edge 10, so they meet exactly.
// No clamping is done here; the clip set in beginFrame bounds the drawing.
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

// Blending is off for the clear, so everything inside the damage is replaced by opaque black,
// while pixels outside it keep the last frame.
void SoftwareRenderer::beginFrame(const Rect& damage) {
    frameDamage_ = toPixels(damage);
    inFrame_ = true;
    const SDL_Rect clip{frameDamage_.x, frameDamage_.y, frameDamage_.w, frameDamage_.h};
    SDL_RenderSetClipRect(renderer_.get(), &clip);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_.get(), &clip);
}

// presentedFrames_ counts every frame, but the presenter is only called when the damage covers at
// least one pixel.
void SoftwareRenderer::endFrame() {
    assert(inFrame_ && "endFrame() without beginFrame()");
    inFrame_ = false;
    SDL_RenderFlush(renderer_.get());
    ++presentedFrames_;
    if (presenter_ && frameDamage_.w > 0 && frameDamage_.h > 0) presenter_(frameDamage_);
}

// These settings belong to the SDL_Texture and are shared by all its draws, so they are set again
// before every copy.
void SoftwareRenderer::prepare(SDL_Texture* texture, Color4B tint, BlendMode blend) const {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture, toSdl(blend));
}

void SoftwareRenderer::drawTexture(const Texture2D& texture, const Rect& sourcePixels, const Size& quadSize,
                                   const AffineTransform& nodeToScene, Color4B tint, BlendMode blend) {
    // A fully transparent tint or an empty quad draws nothing.
    if (tint.a == 0 || quadSize.width <= 0.0F || quadSize.height <= 0.0F) return;
    // SdlTexture is the only kind of texture on this platform.
    auto& sdlTexture = const_cast<SdlTexture&>(static_cast<const SdlTexture&>(texture));
    // The upload made for this renderer's id; when none can be made the quad is skipped.
    SDL_Texture* uploaded = sdlTexture.textureFor(renderer_.get(), id_);
    if (!uploaded) return;
    // Origin and size are each rounded to whole texels.
    const SDL_Rect source{roundToPixel(sourcePixels.getMinX()), roundToPixel(sourcePixels.getMinY()),
                          roundToPixel(sourcePixels.size.width), roundToPixel(sourcePixels.size.height)};
    // Zero b and c mean no rotation or skew, only scaling and translation; negative scales still
    // take the upright path.
    if (nodeToScene.b == 0.0F && nodeToScene.c == 0.0F) {
        drawUpright(sdlTexture, uploaded, source, quadSize, nodeToScene, tint, blend);
    } else {
        prepare(uploaded, tint, blend);
        drawTurned(uploaded, source, quadSize, nodeToScene);
    }
}

void SoftwareRenderer::drawUpright(const SdlTexture& texture, SDL_Texture* uploaded, const SDL_Rect& source,
                                   const Size& quadSize, const AffineTransform& nodeToScene, Color4B tint,
                                   BlendMode blend) {
    const SDL_Rect target = snapToPixels(nodeToScene.applyToRect({0.0F, 0.0F, quadSize.width, quadSize.height}));
    if (target.w <= 0 || target.h <= 0) return;
    // A negative scale on an axis becomes an SDL flip of that axis; flipped quads are always drawn
    // from the uploaded texture, bypassing the scale cache.
    int flip = SDL_FLIP_NONE;
    if (nodeToScene.a < 0.0F) flip |= SDL_FLIP_HORIZONTAL;
    if (nodeToScene.d < 0.0F) flip |= SDL_FLIP_VERTICAL;
    if (flip != SDL_FLIP_NONE) {
        prepare(uploaded, tint, blend);
        SDL_RenderCopyEx(renderer_.get(), uploaded, &source, &target, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
        return;
    }
    const bool scaled = target.w != source.w || target.h != source.h;
    // The cache is only asked when the size changes, and it returns null for pictures too large to
    // cache; that case falls through to the scaled copy below.
    if (SDL_Texture* prescaled = scaled ? scaledImages_->get(texture, source, target.w, target.h) : nullptr) {
        prepare(prescaled, tint, blend);
        SDL_RenderCopy(renderer_.get(), prescaled, nullptr, &target);
        return;
    }
    prepare(uploaded, tint, blend);
    SDL_RenderCopy(renderer_.get(), uploaded, &source, &target);
}

// Sizes are the lengths of the transform's columns. A 10 × 10 quad with a = 0, b = 2 is 20 wide
// and turned by −atan2(2, 0) = −90 degrees, which SDL shows as a quarter turn counter-clockwise.
// The target's top edge is found by flipping the centre's y against the picture height.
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
    // A negative determinant means a mirror image; turning by the column angle and then flipping
    // vertically reproduces any mirror. For a = −1, d = 1 this gives a 180-degree turn plus a
    // vertical flip, which equals a horizontal flip.
    const bool mirrored = t.a * t.d - t.b * t.c < 0.0F;
    SDL_RenderCopyExF(renderer_.get(), texture, &source, &target, degrees, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void SoftwareRenderer::fillRect(const Size& quadSize, const AffineTransform& nodeToScene, Color4B color) {
    if (color.a == 0) return;
    const SDL_Rect target = snapToPixels(nodeToScene.applyToRect({0.0F, 0.0F, quadSize.width, quadSize.height}));
    if (target.w <= 0 || target.h <= 0) return;
    // An opaque colour overwrites the pixels directly; a translucent one is blended over them.
    SDL_SetRenderDrawBlendMode(renderer_.get(), color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_.get(), &target);
}

std::vector<std::uint32_t> SoftwareRenderer::readPixels(int& width, int& height) {
    // Flushing first makes sure queued drawing has reached the surface before it is copied.
    SDL_RenderFlush(renderer_.get());
    width = picture_->w;
    height = picture_->h;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_LockSurface(picture_.get());
    // Rows are copied one at a time because the surface pitch may be longer than width × 4 bytes.
    for (int row = 0; row < height; ++row) {
        const auto* source = static_cast<const std::uint8_t*>(picture_->pixels) + static_cast<std::ptrdiff_t>(row) * picture_->pitch;
        std::copy_n(reinterpret_cast<const std::uint32_t*>(source), width,
                    pixels.begin() + static_cast<std::ptrdiff_t>(row) * width);
    }
    SDL_UnlockSurface(picture_.get());
    return pixels;
}

}  // namespace engine
