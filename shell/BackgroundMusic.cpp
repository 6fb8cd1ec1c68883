/*
 * Compares the wanted path with the engine's current one, so asking again resumes the music and
 * ignores fromSeconds, while another track replaces it.
 */
#include "shell/BackgroundMusic.h"

#include "shell/GlobalConfig.h"

#include "mw/services/AudioEngine.h"

void BackgroundMusic::play(mw::AudioEngine& audio, const char* track, double fromSeconds)
{
    const std::string path = GlobalConfig::getAudioFilePath(track);
    if (audio.backgroundMusicPath() == path) {
        audio.resumeBackgroundMusic();
        return;
    }
    audio.playBackgroundMusic(path, true);
    if (fromSeconds > 0) {
        audio.setBackgroundMusicPosition(fromSeconds);
    }
}
