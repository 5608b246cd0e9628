/*
 * Keeps an ARGB8888 surface per texture plus at most one SDL copy of it, tied to the id of the
 * renderer that made it.
 */
#include "engine/platform/SdlTexture.h"

#include <SDL.h>

#include "engine/platform/RendererIds.h"

namespace engine {

SdlTexture* SdlTexture::createWithSurface(SdlPtr<SDL_Surface> surface) {
    if (!surface) return nullptr;
    // Other formats are converted so every texture holds ARGB8888; a failed conversion yields
    // null.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!surface) return nullptr;
    }
    auto* texture = new SdlTexture(std::move(surface));
    texture->autorelease();
    return texture;
}

namespace {
std::uint64_t lastSerial = 0;
}

SdlTexture::SdlTexture(SdlPtr<SDL_Surface> surface)
    : Texture2D(surface->w, surface->h), surface_(std::move(surface)), serial_(++lastSerial) {}

SdlTexture::~SdlTexture() {
    if (uploaded_ && RendererIds::isAlive(uploadedFor_)) SDL_DestroyTexture(uploaded_);
}

SDL_Texture* SdlTexture::textureFor(SDL_Renderer* renderer, std::uint64_t rendererId) {
    // A different renderer id, or an earlier upload that came back null, makes a new copy; the old
    // one is destroyed only while its renderer still lives.
    if (uploadedFor_ != rendererId || !uploaded_) {
        if (uploaded_ && RendererIds::isAlive(uploadedFor_)) SDL_DestroyTexture(uploaded_);
        uploaded_ = SDL_CreateTextureFromSurface(renderer, surface_.get());
        uploadedFor_ = rendererId;
    }
    return uploaded_;
}

}  // namespace engine
