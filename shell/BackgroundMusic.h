#pragma once

namespace mw {
class AudioEngine;
}

// The game's three music tracks and how a scene asks for one: a calm track
// under the title and its menus, a livelier one under play and a tense one
// while the danger countdown runs. Each is a sound
// file named through GlobalConfig::getAudioFilePath and loops without end.
// Asking for the track that already plays (or is held paused) keeps it
// going from where it is, playing; any other track starts in its place, from
// its beginning or from the place asked for (where it was when another track
// took over). The music setting is the music volume, as the
// scenes set it; nothing here reads it.
class BackgroundMusic {
public:
    static constexpr const char* kMenuTrack = "MenuMusic";
    static constexpr const char* kPlayTrack = "PlayMusic";
    static constexpr const char* kDangerTrack = "DangerMusic";

    static void play(mw::AudioEngine& audio, const char* track, double fromSeconds = 0);
};
