#pragma once

#include "mw/services/AudioEngine.h"

#include <cstddef>
#include <string>
#include <vector>

namespace mw {

// An audio engine that plays nothing and remembers what it was asked: the
// paths of the effects played (whatever the volume), in order, until taken
// (the latest kRememberedEffects of them, so that a long run nobody asks
// keeps no growing list), and the volumes and the music's path, state and
// place (a track that is started plays until stopped, looping or not; its
// place is where it was started or last set, as nothing plays on). For
// headless runs and tests.
class SilentAudioEngine final : public AudioEngine {
public:
    static constexpr std::size_t kRememberedEffects = 4096;

    // Ids count up from 1.
    unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override {}
    void setEffectsVolume(float volume) override { _effectsVolume = clampedVolume(volume); }
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void setBackgroundMusicVolume(float volume) override { _backgroundMusicVolume = clampedVolume(volume); }
    void pauseBackgroundMusic() override { _backgroundMusicPaused = true; }
    void resumeBackgroundMusic() override { _backgroundMusicPaused = false; }
    void stopBackgroundMusic() override;
    std::string backgroundMusicPath() const override { return _backgroundMusicPath; }
    bool isBackgroundMusicPaused() const override { return _backgroundMusicPaused; }
    double backgroundMusicPosition() const override { return _backgroundMusicPosition; }
    void setBackgroundMusicPosition(double seconds) override;

    // The paths played since the previous call, oldest first; the list starts
    // again empty.
    std::vector<std::string> takePlayedEffects();

    float effectsVolume() const { return _effectsVolume; }
    float backgroundMusicVolume() const { return _backgroundMusicVolume; }
    // How many times music was started, for checking that a track is not
    // started again.
    int backgroundMusicStarts() const { return _backgroundMusicStarts; }

private:
    std::vector<std::string> _playedEffects;
    unsigned int _lastEffectId = 0;
    float _effectsVolume = 1.0f;
    float _backgroundMusicVolume = 1.0f;
    std::string _backgroundMusicPath;
    bool _backgroundMusicPaused = false;
    double _backgroundMusicPosition = 0;
    int _backgroundMusicStarts = 0;
};

} // namespace mw
