#include "engine/platform/MixerLibrary.h"

#include <SDL.h>

namespace engine {

namespace {

const char* const LIBRARY_FILE = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

}  // namespace

// Never freed, like the library it binds: sounds held by other statics are
// freed through it when the program exits.
const MixerLibrary* MixerLibrary::get() {
    static const MixerLibrary* const library = open(LIBRARY_FILE).release();
    return library;
}

// Never closed: the library stays for the life of the process, as a linked
// one would.
std::unique_ptr<MixerLibrary> MixerLibrary::open(const char* file) {
    void* handle = SDL_LoadObject(file);
    if (handle == nullptr) return nullptr;
    auto library = std::make_unique<MixerLibrary>();
    if (!library->bindAll(handle)) {
        SDL_UnloadObject(handle);
        return nullptr;
    }
    return library;
}

bool MixerLibrary::bindAll(void* library) {
    return bind(library, "Mix_Init", init) && bind(library, "Mix_Quit", quit) &&
           bind(library, "Mix_OpenAudio", openAudio) && bind(library, "Mix_CloseAudio", closeAudio) &&
           bind(library, "Mix_AllocateChannels", allocateChannels) && bind(library, "Mix_LoadWAV", loadWav) &&
           bind(library, "Mix_FreeChunk", freeChunk) && bind(library, "Mix_PlayChannel", playChannel) &&
           bind(library, "Mix_Volume", volume) && bind(library, "Mix_SetPanning", setPanning) &&
           bind(library, "Mix_HaltChannel", haltChannel) && bind(library, "Mix_Playing", playing) &&
           bind(library, "Mix_LoadMUS", loadMusic) && bind(library, "Mix_FreeMusic", freeMusic) &&
           bind(library, "Mix_PlayMusic", playMusic) && bind(library, "Mix_HaltMusic", haltMusic) &&
           bind(library, "Mix_PauseMusic", pauseMusic) && bind(library, "Mix_ResumeMusic", resumeMusic) &&
           bind(library, "Mix_VolumeMusic", volumeMusic) && bind(library, "Mix_PlayingMusic", playingMusic);
}

}  // namespace engine
