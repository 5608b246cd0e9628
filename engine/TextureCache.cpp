/*
 * Loads each image once and hands back the cached texture on later requests. Files are keyed by
 * their full path and in-memory data by the caller's key, with each texture held in textures_ by a
 * RefPtr. Both load paths decode to a surface with SDL_image and convert it with
 * SdlTexture::createWithSurface. A texture is cached only when both steps succeed, so a failed
 * load is tried again on the next call.
 */
#include "engine/TextureCache.h"

#include <SDL_image.h>

#include <iostream>

#include "engine/FileUtils.h"
#include "engine/SdlTexture.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    // Resolving first makes different relative names of one file share a single entry.
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (const auto found = textures_.find(fullPath); found != textures_.end()) return found->second.get();

    // IMG_Load recognises the format from the data, so a PNG named ".jpg" loads too.
    SdlPtr<SDL_Surface> surface(IMG_Load(fullPath.c_str()));
    if (!surface) {
        std::cerr << "cannot load image " << fullPath << ": " << IMG_GetError() << '\n';
        return nullptr;
    }
    SdlTexture* texture = SdlTexture::createWithSurface(std::move(surface));
    if (!texture) {
        std::cerr << "cannot convert image " << fullPath << '\n';
        return nullptr;
    }
    textures_.emplace(fullPath, RefPtr<Texture2D>(texture));
    return texture;
}

Texture2D* TextureCache::addImageData(const std::vector<std::uint8_t>& bytes, const std::string& key) {
    if (const auto found = textures_.find(key); found != textures_.end()) return found->second.get();
    // With 1 as its second argument, IMG_Load_RW closes the stream itself, on failure as well.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SdlPtr<SDL_Surface> surface(stream ? IMG_Load_RW(stream, 1) : nullptr);
    if (!surface) {
        std::cerr << "cannot load the image data of " << key << ": " << IMG_GetError() << '\n';
        return nullptr;
    }
    SdlTexture* texture = SdlTexture::createWithSurface(std::move(surface));
    if (!texture) {
        std::cerr << "cannot convert the image data of " << key << '\n';
        return nullptr;
    }
    textures_.emplace(key, RefPtr<Texture2D>(texture));
    return texture;
}

// Files are cached under their full path, data under its own key.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = textures_.find(key);
    // The key is tried as given first, then as a file name resolved to its full path.
    if (found == textures_.end()) found = textures_.find(FileUtils::getInstance()->fullPathForFilename(key));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    // The exact key is tried first; the resolved path is only tried when the exact key removed
    // nothing.
    if (textures_.erase(key) == 0) textures_.erase(FileUtils::getInstance()->fullPathForFilename(key));
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
