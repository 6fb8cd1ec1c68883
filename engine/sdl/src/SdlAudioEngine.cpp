#include "mw/sdl/SdlAudioEngine.h"

#include "mw/FileUtils.h"
#include "mw/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace mw::sdl {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixingChannels = 32;

bool tryOpen()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) == 0) {
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// Points standard error at /dev/null while it lives: the sound libraries
// below SDL (ALSA's above all) write a page of their own errors there when a
// machine has no sound device. Kept open with --verbose.
class StandardErrorHush {
public:
    StandardErrorHush()
    {
        if (logLevel() == LogLevel::Everything) {
            return;
        }
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (_saved >= 0 && nowhere >= 0) {
            dup2(nowhere, STDERR_FILENO);
        }
        if (nowhere >= 0) {
            close(nowhere);
        }
    }
    ~StandardErrorHush()
    {
        if (_saved >= 0) {
            std::fflush(stderr);
            dup2(_saved, STDERR_FILENO);
            close(_saved);
        }
    }
    StandardErrorHush(const StandardErrorHush&) = delete;
    StandardErrorHush& operator=(const StandardErrorHush&) = delete;

private:
    int _saved = -1;
};

int mixerVolume(float volume)
{
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// The file of a sound's path: as given when absolute, else found through the asset search paths ("" when none).
std::string fileFor(const std::string& path)
{
    return FileUtils::isAbsolutePath(path) ? path : FileUtils::getInstance()->fullPathForFilename(path);
}

std::uint32_t littleEndian(const char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

} // namespace

const char* SdlAudioEngine::whyUnplayable(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    char riff[12] = {};
    if (!in.read(riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return "not a WAV file";
    }
    std::uint32_t rate = 0;
    std::uint32_t frameBytes = 0;
    bool formatSeen = false;
    char chunk[8] = {};
    while (in.read(chunk, sizeof chunk)) {
        const std::uint32_t length = littleEndian(chunk + 4, 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (formatSeen) {
                return "it has two format chunks";
            }
            char format[16] = {};
            if (length < 16 || !in.read(format, sizeof format)) {
                return "its format chunk is short";
            }
            formatSeen = true;
            rate = littleEndian(format + 4, 4);
            frameBytes = littleEndian(format + 2, 2) * ((littleEndian(format + 14, 2) + 7) / 8);
            in.seekg(std::streamoff{length} - 16 + (length & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (rate < kLowestRate || rate > kHighestRate) {
                return "its sample rate is outside 8 kHz to 192 kHz";
            }
            const std::streamoff start = in.tellg();
            in.seekg(0, std::ios::end);
            if (std::streamoff{length} > in.tellg() - start) {
                return "its data chunk runs past the end of the file";
            }
            const double bytes = static_cast<double>(length);
            const double converted = bytes / std::max<std::uint32_t>(frameBytes, 1) * kFrequency / rate * kChannels * 2;
            return converted > static_cast<double>(kLargestSoundBytes) ? "the sound is too long" : nullptr;
        } else {
            in.seekg(std::streamoff{length} + (length & 1), std::ios::cur);
        }
    }
    return "a WAV file without sound data";
}

SdlAudioEngine::SdlAudioEngine() : _open(openDevice())
{
    if (_open) {
        Mix_AllocateChannels(kMixingChannels);
    }
}

SdlAudioEngine::~SdlAudioEngine()
{
    if (!_open) {
        return;
    }
    Mix_HaltChannel(-1);
    releaseMusic();
    for (auto& [path, chunk] : _chunks) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioEngine::openDevice()
{
    bool opened = false;
    {
        const StandardErrorHush hush;
        opened = tryOpen();
    }
    if (opened) {
        return true;
    }
    mw::log("audio: no sound device (%s); the game plays without sound", Mix_GetError());
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (tryOpen()) {
        return true;
    }
    mw::log("audio: the dummy driver did not open either (%s); sounds are silent", Mix_GetError());
    return false;
}

Mix_Chunk* SdlAudioEngine::chunkFor(const std::string& path)
{
    if (const auto found = _chunks.find(path); found != _chunks.end()) {
        return found->second;
    }
    if (_failedPaths.count(path) != 0) {
        return nullptr;
    }
    const std::string file = fileFor(path);
    const char* problem = file.empty() ? "no such file" : whyUnplayable(file);
    Mix_Chunk* chunk = problem == nullptr ? Mix_LoadWAV(file.c_str()) : nullptr;
    if (chunk == nullptr) {
        mw::log("audio: cannot play %s: %s", path.c_str(), problem != nullptr ? problem : Mix_GetError());
        _failedPaths.insert(path);
        return nullptr;
    }
    _chunks[path] = chunk;
    return chunk;
}

void SdlAudioEngine::releaseMusic()
{
    if (_music != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(_music);
        _music = nullptr;
    }
    _musicPath.clear();
}

unsigned int SdlAudioEngine::playEffect(const std::string& path, bool loop, float, float pan, float gain)
{
    if (!_open) {
        return 0;
    }
    Mix_Chunk* chunk = chunkFor(path);
    if (chunk == nullptr) {
        return 0;
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        return 0; // every channel is busy
    }
    Mix_Volume(channel, mixerVolume(_effectsVolume * clampedVolume(gain)));
    // Balance: the side the sound moves away from gets quieter.
    const float balance = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - balance))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + balance))));
    return static_cast<unsigned int>(channel) + 1;
}

void SdlAudioEngine::stopAllEffects()
{
    if (_open) {
        Mix_HaltChannel(-1);
    }
}

void SdlAudioEngine::setEffectsVolume(float volume)
{
    _effectsVolume = clampedVolume(volume);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    _musicPaused = false;
    if (!_open) {
        return;
    }
    releaseMusic();
    const std::string file = fileFor(path);
    _music = file.empty() ? nullptr : Mix_LoadMUS(file.c_str());
    if (_music == nullptr) {
        mw::log("audio: cannot play music %s: %s", path.c_str(), file.empty() ? "no such file" : Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixerVolume(_musicVolume));
    if (Mix_PlayMusic(_music, loop ? -1 : 1) != 0) {
        mw::log("audio: cannot play music %s: %s", path.c_str(), Mix_GetError());
        releaseMusic();
        return;
    }
    _musicPath = path;
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume)
{
    _musicVolume = clampedVolume(volume);
    if (_open) {
        Mix_VolumeMusic(mixerVolume(_musicVolume));
    }
}

void SdlAudioEngine::pauseBackgroundMusic()
{
    _musicPaused = true;
    if (_open) {
        Mix_PauseMusic();
    }
}

void SdlAudioEngine::resumeBackgroundMusic()
{
    _musicPaused = false;
    if (_open) {
        Mix_ResumeMusic();
    }
}

void SdlAudioEngine::stopBackgroundMusic()
{
    _musicPaused = false;
    if (_open) {
        releaseMusic();
    }
}

std::string SdlAudioEngine::backgroundMusicPath() const
{
    return _open && Mix_PlayingMusic() != 0 ? _musicPath : std::string();
}

} // namespace mw::sdl
