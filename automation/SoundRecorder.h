#pragma once

#include "mw/services/AudioEngine.h"

#include <memory>
#include <string>
#include <vector>

// An audio engine that passes every call on to another one and keeps the names
// of the effects played, for the state dump: a path's file name without its
// extension ("Audio/Button.wav" is "Button").
class SoundRecorder final : public mw::AudioEngine {
public:
    explicit SoundRecorder(std::unique_ptr<mw::AudioEngine> engine);

    unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override { _engine->stopAllEffects(); }
    void setEffectsVolume(float volume) override { _engine->setEffectsVolume(volume); }
    void playBackgroundMusic(const std::string& path, bool loop) override { _engine->playBackgroundMusic(path, loop); }
    void setBackgroundMusicVolume(float volume) override { _engine->setBackgroundMusicVolume(volume); }
    void pauseBackgroundMusic() override { _engine->pauseBackgroundMusic(); }
    void resumeBackgroundMusic() override { _engine->resumeBackgroundMusic(); }
    void stopBackgroundMusic() override { _engine->stopBackgroundMusic(); }
    std::string backgroundMusicPath() const override { return _engine->backgroundMusicPath(); }
    bool isBackgroundMusicPaused() const override { return _engine->isBackgroundMusicPaused(); }
    double backgroundMusicPosition() const override { return _engine->backgroundMusicPosition(); }
    void setBackgroundMusicPosition(double seconds) override { _engine->setBackgroundMusicPosition(seconds); }

    // The most names kept between two calls: a window, where nothing asks for
    // them, keeps only the latest.
    static constexpr std::size_t kRememberedNames = 4096;

    // The names played since the previous call (at most kRememberedNames, the
    // latest), oldest first.
    std::vector<std::string> takePlayedNames();
    mw::AudioEngine& engine() { return *_engine; }

    static std::string soundName(const std::string& path);

private:
    std::unique_ptr<mw::AudioEngine> _engine;
    std::vector<std::string> _played;
};
