// SDL_mixer, opened when the game first needs sound instead of linked: the
// mixer and its decoders are some thirty libraries, and loading them all
// before main() held back the first picture by about 8 ms.
#pragma once

#include <SDL_mixer.h>
#include <memory>

namespace engine {

class MixerLibrary {
public:
    // The library, opened on the first call; null when it cannot be opened
    // or lacks a function, with the reason in SDL_GetError().
    static const MixerLibrary* get();
    // Opens the given library file; null as for get().
    static std::unique_ptr<MixerLibrary> open(const char* file);

    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;

    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_SetPanning) setPanning = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;

    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PauseMusic) pauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) resumeMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;

private:
    bool bindAll(void* library);
};

}  // namespace engine
