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
    // Mixed in floats, which hold the sum of the music and the effects
    // whole, so that the limiter (not the conversion) keeps it in range.
    if (Mix_OpenAudio(kFrequency, AUDIO_F32SYS, kChannels, kChunkSize) == 0) {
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
        // Text already buffered must reach the real standard error before the descriptor is
        // switched; the destructor flushes for the opposite reason, so that hushed text does not
        // appear after the switch back.
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when the old descriptor was saved, since it could not be restored
        // otherwise.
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

// MIX_MAX_VOLUME is 128, so a volume of 0.5 becomes 64.
int mixerVolume(float volume)
{
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// The file of a sound's path: as given when absolute, else found through the asset search paths ("" when none).
std::string fileFor(const std::string& path)
{
    return FileUtils::isAbsolutePath(path) ? path : FileUtils::getInstance()->fullPathForFilename(path);
}

std::uint64_t littleEndian(const char* bytes, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

// What the header of a sound file says: its sample rate and its length in
// frames, or why it cannot be read.
struct SoundHeader {
    std::uint64_t rate = 0;
    double frames = 0;
    const char* problem = nullptr;
};

// A WAV file with one format chunk (the mixer reads the first; a second
// could say anything) and a data chunk that the file holds whole.
SoundHeader wavHeader(std::ifstream& in)
{
    std::uint64_t rate = 0;
    std::uint64_t frameBytes = 0;
    bool formatSeen = false;
    char chunk[8] = {};
    while (in.read(chunk, sizeof chunk)) {
        const std::uint64_t length = littleEndian(chunk + 4, 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (formatSeen) {
                return {0, 0, "it has two format chunks"};
            }
            char format[16] = {};
            if (length < 16 || !in.read(format, sizeof format)) {
                return {0, 0, "its format chunk is short"};
            }
            formatSeen = true;
            rate = littleEndian(format + 4, 4);
            frameBytes = littleEndian(format + 2, 2) * ((littleEndian(format + 14, 2) + 7) / 8);
            in.seekg(static_cast<std::streamoff>(length - 16 + (length & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            const std::streamoff start = in.tellg();
            in.seekg(0, std::ios::end);
            if (static_cast<std::streamoff>(length) > in.tellg() - start) {
                return {0, 0, "its data chunk runs past the end of the file"};
            }
            return {rate, static_cast<double>(length) / static_cast<double>(std::max<std::uint64_t>(frameBytes, 1))};
        } else {
            in.seekg(static_cast<std::streamoff>(length + (length & 1)), std::ios::cur);
        }
    }
    return {0, 0, "a WAV file without sound data"};
}

// An Ogg Vorbis file: the rate from the identification header of its first
// page, the length from the granule position of its last page.
SoundHeader oggVorbisHeader(std::ifstream& in)
{
    constexpr std::streamoff kPageHeader = 27;
    char page[kPageHeader + 255 + 16] = {};
    in.seekg(0);
    if (!in.read(page, kPageHeader)) {
        return {0, 0, "a cut Ogg file"};
    }
    const auto segments = static_cast<unsigned char>(page[26]);
    char* packet = page + kPageHeader + segments;
    if (!in.read(page + kPageHeader, segments + 16) || packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0) {
        return {0, 0, "an Ogg file without a Vorbis stream"};
    }
    const std::uint64_t rate = littleEndian(packet + 12, 4);
    // The last page starts at the last "OggS" of the file's tail.
    constexpr std::streamoff kTail = 65536;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff from = std::max<std::streamoff>(0, size - kTail);
    std::string tail(static_cast<std::size_t>(size - from), '\0');
    in.seekg(from);
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    const std::size_t last = tail.rfind("OggS");
    if (last == std::string::npos || last + 14 > tail.size()) {
        return {0, 0, "a cut Ogg file"};
    }
    return {rate, static_cast<double>(littleEndian(tail.data() + last + 6, 8))};
}

// The mixer's last step on its audio thread: the mixed floats through the limiter.
void limitMix(void* limiter, Uint8* stream, int bytes)
{
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * kChannels);
    static_cast<PeakLimiter*>(limiter)->process(reinterpret_cast<float*>(stream), frames, kChannels);
}

} // namespace

const char* SdlAudioEngine::whyUnplayable(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    char magic[12] = {};
    in.read(magic, sizeof magic);
    SoundHeader header;
    if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0) {
        header = wavHeader(in);
    } else if (std::memcmp(magic, "OggS", 4) == 0) {
        header = oggVorbisHeader(in);
    } else {
        return "neither a WAV nor an Ogg Vorbis file";
    }
    if (header.problem != nullptr) {
        return header.problem;
    }
    if (header.rate < kLowestRate || header.rate > kHighestRate) {
        return "its sample rate is outside 8 kHz to 192 kHz";
    }
    const double converted =
        header.frames * kFrequency / static_cast<double>(header.rate) * kChannels * static_cast<double>(sizeof(float));
    return converted > static_cast<double>(kLargestSoundBytes) ? "the sound is too long" : nullptr;
}

SdlAudioEngine::SdlAudioEngine() : _open(openDevice())
{
    if (!_open) {
        return;
    }
    Mix_AllocateChannels(kMixingChannels);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && format == AUDIO_F32SYS && channels == kChannels) {
        _limiter = std::make_unique<PeakLimiter>(frequency);
        Mix_SetPostMix(limitMix, _limiter.get());
    } else {
        mw::log("audio: the mixer runs without its limiter (not float stereo)");
    }
}

SdlAudioEngine::~SdlAudioEngine()
{
    if (!_open) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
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
        // The inner block ends the hush before the messages below are logged.
        const StandardErrorHush hush;
        opened = tryOpen();
    }
    if (opened) {
        return true;
    }
    mw::log("audio: no sound device (%s); the game plays without sound", Mix_GetError());
    // Override priority beats a driver named in the environment, which may be the one that just
    // failed.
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

// Also serves when no music is loaded; it then only clears the path.
void SdlAudioEngine::releaseMusic()
{
    if (_music != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(_music);
        _music = nullptr;
    }
    _musicPath.clear();
}

// Returns the mixer channel plus one, which leaves 0 to mean that nothing plays. The unnamed float
// is ignored.
unsigned int SdlAudioEngine::playEffect(const std::string& path, bool loop, float, float pan, float gain)
{
    if (!_open) {
        return 0;
    }
    Mix_Chunk* chunk = chunkFor(path);
    if (chunk == nullptr) {
        return 0;
    }
    // Here the count is of repeats, so 0 plays once; Mix_PlayMusic counts plays and takes 1 for
    // the same.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        return 0; // every channel is busy
    }
    Mix_Volume(channel, mixerVolume(_effectsVolume * clampedVolume(gain)));
    // Balance: the side the sound moves away from gets quieter.
    const float balance = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // A pan of 0.5 gives the left side 255 * 0.5, rounded to 128, and the right the full 255. A
    // pan that is not finite was set to the centre, as clamp would let NaN through.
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

// Read when an effect starts, so effects already playing keep their volume.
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
    holdMusicWhileUnheard();
}

// Music that cannot be heard (paused, or at no volume) is held where it is,
// so that it is not decoded for nothing; it goes on from there when heard again.
void SdlAudioEngine::holdMusicWhileUnheard()
{
    if (!_open || _music == nullptr) {
        return;
    }
    if (_musicPaused || mixerVolume(_musicVolume) == 0) {
        Mix_PauseMusic();
    } else {
        Mix_ResumeMusic();
    }
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume)
{
    _musicVolume = clampedVolume(volume);
    if (_open) {
        Mix_VolumeMusic(mixerVolume(_musicVolume));
    }
    holdMusicWhileUnheard();
}

void SdlAudioEngine::pauseBackgroundMusic()
{
    _musicPaused = true;
    holdMusicWhileUnheard();
}

void SdlAudioEngine::resumeBackgroundMusic()
{
    _musicPaused = false;
    holdMusicWhileUnheard();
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
    return musicPlays() ? _musicPath : std::string();
}

bool SdlAudioEngine::musicPlays() const
{
    return _open && _music != nullptr && Mix_PlayingMusic() != 0;
}

double SdlAudioEngine::backgroundMusicPosition() const
{
    if (!musicPlays()) {
        return 0;
    }
    return std::max(Mix_GetMusicPosition(_music), 0.0);
}

void SdlAudioEngine::setBackgroundMusicPosition(double seconds)
{
    if (!musicPlays() || !(seconds >= 0) || !(seconds < Mix_MusicDuration(_music))) {
        return;
    }
    if (Mix_SetMusicPosition(seconds) != 0) {
        mw::log("audio: cannot move music %s to %.2f s: %s", _musicPath.c_str(), seconds, Mix_GetError());
    }
}

} // namespace mw::sdl
