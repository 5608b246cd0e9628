/*
 * Keeps scaled copies in a map keyed by texture serial, source rectangle and target size; get
 * looks up the key and calls scale only on a miss.
 */
#include "engine/platform/ScaledImageCache.h"

#include <SDL.h>

#include "engine/platform/SdlTexture.h"

namespace engine {

SDL_Surface* ScaledImageCache::get(const SdlTexture& texture, const SDL_Rect& source, int width, int height) {
    // A 129×128 target (16,512 pixels) is past the 16,384 limit and is not cached.
    if (width <= 0 || height <= 0 || width * height > MAX_CACHED_PIXELS) return nullptr;
    const Key key{texture.getSerial(), source.x, source.y, source.w, source.h, width, height};
    if (const auto found = entries_.find(key); found != entries_.end()) return found->second.get();
    if (entries_.size() >= MAX_ENTRIES) entries_.clear();
    SdlPtr<SDL_Surface> scaled = scale(texture, source, width, height);
    SDL_Surface* result = scaled.get();
    // A null scale result is stored as well, so the same request is not tried again.
    entries_.emplace(key, std::move(scaled));
    return result;
}

SdlPtr<SDL_Surface> ScaledImageCache::scale(const SdlTexture& texture, const SDL_Rect& source, int width, int height) {
    SDL_Surface* original = texture.getSurface();
    SdlPtr<SDL_Surface> scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, original->format->format));
    if (!scaled) return nullptr;
    SDL_Rect from = source;
    SDL_Rect to{0, 0, width, height};
    // Shrinking by picking pixels drops detail unevenly; blending them keeps
    // thin lines. Enlarging keeps hard pixel edges.
    const bool shrinking = width <= source.w && height <= source.h;
    const int status = shrinking ? SDL_SoftStretchLinear(original, &from, scaled.get(), &to)
                                 : SDL_SoftStretch(original, &from, scaled.get(), &to);
    if (status != 0) return nullptr;
    return scaled;
}

}  // namespace engine
