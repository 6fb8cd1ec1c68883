/*
 * Keeps the state of an audio engine without making a sound: playing an effect only adds its path
 * to a bounded list for a caller to take, and the music calls only update the current track's
 * path, place and paused flag.
 */
#include "mw/services/SilentAudioEngine.h"

#include <utility>

namespace mw {

unsigned int SilentAudioEngine::playEffect(const std::string& path, bool /*loop*/, float /*pitch*/, float /*pan*/,
                                           float /*gain*/)
{
    // The oldest path goes before the new one is added, so the list never grows past
    // kRememberedEffects.
    if (_playedEffects.size() == kRememberedEffects) {
        _playedEffects.erase(_playedEffects.begin());
    }
    _playedEffects.push_back(path);
    return ++_lastEffectId;
}

void SilentAudioEngine::playBackgroundMusic(const std::string& path, bool /*loop*/)
{
    _backgroundMusicPath = path;
    _backgroundMusicPaused = false;
    _backgroundMusicPosition = 0;
    ++_backgroundMusicStarts;
}

void SilentAudioEngine::setBackgroundMusicPosition(double seconds)
{
    // NaN fails this comparison too, so it leaves the place as it was, like a negative number.
    if (!_backgroundMusicPath.empty() && seconds >= 0) {
        _backgroundMusicPosition = seconds;
    }
}

void SilentAudioEngine::stopBackgroundMusic()
{
    _backgroundMusicPath.clear();
    _backgroundMusicPaused = false;
    _backgroundMusicPosition = 0;
}

std::vector<std::string> SilentAudioEngine::takePlayedEffects()
{
    // The exchange leaves an empty list behind, so a path is handed out once.
    return std::exchange(_playedEffects, {});
}

} // namespace mw
