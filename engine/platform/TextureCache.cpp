#include "engine/platform/TextureCache.h"

#include <SDL_image.h>

#include <iostream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SdlTexture.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

Texture2D* TextureCache::addImage(const std::string& path) {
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

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
