#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

// Where a sound of the game is stored: "Audio/" + name + ".ogg" for the music
// tracks and the long effects (a second or so and more), kept as Ogg Vorbis
// because they are most of the sound's bytes; "Audio/" + name + ".wav" for
// the short effects, kept as PCM so their clicks start exactly and sharp.
// Header-only: the asset tool writes the files by the same rule.
namespace SoundFiles {

inline constexpr std::string_view kOggVorbisSounds[] = {
    "MenuMusic",     "PlayMusic",      "DangerMusic", "Bomb",     "Spread",
    "ThunderBubble", "ReceiveSpecial", "ReadyGo1",    "WinSound", "LoseSound",
};

inline bool isOggVorbis(std::string_view name)
{
    return std::find(std::begin(kOggVorbisSounds), std::end(kOggVorbisSounds), name) != std::end(kOggVorbisSounds);
}

inline std::string path(std::string_view name)
{
    return "Audio/" + std::string(name) + (isOggVorbis(name) ? ".ogg" : ".wav");
}

} // namespace SoundFiles
