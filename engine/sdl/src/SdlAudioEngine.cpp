#include "mw/sdl/SdlAudioEngine.h"

#include "mw/FileUtils.h"
#include "mw/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace mw::sdl {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixingChannels = 32;

bool tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) == 0) {
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

} // namespace

SdlAudioEngine::SdlAudioEngine() : open_(openDevice()) {
    if (open_) {
        Mix_AllocateChannels(kMixingChannels);
    }
}

SdlAudioEngine::~SdlAudioEngine() {
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioEngine::openDevice() {
    if (tryOpen()) {
        return true;
    }
    mw::log("audio: no sound device (%s); trying the dummy driver", Mix_GetError());
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (tryOpen()) {
        return true;
    }
    mw::log("audio: the dummy driver did not open either (%s); sounds are silent", Mix_GetError());
    return false;
}

Mix_Chunk* SdlAudioEngine::chunkFor(const std::string& path) {
    if (const auto found = chunks_.find(path); found != chunks_.end()) {
        return found->second;
    }
    if (failedPaths_.count(path) != 0) {
        return nullptr;
    }
    const std::string file = FileUtils::isAbsolutePath(path) ? path : FileUtils::getInstance()->fullPathForFilename(path);
    Mix_Chunk* chunk = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) {
        mw::log("audio: cannot play %s: %s", path.c_str(), file.empty() ? "no such file" : Mix_GetError());
        failedPaths_.insert(path);
        return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
}

unsigned int SdlAudioEngine::playEffect(const std::string& path, bool loop, float, float pan, float gain) {
    if (!open_) {
        return 0;
    }
    Mix_Chunk* chunk = chunkFor(path);
    if (chunk == nullptr) {
        return 0;
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        return 0;  // every channel is busy
    }
    Mix_Volume(channel, mixerVolume(effectsVolume_ * clampedVolume(gain)));
    // Balance: the side the sound moves away from gets quieter.
    const float balance = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - balance))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + balance))));
    return static_cast<unsigned int>(channel) + 1;
}

void SdlAudioEngine::stopAllEffects() {
    if (open_) {
        Mix_HaltChannel(-1);
    }
}

void SdlAudioEngine::setEffectsVolume(float volume) { effectsVolume_ = clampedVolume(volume); }

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    if (open_) {
        Mix_VolumeMusic(mixerVolume(clampedVolume(volume)));
    }
}

void SdlAudioEngine::pauseBackgroundMusic() {
    if (open_) {
        Mix_PauseMusic();
    }
}

void SdlAudioEngine::resumeBackgroundMusic() {
    if (open_) {
        Mix_ResumeMusic();
    }
}

void SdlAudioEngine::stopBackgroundMusic() {
    if (open_) {
        Mix_HaltMusic();
    }
}

} // namespace mw::sdl
