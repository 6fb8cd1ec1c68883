#pragma once

// Composes and synthesises the game's two music loops at 16,000 samples a
// second, mono (the music stays soft in the highs, and the game streams it
// from the file): "MenuMusic", a calm one for the title and its menus (96 beats
// a minute, C major, a soft pad, a music-box arpeggio, a round bass and a
// flute tune over C Am F G C Am Dm G), and "PlayMusic", a livelier one for
// play (120 beats a minute, G major, a bouncing bass, off-beat chords, a
// light kit and a plucked tune over G D Em C G D C D). Each is eight bars
// long, and every note is added around a circle of exactly that length, so
// what rings on past the end sounds again at the start and the loop has no
// seam; both tempos give whole samples a beat. Both are mixed soft (a peak
// of 0.45 of full scale), so they sit under the sound effects and please at a
// low volume.

#include <array>
#include <string_view>
#include <vector>

namespace assetgen {

class MusicSynth {
public:
    static constexpr int kSampleRate = 16000;

    // The loop for a name of the catalogue's music; an unknown name gives the calm one.
    std::vector<float> make(std::string_view name) const;

private:
    enum class Voice { Pad, MusicBox, Flute, Bass, Pluck, Chord, Kick, Snare, Hat };

    // A note: when it starts and how long it is held, in beats; its pitch as
    // a MIDI number (60 is middle C; unused by the drums); its loudness.
    struct Note {
        double beat;
        double beats;
        int pitch;
        Voice voice;
        double level;
    };

    // How a voice sounds: partials (the amplitudes of the 1st to 4th
    // harmonic, the higher ones dying away faster), an attack, then either a
    // sustain until the note is let go (decay 0) or an exponential fall, and
    // a release after the note's end.
    struct Shape {
        std::array<double, 4> partials;
        double attack;
        double decay;
        double release;
        double vibrato; // depth as a share of the pitch, at 4.5 Hz, after 0.25 s
        double detune;  // a second copy this share higher, for a chorus
    };

    struct Track {
        int beatsPerMinute;
        int beats;
        std::vector<Note> notes;
    };

    static Shape shapeOf(Voice voice);
    static Track calm();
    static Track lively();
    static std::vector<float> render(const Track& track);
    static void addNote(std::vector<float>& loop, const Note& note, double samplesPerBeat, unsigned seed);
};

} // namespace assetgen
