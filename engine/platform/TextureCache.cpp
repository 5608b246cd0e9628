#include "engine/platform/TextureCache.h"

#include <SDL_image.h>
#include <png.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SdlTexture.h"

namespace engine {

namespace {

// libpng's byte order for the textures' 32-bit ARGB pixels.
constexpr png_uint_32 TEXTURE_BYTE_ORDER = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

// A PNG file decoded straight into the textures' pixel format: no second
// copy of the picture to convert, which for a sprite sheet is megabytes.
// Null when the file cannot be read as a PNG.
SdlPtr<SDL_Surface> readPng(const std::string& fullPath) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, fullPath.c_str()) == 0) return nullptr;
    image.format = TEXTURE_BYTE_ORDER;
    SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(image.width), static_cast<int>(image.height), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface || png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
        png_image_free(&image);
        return nullptr;
    }
    return surface;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (const auto found = textures_.find(fullPath); found != textures_.end()) return found->second.get();

    // Whatever the extension: a PNG is read as one, anything else is left to
    // SDL_image, which recognises the format from the data.
    SdlPtr<SDL_Surface> surface = takePreloaded(fullPath);
    if (!surface) surface = readPng(fullPath);
    if (!surface) surface.reset(IMG_Load(fullPath.c_str()));
    return keep(fullPath, std::move(surface), "image " + fullPath);
}

void TextureCache::preloadImage(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (textures_.count(fullPath) != 0 || preloads_.count(fullPath) != 0) return;
    preloads_.emplace(fullPath, std::async(std::launch::async, readPng, fullPath));
}

// Null when no decode was started for the path, or it failed.
SdlPtr<SDL_Surface> TextureCache::takePreloaded(const std::string& fullPath) {
    const auto found = preloads_.find(fullPath);
    if (found == preloads_.end()) return nullptr;
    SdlPtr<SDL_Surface> surface = found->second.get();
    preloads_.erase(found);
    return surface;
}

Texture2D* TextureCache::addImageData(const std::vector<std::uint8_t>& bytes, const std::string& key) {
    if (const auto found = textures_.find(key); found != textures_.end()) return found->second.get();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SdlPtr<SDL_Surface> surface(stream ? IMG_Load_RW(stream, 1) : nullptr);
    return keep(key, std::move(surface), "the image data of " + key);
}

// Null, with one line naming `what`, when the image was not decoded or its
// pixels cannot take the textures' format.
Texture2D* TextureCache::keep(const std::string& key, SdlPtr<SDL_Surface> surface, const std::string& what) {
    if (!surface) {
        engine::report("cannot load ", what, ": ", IMG_GetError());
        return nullptr;
    }
    SdlTexture* texture = SdlTexture::createWithSurface(std::move(surface));
    if (!texture) {
        engine::report("cannot convert ", what);
        return nullptr;
    }
    textures_.emplace(key, RefPtr<Texture2D>(texture));
    return texture;
}

// Files are cached under their full path, data under its own key.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = textures_.find(key);
    if (found == textures_.end()) found = textures_.find(FileUtils::getInstance()->fullPathForFilename(key));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) textures_.erase(FileUtils::getInstance()->fullPathForFilename(key));
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    preloads_.clear();
}

}  // namespace engine
