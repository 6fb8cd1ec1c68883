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
// Channel 0 is the music's; the others form the effects' group.
constexpr int kMusicChannel = 0;
constexpr int kEffectsGroup = 1;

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
        Mix_ReserveChannels(kMusicChannel + 1);
        Mix_GroupChannels(kMusicChannel + 1, kMixingChannels - 1, kEffectsGroup);
    }
}

SdlAudioEngine::~SdlAudioEngine() {
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    releaseMusic();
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
    Mix_Chunk* chunk = loadChunk(path);
    if (chunk == nullptr) {
        failedPaths_.insert(path);
        return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
}

Mix_Chunk* SdlAudioEngine::loadChunk(const std::string& path) {
    const std::string file = FileUtils::isAbsolutePath(path) ? path : FileUtils::getInstance()->fullPathForFilename(path);
    Mix_Chunk* chunk = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) {
        mw::log("audio: cannot play %s: %s", path.c_str(), file.empty() ? "no such file" : Mix_GetError());
    }
    return chunk;
}

void SdlAudioEngine::releaseMusic() {
    if (_music != nullptr) {
        Mix_HaltChannel(kMusicChannel);
        Mix_FreeChunk(_music);
        _music = nullptr;
    }
    _musicPath.clear();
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
        Mix_HaltGroup(kEffectsGroup);
    }
}

void SdlAudioEngine::setEffectsVolume(float volume) { effectsVolume_ = clampedVolume(volume); }

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    _musicPaused = false;
    if (!open_) {
        return;
    }
    releaseMusic();
    _music = loadChunk(path);
    if (_music == nullptr) {
        return;
    }
    Mix_PlayChannel(kMusicChannel, _music, loop ? -1 : 0);
    Mix_Volume(kMusicChannel, mixerVolume(_musicVolume));
    _musicPath = path;
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = clampedVolume(volume);
    if (open_) {
        Mix_Volume(kMusicChannel, mixerVolume(_musicVolume));
    }
}

void SdlAudioEngine::pauseBackgroundMusic() {
    _musicPaused = true;
    if (open_) {
        Mix_Pause(kMusicChannel);
    }
}

void SdlAudioEngine::resumeBackgroundMusic() {
    _musicPaused = false;
    if (open_) {
        Mix_Resume(kMusicChannel);
    }
}

void SdlAudioEngine::stopBackgroundMusic() {
    _musicPaused = false;
    if (open_) {
        releaseMusic();
    }
}

std::string SdlAudioEngine::backgroundMusicPath() const {
    return open_ && Mix_Playing(kMusicChannel) != 0 ? _musicPath : std::string();
}

} // namespace mw::sdl
