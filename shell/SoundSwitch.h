#pragma once

// The one sound switch of the game's audio button and the M key: when music
// and effects are both off it turns both on, otherwise both off; the settings
// are flushed and the audio engine's volumes follow.
class SoundSwitch {
public:
    // Switches and gives the new state (true: sound on).
    static bool toggle();
};
