#pragma once

#include <string>

namespace mw {

// The sound the game hears through: one-shot or looping effects played from
// sound files, and the background music's volume and state. Volumes run from
// 0 (silent) to 1 (full). Every call succeeds from the caller's side: a
// backend without a device, or a file that will not play, stays quiet.
class AudioEngine {
public:
  virtual ~AudioEngine() = default;

  // Plays the sound file at path; pitch 1 is the recorded pitch, pan runs
  // from -1 (left) through 0 to 1 (right), gain from 0 to 1 on top of the
  // effects volume. Gives an id for the effect, 0 when nothing plays.
  virtual unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan,
                                  float gain) = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual void stopBackgroundMusic() = 0;

protected:
  // A volume brought into 0 to 1; a value that is not a number is silence.
  static float clampedVolume(float volume);
};

}  // namespace mw
