// Sound effects and background music on SDL_mixer. Without an audio device
// the game runs silently; a missing file is reported once and plays nothing.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/platform/SdlPtr.h"

namespace engine {

class MixerLibrary;

class SimpleAudioEngine {
public:
    // Effects share this many mixer channels; effects started while all are
    // busy are dropped, so a flood of them in one frame costs next to nothing.
    static constexpr int EFFECT_CHANNELS = 16;

    static SimpleAudioEngine* getInstance();

    // Plays an effect (loaded and cached on first use). pan runs from -1
    // (left) to 1 (right), gain from 0 to 1; pitch is accepted but only 1 is
    // supported. Returns an id above 0, or 0 when nothing plays.
    unsigned int playEffect(const std::string& path, bool loop = false, float pitch = 1.0F, float pan = 0.0F,
                            float gain = 1.0F);
    void preloadEffect(const std::string& path);
    void stopAllEffects();

    // Restarts the music from its beginning; it plays once, or forever with `loop`.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // Stops the music; `releaseData` also frees the loaded file.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while music is loaded and started, paused included.
    bool isBackgroundMusicPlaying() const;

    // Silences music and effects together until unmuted: the music plays on
    // unheard (unmuting brings it back where it has got to), effects playing
    // stop and new ones are dropped. Holds across scenes until end().
    void setMuted(bool muted);
    bool isMuted() const { return muted_; }

    // Closes the audio device, frees every sound and unmutes; the next call
    // reopens the device.
    void end();
    // Whether an audio device could be opened (false: everything is silent).
    bool isAvailable();
    // Effects playing right now; tests use it.
    int getPlayingEffectCount() const;
    // The id of the last effect started, which counts every effect started so
    // far: unlike the effects playing, it does not depend on how long they
    // take to play out.
    unsigned int lastEffectId() const { return lastEffectId_; }

private:
    SimpleAudioEngine() = default;

    Mix_Chunk* effect(const std::string& path);
    int musicVolume() const;
    void reportMissing(const std::string& fullPath, const char* error);

    enum class DeviceState { Unopened, Open, Unavailable };
    DeviceState device_ = DeviceState::Unopened;
    // The mixer library, taken on the first attempt to open the device;
    // every mixer call goes through it.
    const MixerLibrary* mixer_ = nullptr;
    std::unordered_map<std::string, SdlPtr<Mix_Chunk>> effects_;
    std::unordered_set<std::string> reported_;
    SdlPtr<_Mix_Music> music_;
    std::string musicPath_;
    unsigned int lastEffectId_ = 0;
    bool muted_ = false;
};

}  // namespace engine
