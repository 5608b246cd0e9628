// Copies of texture rectangles already scaled to the size they are drawn at.
// SDL's software renderer blends a one-to-one copy about twice as fast as a
// scaled one, and a board draws the same few cell images at the same few
// sizes thousands of times a frame.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "engine/SdlPtr.h"

struct SDL_Rect;
struct SDL_Renderer;

namespace engine {

class SdlTexture;

class ScaledImageCache {
public:
    // Larger pictures are scaled at each draw: they are few, and caching
    // them would cost memory.
    static constexpr int MAX_CACHED_PIXELS = 128 * 128;
    // When full the cache starts over; entries of freed textures go that way.
    static constexpr std::size_t MAX_ENTRIES = 2048;

    explicit ScaledImageCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // `source` of `texture` scaled to width × height (smoothly when
    // shrinking), or null when it is too large to cache or cannot be made.
    SDL_Texture* get(const SdlTexture& texture, const SDL_Rect& source, int width, int height);

private:
    using Key = std::tuple<std::uint64_t, int, int, int, int, int, int>;

    SdlPtr<SDL_Texture> scale(const SdlTexture& texture, const SDL_Rect& source, int width, int height) const;

    SDL_Renderer* renderer_;
    std::map<Key, SdlPtr<SDL_Texture>> entries_;
};

}  // namespace engine
