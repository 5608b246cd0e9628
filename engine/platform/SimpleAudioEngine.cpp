/*
 * Plays sound effects and one background track through the mixer library, opened on the first call
 * that needs it. isAvailable moves the device from Unopened to Open or Unavailable once; the other
 * calls check that state first, since mixer_ is null until then. Effects are cached per full path,
 * failed loads included, and the track is kept and reused while the same path is played again. end
 * halts and frees everything and returns to Unopened, so a later call opens the device again.
 */
#include "engine/platform/SimpleAudioEngine.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MixerLibrary.h"

namespace engine {

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int STEREO = 2;
// About 23 ms of latency at 44.1 kHz: short enough for clicks.
constexpr int BUFFER_FRAMES = 1024;
constexpr int PLAY_FOREVER = -1;
constexpr int PLAY_ONCE = 0;

Uint8 panVolume(float share) { return static_cast<Uint8>(std::lround(std::clamp(share, 0.0F, 1.0F) * 255.0F)); }

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    static SimpleAudioEngine instance;
    return &instance;
}

bool SimpleAudioEngine::isAvailable() {
    // Marked Unavailable before trying, so each failure below is reported once and never retried.
    if (device_ != DeviceState::Unopened) return device_ == DeviceState::Open;
    device_ = DeviceState::Unavailable;
    mixer_ = MixerLibrary::get();
    if (mixer_ == nullptr) {
        engine::report("no sound mixer (", SDL_GetError(), "): the game runs silently");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::report("no audio (", SDL_GetError(), "): the game runs silently");
        return false;
    }
    mixer_->init(MIX_INIT_MP3);
    if (mixer_->openAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, STEREO, BUFFER_FRAMES) != 0) {
        // Mix_GetError is SDL_GetError under another name, so it works without a bound function.
        engine::report("no audio device (", Mix_GetError(), "): the game runs silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer_->allocateChannels(EFFECT_CHANNELS);
    device_ = DeviceState::Open;
    return true;
}

void SimpleAudioEngine::reportMissing(const std::string& fullPath, const char* error) {
    // insert reports false for a path already in reported_, so each path is reported at most once.
    if (reported_.insert(fullPath).second) engine::report("cannot load sound ", fullPath, ": ", error);
}

Mix_Chunk* SimpleAudioEngine::effect(const std::string& path) {
    if (!isAvailable()) return nullptr;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    auto found = effects_.find(fullPath);
    if (found == effects_.end()) {
        // A failed load is cached too (as null), so a missing file costs one
        // look-up and one report, not one per call.
        SdlPtr<Mix_Chunk> chunk(mixer_->loadWav(fullPath.c_str()));
        if (!chunk) reportMissing(fullPath, Mix_GetError());
        found = effects_.emplace(fullPath, std::move(chunk)).first;
    }
    return found->second.get();
}

void SimpleAudioEngine::preloadEffect(const std::string& path) { effect(path); }

unsigned int SimpleAudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
    if (muted_) return 0;
    Mix_Chunk* chunk = effect(path);
    if (!chunk) return 0;
    // Channel -1 lets the mixer pick a free one among the EFFECT_CHANNELS allocated.
    const int channel = mixer_->playChannel(-1, chunk, loop ? PLAY_FOREVER : PLAY_ONCE);
    if (channel < 0) return 0;  // every channel busy: this effect is dropped
    // Gain maps to 0–MIX_MAX_VOLUME: 0.5 gives 64.
    mixer_->volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0F, 1.0F) * MIX_MAX_VOLUME)));
    // Centre pan (255, 255) removes the panning effect from the channel.
    const float clampedPan = std::clamp(pan, -1.0F, 1.0F);
    // Pan -1 gives left 255, right 0; pan 0.5 gives left 128 (0.5 × 255 rounded), right 255 after
    // clamping 1.5 to 1.
    mixer_->setPanning(channel, panVolume(1.0F - clampedPan), panVolume(1.0F + clampedPan));
    // Ids start at 1, leaving 0 for an effect that did not play.
    return ++lastEffectId_;
}

void SimpleAudioEngine::stopAllEffects() {
    if (device_ == DeviceState::Open) mixer_->haltChannel(-1);
}

int SimpleAudioEngine::getPlayingEffectCount() const { return device_ == DeviceState::Open ? mixer_->playing(-1) : 0; }

void SimpleAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (!isAvailable()) return;
    mixer_->haltMusic();
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    // stopBackgroundMusic clears musicPath_, so after it even the same path loads the file again.
    if (!music_ || fullPath != musicPath_) {
        music_.reset(mixer_->loadMusic(fullPath.c_str()));
        musicPath_ = music_ ? fullPath : std::string();
        if (!music_) {
            reportMissing(fullPath, Mix_GetError());
            return;
        }
    }
    mixer_->volumeMusic(musicVolume());
    mixer_->playMusic(music_.get(), loop ? PLAY_FOREVER : PLAY_ONCE);
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (device_ != DeviceState::Open) return;
    mixer_->haltMusic();
    musicPath_.clear();
    if (releaseData) music_.reset();
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    if (device_ == DeviceState::Open) mixer_->pauseMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    if (device_ == DeviceState::Open) mixer_->resumeMusic();
}

void SimpleAudioEngine::setMuted(bool muted) {
    muted_ = muted;
    if (device_ != DeviceState::Open) return;
    // Muting silences the track through its volume without stopping it, but cuts off effects;
    // unmuting brings the track back.
    mixer_->volumeMusic(musicVolume());
    if (muted_) mixer_->haltChannel(-1);
}

int SimpleAudioEngine::musicVolume() const { return muted_ ? 0 : MIX_MAX_VOLUME; }

bool SimpleAudioEngine::isBackgroundMusicPlaying() const {
    return device_ == DeviceState::Open && mixer_->playingMusic() != 0;
}

void SimpleAudioEngine::end() {
    if (device_ == DeviceState::Open) {
        // Sounds are halted before their chunks and music are freed below.
        mixer_->haltChannel(-1);
        mixer_->haltMusic();
    }
    music_.reset();
    musicPath_.clear();
    effects_.clear();
    reported_.clear();
    if (device_ == DeviceState::Open) {
        mixer_->closeAudio();
        mixer_->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // mixer_ keeps pointing at the library, which is never freed; isAvailable sets it again
    // anyway.
    device_ = DeviceState::Unopened;
    muted_ = false;
}

}  // namespace engine
