#pragma once

// The instruments of the game's music, each a small synthesiser that adds
// one note to a StereoLoop: a wide pad of two detuned saws, an electric
// piano and a bell (two-operator FM), a pluck whose highs die away, a
// reedy lead with vibrato, a round bass, string stabs, and a kit (kick,
// snare, clap, closed and open hats, shaker, tom) from swept tones and
// filtered noise. Tones are drawn from band-limited wavetables (no partial
// at or above 0.45 of the sample rate), so nothing folds back. Noise comes
// from a seed of the note, so the same score always sounds the same.

#include "tools/assetgen/StereoLoop.h"

namespace assetgen {

enum class Voice { Pad, Keys, Bell, Pluck, Lead, Bass, Stab, Kick, Snare, Clap, Hat, OpenHat, Shaker, Tom };

// A note of a score: when it starts and how long it is held, in beats; its
// pitch as a MIDI number (60 is middle C; a tom's is its tuning, the other
// drums ignore it); its loudness and its place from left (-1) to right (1).
struct MusicNote {
    double beat;
    double beats;
    int pitch;
    Voice voice;
    double level;
    double pan;
};

class MusicVoices {
public:
    MusicVoices(StereoLoop& loop, double beatsPerMinute)
        : _loop(loop),
          _samplesPerBeat(loop.sampleRate() * 60.0 / beatsPerMinute)
    {
    }

    void play(const MusicNote& note, unsigned seed);

private:
    // How a tone voice sounds: its wave (saw: every harmonic at 1/k;
    // reed: the odd ones strong, the even ones soft), how bright it starts
    // and ends (0 keeps two partials, 1 all of them) and how fast it
    // changes, its envelope (an attack, an exponential fall or, with decay 0,
    // a sustain, and a release after the note), its vibrato depth as a share
    // of the pitch, the detune of a second copy (0 for none, which then
    // plays `spread` apart in the stereo field) and its share to the reverb.
    struct ToneShape {
        bool reed;
        double brightStart;
        double brightEnd;
        double brightTime;
        double attack;
        double decay;
        double release;
        double vibrato;
        double detune;
        double spread;
        double send;
    };

    static ToneShape shapeOf(Voice voice);
    void playTone(const MusicNote& note, const ToneShape& shape);
    void playFm(const MusicNote& note);
    void playDrum(const MusicNote& note, unsigned seed);
    std::size_t startFrame(const MusicNote& note) const;

    StereoLoop& _loop;
    double _samplesPerBeat;
};

} // namespace assetgen
