// Owning pointers for the SDL-side objects the platform layer creates; the
// deleter knows how each kind is freed.
#pragma once

#include <memory>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Window;
struct _TTF_Font;
struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

struct SdlDeleter {
    void operator()(SDL_Surface* surface) const;
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_Window* window) const;
    void operator()(_TTF_Font* font) const;
    void operator()(Mix_Chunk* chunk) const;
    void operator()(_Mix_Music* music) const;
};

template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

}  // namespace engine
