/*
 * Each deleter overload hands its pointer to the free function of the library that made it.
 */
#include "engine/platform/SdlPtr.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/platform/MixerLibrary.h"

namespace engine {

void SdlDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void SdlDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void SdlDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void SdlDeleter::operator()(TTF_Font* font) const { TTF_CloseFont(font); }
// A sound exists only once the mixer library has been opened.
void SdlDeleter::operator()(Mix_Chunk* chunk) const { MixerLibrary::get()->freeChunk(chunk); }
// Music, too, is only made through the opened mixer, so get() here returns it rather than null.
void SdlDeleter::operator()(Mix_Music* music) const { MixerLibrary::get()->freeMusic(music); }

}  // namespace engine
