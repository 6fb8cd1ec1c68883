#pragma once

// Synthesises the fourteen sound effects from tones with pitch sweeps and
// envelopes and from filtered noise: a click for "Button", a pop for "Break",
// a soft knock for "BubbleTouch", a boom for "Bomb", a chime for "Spread", a
// roar for "FireBall", a crackle for "ThunderBubble", a twang for
// "ArrowBubble", a whoosh for "Shoot", a rising sparkle for "ReceiveSpecial",
// a chirp for "BirdSound", the "ready" and "go" beeps in time with the start
// banners for "ReadyGo1" (at 1.5 s and 2.5 s), a fanfare for "WinSound" and a
// sinking "wah-wah" for "LoseSound", and a two-note alarm blip for
// "DangerTick", played once a second while the danger countdown runs. Every sound is normalised to a peak of
// 0.8 (about -2 dBFS) and fades in and out over a few milliseconds, so none
// clicks or clips.

#include "tools/assetgen/WavFile.h"

#include <string_view>
#include <vector>

namespace assetgen {

class SoundSynth {
public:
    // The sound for a name of the catalogue; an unknown name gives a short click.
    WavFile make(std::string_view name) const;

private:
    enum class Wave { Sine, Triangle, Brass };

    struct Tone {
        double start;
        double duration;
        double fromHz;
        double toHz;
        double amplitude;
        double attack;
        double decay; // time constant of the exponential fall after the attack
        Wave wave = Wave::Sine;
        double vibrato = 0; // depth as a share of the pitch, at 6 Hz
    };

    struct Noise {
        double start;
        double duration;
        double fromHz; // centre of the band-pass, swept to `toHz`
        double toHz;
        double amplitude;
        double attack;
        double decay;
        double crackle = 0; // 0..1: random gating for crackling sounds
    };

    static void add(std::vector<float>& buffer, const Tone& tone);
    static void add(std::vector<float>& buffer, const Noise& noise, unsigned seed);
    static std::vector<float> silence(double seconds);
    static WavFile finish(std::vector<float> buffer);
};

} // namespace assetgen
