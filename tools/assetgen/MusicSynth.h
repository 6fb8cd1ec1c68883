#pragma once

// Composes and synthesises the game's three music loops, stereo at 44,100
// samples a second, each a minute or more and made of sections:
// - "MenuMusic", calm, for the title and its menus: 90 beats a minute in D
//   major, 24 bars (64 s) in three sections (A B A'), a wide pad, an
//   electric piano's arpeggios, a round bass, a brushed kit of shaker, soft
//   kick and rim, and a reed tune doubled by a bell the second time.
// - "PlayMusic", lively, for play: 120 beats a minute in G major, 32 bars
//   (64 s: A B A' B'), a bouncing bass, off-beat string stabs, a full kit
//   with claps in the B sections, a plucked tune, bell sparkles.
// - "DangerMusic", tense, while the danger countdown runs: 140 beats a
//   minute in A minor with the major dominant, 40 bars (68.6 s: A B C A'
//   B'), a driving bass, a sixteenth-note pulse, stabs in threes against the
//   beat, four-on-the-floor kick and running hats, a reed lead.
// Every note (and the reverb) is added around a circle of exactly the loop's
// length, so what rings on past the end sounds again at the start, and the
// last bars are as full as the first, so the loop point is heard neither in
// the wave nor in the level. All tempos give whole samples a beat. Each loop
// peaks at 0.5 of full scale, under the sound effects.

#include "tools/assetgen/MusicVoices.h"

#include <string_view>
#include <vector>

namespace assetgen {

class MusicSynth {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // The loop for a name of the catalogue's music, left and right
    // interleaved; an unknown name gives the calm one.
    std::vector<float> make(std::string_view name) const;

private:
    struct Track {
        int beatsPerMinute;
        int bars;
        std::vector<MusicNote> notes;
    };

    static Track calm();
    static Track lively();
    static Track tense();
    static std::vector<float> render(const Track& track);
};

} // namespace assetgen
