// A texture whose pixels live in an SDL surface (32-bit ARGB). The renderer
// blits upright quads straight from it; for a mirrored or turned quad SDL's
// renderer makes its own copy on first use and keeps it until the texture or
// the renderer goes away.
#pragma once

#include <cstdint>

#include "engine/platform/SdlPtr.h"
#include "engine/render/Texture2D.h"

struct SDL_Renderer;

namespace engine {

class SdlTexture : public Texture2D {
public:
    // Takes the surface; null when it is null or cannot be converted.
    static SdlTexture* createWithSurface(SdlPtr<SDL_Surface> surface);
    ~SdlTexture() override;

    SDL_Surface* getSurface() const { return surface_.get(); }
    // Unique for the life of the program (addresses are reused, serials are not).
    std::uint64_t getSerial() const { return serial_; }
    // SDL's copy for the renderer with this id, made on first use.
    SDL_Texture* textureFor(SDL_Renderer* renderer, std::uint64_t rendererId);

private:
    explicit SdlTexture(SdlPtr<SDL_Surface> surface);

    SdlPtr<SDL_Surface> surface_;
    std::uint64_t serial_;
    SDL_Texture* uploaded_ = nullptr;  // owned by the renderer `uploadedFor_`
    std::uint64_t uploadedFor_ = 0;
};

}  // namespace engine
