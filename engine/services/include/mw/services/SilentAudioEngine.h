#pragma once

#include "mw/services/AudioEngine.h"

#include <cstddef>
#include <string>
#include <vector>

namespace mw {

// An audio engine that plays nothing and remembers what it was asked: the
// paths of the effects played (whatever the volume), in order, until taken
// (the latest kRememberedEffects of them, so that a long run nobody asks
// keeps no growing list), and the volumes and music state. For headless runs
// and tests.
class SilentAudioEngine final : public AudioEngine {
public:
  static constexpr std::size_t kRememberedEffects = 4096;

  // Ids count up from 1.
  unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan,
                          float gain) override;
  void stopAllEffects() override {}
  void setEffectsVolume(float volume) override { effectsVolume_ = clampedVolume(volume); }
  void setBackgroundMusicVolume(float volume) override {
    backgroundMusicVolume_ = clampedVolume(volume);
  }
  void pauseBackgroundMusic() override { backgroundMusicPaused_ = true; }
  void resumeBackgroundMusic() override { backgroundMusicPaused_ = false; }
  void stopBackgroundMusic() override { backgroundMusicPaused_ = false; }

  // The paths played since the previous call, oldest first; the list starts
  // again empty.
  std::vector<std::string> takePlayedEffects();

  float effectsVolume() const { return effectsVolume_; }
  float backgroundMusicVolume() const { return backgroundMusicVolume_; }
  bool isBackgroundMusicPaused() const { return backgroundMusicPaused_; }

private:
  std::vector<std::string> playedEffects_;
  unsigned int lastEffectId_ = 0;
  float effectsVolume_ = 1.0f;
  float backgroundMusicVolume_ = 1.0f;
  bool backgroundMusicPaused_ = false;
};

}  // namespace mw
