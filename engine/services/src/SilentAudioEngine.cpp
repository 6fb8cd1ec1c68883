#include "mw/services/SilentAudioEngine.h"

#include <utility>

namespace mw {

unsigned int SilentAudioEngine::playEffect(const std::string& path, bool /*loop*/,
                                           float /*pitch*/, float /*pan*/, float /*gain*/) {
  if (playedEffects_.size() == kRememberedEffects) {
    playedEffects_.erase(playedEffects_.begin());
  }
  playedEffects_.push_back(path);
  return ++lastEffectId_;
}

void SilentAudioEngine::playBackgroundMusic(const std::string& path, bool /*loop*/) {
  _backgroundMusicPath = path;
  backgroundMusicPaused_ = false;
  ++_backgroundMusicStarts;
}

void SilentAudioEngine::stopBackgroundMusic() {
  _backgroundMusicPath.clear();
  backgroundMusicPaused_ = false;
}

std::vector<std::string> SilentAudioEngine::takePlayedEffects() {
  return std::exchange(playedEffects_, {});
}

}  // namespace mw
