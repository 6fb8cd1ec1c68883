#pragma once

#include "mw/sdl/PeakLimiter.h"
#include "mw/services/AudioEngine.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>

typedef struct Mix_Chunk Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace mw::sdl {

// Sound through SDL_mixer. Opening tries the machine's audio device, then
// SDL's dummy driver (which plays into nothing); when neither opens, every
// call succeeds and nothing plays. The mixer works in floats and ends with a
// PeakLimiter, so however many effects land on the music, nothing clips.
// Effects (WAV or Ogg Vorbis) are loaded once per path and kept, decoded;
// a file that does not load gives one log line and stays quiet, and so does a
// file that is neither WAV nor Ogg Vorbis, whose sample rate lies outside kLowestRate to
// kHighestRate, or whose sound converted for the mixer would take more than
// kLargestSoundBytes (judged from its header before loading). A relative
// path is found through FileUtils (the asset search paths). SDL_mixer
// cannot change pitch, so effects play at their recorded pitch; pan and gain
// are applied per channel. The background music is streamed from its file
// (SDL_mixer's music, apart from the effects' channels, so stopping all
// effects leaves it playing); music at no volume is held where it is, not
// decoded, until it is heard again; a file that does not open gives a log line and
// no music. The music's place is the decoder's (SDL_mixer's music position),
// past the end of its file never.
class SdlAudioEngine final : public AudioEngine {
public:
    static constexpr unsigned kLowestRate = 8000;
    static constexpr unsigned kHighestRate = 192000;
    static constexpr std::size_t kLargestSoundBytes = std::size_t{16} << 20;

    SdlAudioEngine();
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void setBackgroundMusicVolume(float volume) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    std::string backgroundMusicPath() const override;
    bool isBackgroundMusicPaused() const override { return _musicPaused; }
    double backgroundMusicPosition() const override;
    void setBackgroundMusicPosition(double seconds) override;

    // Whether a device (real or dummy) is open.
    bool isOpen() const { return _open; }

    // Why the sound file may not be loaded, or null. It must be a WAV file
    // with one format chunk (the mixer reads the first; a second could say
    // anything) and a data chunk that the file holds whole, or an Ogg Vorbis
    // file (its rate from the identification header, its length from the
    // granule position of its last page); its sample rate must lie within
    // kLowestRate to kHighestRate and its sound, once converted for the
    // mixer (44.1 kHz stereo floats), take at most kLargestSoundBytes: the
    // mixer holds an effect whole, and a sound of 1 Hz converts to 44,100
    // times its size.
    static const char* whyUnplayable(const std::string& file);

private:
    bool openDevice();
    Mix_Chunk* chunkFor(const std::string& path);
    void releaseMusic();
    void holdMusicWhileUnheard();
    // Whether music plays or is held paused.
    bool musicPlays() const;

    bool _open = false;
    float _effectsVolume = 1.0f;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::set<std::string> _failedPaths;
    std::unique_ptr<PeakLimiter> _limiter;
    Mix_Music* _music = nullptr;
    std::string _musicPath;
    float _musicVolume = 1.0f;
    bool _musicPaused = false;
};

} // namespace mw::sdl
