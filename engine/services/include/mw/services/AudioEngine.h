#pragma once

#include <string>

namespace mw {

// The sound the game hears through: one-shot or looping effects played from
// sound files, and one background music track at a time with its own volume,
// paused and resumed on its own, whose place in its file can be read and set
// (so that a track played over it for a while can give way to it again). Volumes run from 0 (silent) to 1 (full).
// Every call succeeds from the caller's side: a backend without a device, or
// a file that will not play, stays quiet.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // Plays the sound file at path; pitch 1 is the recorded pitch, pan runs
    // from -1 (left) through 0 to 1 (right), gain from 0 to 1 on top of the
    // effects volume. Gives an id for the effect, 0 when nothing plays.
    virtual unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // Starts the music file at path from its beginning in place of any music
    // playing, over and over when loop is set. A file that will not play
    // leaves no music.
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void stopBackgroundMusic() = 0;
    // The path of the music started last while it plays or is paused; empty
    // when none does (stopped, never started, or a track that has ended).
    virtual std::string backgroundMusicPath() const = 0;
    // Whether the music is held paused: paused since it was last started,
    // resumed or stopped.
    virtual bool isBackgroundMusicPaused() const = 0;
    // Seconds into its file of the music that plays or is held paused; 0 when
    // there is none or the backend cannot tell.
    virtual double backgroundMusicPosition() const = 0;
    // Moves the music that plays or is held paused to seconds into its file,
    // keeping it playing or paused. A place that is not in the file (negative,
    // not a number, past its end) or no music changes nothing.
    virtual void setBackgroundMusicPosition(double seconds) = 0;

protected:
    // A volume brought into 0 to 1; a value that is not a number is silence.
    static float clampedVolume(float volume);
};

} // namespace mw
