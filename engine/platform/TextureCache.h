// Images loaded from the resources, once each. The cache holds a reference on
// every texture it loaded until it is purged.
#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/SdlPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of an image file (PNG data, whatever the extension), or null
    // with one line on stderr when it cannot be read.
    Texture2D* addImage(const std::string& path);
    // Starts decoding an image file on a loader thread, so that the work
    // overlaps whatever the caller does next (at start-up, the splash's
    // credits rendering); the next addImage of the same path waits for it.
    void preloadImage(const std::string& path);
    // The texture of image data already in memory (a PNG embedded in another
    // file), cached under `key`; null, with one line on stderr naming the
    // key, when the data is not an image.
    Texture2D* addImageData(const std::vector<std::uint8_t>& bytes, const std::string& key);
    // The cached texture of an image file or data key, or null.
    Texture2D* getTextureForKey(const std::string& key) const;
    // Drops one cached texture; nodes that still show it keep it alive.
    void removeTextureForKey(const std::string& key);
    // Drops every cached texture and preloaded image; nodes that still show
    // a texture keep it alive.
    void removeAllTextures();

private:
    TextureCache() = default;

    SdlPtr<SDL_Surface> takePreloaded(const std::string& fullPath);
    // Converts and caches a decoded image under `key`.
    Texture2D* keep(const std::string& key, SdlPtr<SDL_Surface> surface, const std::string& what);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    // Decodes under way or done, by full path, until addImage takes them.
    std::unordered_map<std::string, std::future<SdlPtr<SDL_Surface>>> preloads_;
};

}  // namespace engine
