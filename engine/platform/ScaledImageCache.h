// Copies of texture rectangles already scaled to the size they are drawn at.
// SDL blends a one-to-one copy about twice as fast as a scaled one, and a
// board draws the same few cell images at the same few sizes thousands of
// times a frame.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "engine/platform/SdlPtr.h"

struct SDL_Rect;

namespace engine {

class SdlTexture;

class ScaledImageCache {
public:
    // Larger pictures are scaled at each draw: they are few, and caching
    // them would cost memory.
    static constexpr int MAX_CACHED_PIXELS = 128 * 128;
    // When full the cache starts over; entries of freed textures go that way.
    static constexpr std::size_t MAX_ENTRIES = 2048;

    // `source` of `texture` scaled to width × height (smoothly when
    // shrinking), or null when it is too large to cache or cannot be made.
    SDL_Surface* get(const SdlTexture& texture, const SDL_Rect& source, int width, int height);

private:
    using Key = std::tuple<std::uint64_t, int, int, int, int, int, int>;

    static SdlPtr<SDL_Surface> scale(const SdlTexture& texture, const SDL_Rect& source, int width, int height);

    std::map<Key, SdlPtr<SDL_Surface>> entries_;
};

}  // namespace engine
