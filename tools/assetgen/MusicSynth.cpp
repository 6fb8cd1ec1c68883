/*
 * Composes three looping tracks as lists of notes and renders the one asked for to interleaved
 * stereo samples. calm(), lively() and tense() each walk their bars, adding harmony, bass and
 * drums from the section's chords, then append the tunes in one go. Times are in beats from the
 * start of the track, so notes may be added in any order of time. render() alone turns beats into
 * samples: it plays the notes into a loop, then applies reverb and level. A bar has four beats and
 * a section eight bars throughout, and the bar count must match the sections.
 */
#include "tools/assetgen/MusicSynth.h"

#include "tools/assetgen/StereoLoop.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>

namespace assetgen {
namespace {

constexpr float kPeak = 0.5f;
constexpr double kReverb = 0.22;

// A bar's harmony: the bass root and three chord tones, as MIDI pitches.
struct Chord {
    int root;
    // Listed from low to high and less than an octave apart; the patterns below pick tones by
    // index and rely on that for their rise and fall.
    std::array<int, 3> tones;
};

// A section of eight bars: its chords, its tune, and whether a bell doubles
// the tune an octave up.
struct Section {
    // Points to eight chords that the section doesn't own; they are read by the bar's number
    // within the section.
    const Chord* chords;
    // Has to add up to 32 beats. Nothing checks it: a shorter tune leaves silence at the end, and
    // a longer one runs into the next section.
    std::string_view tune;
    bool doubled;
};

// Adds a tune written as notes apart by spaces from `beat` on: "P" is the
// MIDI pitch P held a beat, "P/D" held D beats, "-/D" a rest of D beats;
// a "|" between bars is skipped. Each note sounds 92 % of its length.
void addTune(std::vector<MusicNote>& notes, double beat, std::string_view tune, Voice voice, double level, double pan,
             int transpose = 0)
{
    std::size_t at = 0;
    while (at < tune.size()) {
        // The last token has no space after it, so the search's "not found" is cut to the length
        // of the tune; `at` then passes the end and the loop stops. Two spaces in a row give an
        // empty token, skipped below.
        const std::size_t end = std::min(tune.find(' ', at), tune.size());
        const std::string token(tune.substr(at, end - at));
        at = end + 1;
        if (token.empty() || token == "|") {
            continue;
        }
        const std::size_t slash = token.find('/');
        // For "79/1.5", strtod reads 1.5 from behind the slash, while atoi below stops at the
        // slash and yields 79. The note sounds for 1.38 beats, but the next starts the full 1.5
        // later.
        const double beats = slash == std::string::npos ? 1.0 : std::strtod(token.c_str() + slash + 1, nullptr);
        if (token[0] != '-') {
            notes.push_back({beat, beats * 0.92, std::atoi(token.c_str()) + transpose, voice, level, pan});
        }
        beat += beats;
    }
}

// Adds a bar of rhythm on a grid of `step` beats: 'X' a strong hit, 'x' a
// plain one, 'o' a ghost, '.' none.
void addRhythm(std::vector<MusicNote>& notes, double barBeat, std::string_view steps, double step, Voice voice,
               double level, double pan, int pitch = 0)
{
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const char hit = steps[i];
        // Any other character counts as a rest. On a grid of 0.25, "x.........x....." hits at
        // beats 0 and 2.5 of the bar.
        const double strength = hit == 'X' ? 1.3 : hit == 'x' ? 1.0 : hit == 'o' ? 0.45 : 0.0;
        if (strength > 0) {
            notes.push_back({barBeat + static_cast<double>(i) * step, step, pitch, voice, level * strength, pan});
        }
    }
}

// The sections' tunes, each after the other, with the bell's doubling.
void addTunes(std::vector<MusicNote>& notes, std::span<const Section> sections, Voice voice, double level)
{
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // Eight bars of four beats, whatever the length of the tunes before, so a miscounted tune
        // can't shift the later sections.
        const double beat = 32.0 * static_cast<double>(i);
        addTune(notes, beat, sections[i].tune, voice, level, 0.05);
        if (sections[i].doubled) {
            // Twelve semitones up, at 0.4 of the tune's level and panned to the other side of the
            // centre.
            addTune(notes, beat, sections[i].tune, Voice::Bell, level * 0.4, -0.25, 12);
        }
    }
}

} // namespace

std::vector<float> MusicSynth::make(std::string_view name) const
{
    if (name == "PlayMusic") {
        return render(lively());
    }
    if (name == "DangerMusic") {
        return render(tense());
    }
    // Any name but the two above gets the calm track, with no error for an unknown one.
    return render(calm());
}

// At 90 beats a minute, 24 bars last 64 seconds. The third section repeats the first one's chords
// and differs in the tune's last bar and the added bell.
MusicSynth::Track MusicSynth::calm()
{
    Track track{90, 24, {}};
    // D A/C# Bm G D A G A, then Bm G D A Bm G Em A.
    static constexpr Chord a[8] = {{38, {62, 66, 69}}, {37, {61, 64, 69}}, {35, {59, 62, 66}}, {31, {59, 62, 67}},
                                   {38, {62, 66, 69}}, {33, {61, 64, 69}}, {31, {59, 62, 67}}, {33, {61, 64, 69}}};
    static constexpr Chord b[8] = {{35, {59, 62, 66}}, {31, {59, 62, 67}}, {38, {62, 66, 69}}, {33, {61, 64, 69}},
                                   {35, {59, 62, 66}}, {31, {59, 62, 67}}, {40, {59, 64, 67}}, {33, {61, 64, 69}}};
    const Section sections[3] = {
        {a,
         "74/1.5 76/0.5 78 81 | 79/1.5 78/0.5 76/2 | 74 76 78 74 | 71/3 -/1 | "
         "74/1.5 76/0.5 78 81 | 83/1.5 81/0.5 79 76 | 78 79 81 79 | 76/3 -/1",
         false},
        {b,
         "78/2 74 78 | 79/2 83/2 | 81/1.5 78/0.5 74/2 | 76 78 76 73 | "
         "74 78 83 81 | 79 78 79 83 | 81/2 79 76 | 76/2 73 69",
         false},
        // The tune again, under a bell, with a lead-in back to the start.
        {a,
         "74/1.5 76/0.5 78 81 | 79/1.5 78/0.5 76/2 | 74 76 78 74 | 71/3 -/1 | "
         "74/1.5 76/0.5 78 81 | 83/1.5 81/0.5 79 76 | 78 79 81 79 | 76/2 -/1 69/0.5 73/0.5",
         true},
    };
    const int arpeggio[8] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (int bar = 0; bar < track.bars; ++bar) {
        // Whole division picks the section and the remainder its bar: bar 19 is the fourth bar of
        // the third section. More bars than eight for each section would read past the array.
        const Chord& chord = sections[bar / 8].chords[bar % 8];
        const double at = bar * 4.0;
        for (int tone : chord.tones) {
            track.notes.push_back({at, 4, tone, Voice::Pad, 0.07, 0});
        }
        track.notes.push_back({at, 2, chord.root, Voice::Bass, 0.255, 0});
        // The bass climbs within the bar, from the root to 7 and then 12 semitones above it,
        // getting quieter: 38, 45, 50 over the first chord.
        track.notes.push_back({at + 2, 1.5, chord.root + 7, Voice::Bass, 0.195, 0});
        track.notes.push_back({at + 3.5, 0.5, chord.root + 12, Voice::Bass, 0.15, 0});
        for (int step = 0; step < 8; ++step) {
            const int index = arpeggio[step];
            // Index 3 stands for the lowest tone two octaves up, which tops the other three raised
            // by one. The first chord gives 74, 78, 81, 86, 81, 78, 74, 78.
            const int pitch = index < 3 ? chord.tones[static_cast<std::size_t>(index)] + 12 : chord.tones[0] + 24;
            track.notes.push_back(
                {at + step * 0.5, 0.5, pitch, Voice::Keys, step % 2 == 0 ? 0.1 : 0.075, step % 2 == 0 ? -0.35 : 0.35});
        }
        addRhythm(track.notes, at, "o.x.o.x.o.x.o.x.", 0.25, Voice::Shaker, 0.195, 0.4);
        addRhythm(track.notes, at, "x.........x.....", 0.25, Voice::Kick, 0.24, 0);
        addRhythm(track.notes, at, "....x.......x..o", 0.25, Voice::Snare, 0.08, -0.1);
    }
    addTunes(track.notes, sections, Voice::Lead, 0.2);
    return track;
}

// At 120 beats a minute, 32 bars last 64 seconds. Two sections alternate, and the bell joins the
// tune when the first comes back.
MusicSynth::Track MusicSynth::lively()
{
    Track track{120, 32, {}};
    // G D Em C G D C D, then Em C G D Em C Am D.
    static constexpr Chord a[8] = {{43, {59, 62, 67}}, {38, {57, 62, 66}}, {40, {59, 64, 67}}, {36, {60, 64, 67}},
                                   {43, {59, 62, 67}}, {38, {57, 62, 66}}, {36, {60, 64, 67}}, {38, {57, 62, 66}}};
    static constexpr Chord b[8] = {{40, {59, 64, 67}}, {36, {60, 64, 67}}, {43, {59, 62, 67}}, {38, {57, 62, 66}},
                                   {40, {59, 64, 67}}, {36, {60, 64, 67}}, {45, {57, 60, 64}}, {38, {57, 62, 66}}};
    constexpr std::string_view tuneA = "74 79 83 81 | 78/1.5 76/0.5 74 69 | 79 76 71 76 | 72 76 79/1.5 78/0.5 | "
                                       "79/0.5 81/0.5 83 86 83 | 81 78 74 78 | 76 79 84 83/0.5 81/0.5 | 81/2 78 74";
    constexpr std::string_view tuneB = "79 78/0.5 76/0.5 71 76 | 79/1.5 81/0.5 79 76 | 74/0.5 76/0.5 79 83 81 | "
                                       "78/2 76 74 | 76/0.5 79/0.5 83 81/0.5 79/0.5 76 | 79 84 83 79 | 81 76 72 76 | "
                                       "78/1.5 76/0.5 74/2";
    const Section sections[4] = {{a, tuneA, false}, {b, tuneB, false}, {a, tuneA, true}, {b, tuneB, false}};
    for (int bar = 0; bar < track.bars; ++bar) {
        // True in the second and fourth sections, where claps double the snare and ghost hats fill
        // in between the plain ones.
        const bool chorus = (bar / 8) % 2 == 1;
        const Chord& chord = sections[bar / 8].chords[bar % 8];
        const double at = bar * 4.0;
        for (int beat = 0; beat < 4; ++beat) {
            const double on = at + beat;
            track.notes.push_back({on, 0.45, chord.root, Voice::Bass, 0.24, 0});
            track.notes.push_back({on + 0.5, 0.4, chord.root + 12, Voice::Bass, 0.15, 0});
            for (int tone : chord.tones) {
                // The stabs fall on the half beats, together with the bass's upper octave, against
                // the root on the beat.
                track.notes.push_back({on + 0.5, 0.3, tone, Voice::Stab, 0.05, 0});
            }
            // The four beats take tones 0, 1, 2 and 0 an octave up. The answer half a beat later
            // lies 5 or 3 semitones higher in turn, so the first bar begins 71, 76, 74, 77.
            const int sparkle = chord.tones[static_cast<std::size_t>(beat % 3)] + 12;
            track.notes.push_back({on, 0.5, sparkle, Voice::Bell, 0.045, -0.45});
            track.notes.push_back({on + 0.5, 0.5, sparkle + (beat % 2 == 0 ? 5 : 3), Voice::Bell, 0.035, 0.45});
        }
        addRhythm(track.notes, at, "x.......x.x.....", 0.25, Voice::Kick, 0.32, 0);
        addRhythm(track.notes, at, "....x.......x...", 0.25, Voice::Snare, 0.2, -0.05);
        addRhythm(track.notes, at, "x.x.x.x.x.x.x...", 0.25, Voice::Hat, 0.156, 0.3);
        // Sounds at beat 3.5, in the gap the closed hat's pattern leaves at its end.
        addRhythm(track.notes, at, "..............x.", 0.25, Voice::OpenHat, 0.07, 0.3);
        if (chorus) {
            addRhythm(track.notes, at, "....x.......x...", 0.25, Voice::Clap, 0.12, -0.15);
            addRhythm(track.notes, at, "...o...o...o...o", 0.25, Voice::Hat, 0.078, -0.3);
        }
    }
    addTunes(track.notes, sections, Voice::Pluck, 0.24);
    return track;
}

// At 140 beats a minute, 40 bars last about 68.6 seconds. The middle section is a bridge with
// slower notes in the tune; the last one repeats the second but for its final bar, which has four
// notes in place of one and a rest.
MusicSynth::Track MusicSynth::tense()
{
    Track track{140, 40, {}};
    static constexpr Chord am{45, {57, 60, 64}};
    static constexpr Chord f{41, {57, 60, 65}};
    static constexpr Chord g{43, {59, 62, 67}};
    static constexpr Chord e{40, {56, 59, 64}};
    static constexpr Chord dm{38, {57, 62, 65}};
    static constexpr Chord em{40, {59, 64, 67}};
    static constexpr Chord a[8] = {am, f, g, e, am, f, dm, e};
    static constexpr Chord b[8] = {dm, am, e, am, f, g, e, e};
    static constexpr Chord c[8] = {f, g, em, am, dm, e, f, e};
    constexpr std::string_view tuneA = "76/1.5 77/0.5 76 72 | 74/1.5 72/0.5 69/2 | 71 74 79 77 | 76/2 80 76 | "
                                       "81/1.5 80/0.5 81 76 | 77 76 74 72 | 74 77 81 77 | 76 71 68 64";
    constexpr std::string_view tuneB = "77/2 74 77 | 76/2 72/2 | 71 74 76 80 | 81/3 -/1 | "
                                       "84/1.5 83/0.5 81 77 | 79/1.5 77/0.5 74/2 | 76 80 83 80 | 76/2 -/2";
    constexpr std::string_view tuneC = "81/2 77/2 | 79/2 74/2 | 76/2 79/2 | 76/4 | 77/2 74/2 | 76/2 80/2 | "
                                       "81/2 84/2 | 83/4";
    // The last bars climb back into the start.
    constexpr std::string_view tuneEnd = "77/2 74 77 | 76/2 72/2 | 71 74 76 80 | 81/3 -/1 | "
                                         "84/1.5 83/0.5 81 77 | 79/1.5 77/0.5 74/2 | 76 80 83 80 | 83 80 76 80";
    const Section sections[5] = {
        {a, tuneA, false}, {b, tuneB, false}, {c, tuneC, false}, {a, tuneA, true}, {b, tuneEnd, false}};
    const int pulse[4] = {0, 2, 1, 2};
    for (int bar = 0; bar < track.bars; ++bar) {
        const Chord& chord = sections[bar / 8].chords[bar % 8];
        const double at = bar * 4.0;
        const bool bridge = bar / 8 == 2;
        const bool fill = bar % 8 == 7;
        for (int step = 0; step < 8; ++step) {
            // The last half beat jumps up an octave and leads into the next bar's root.
            const int pitch = step == 7 ? chord.root + 12 : chord.root;
            track.notes.push_back({at + step * 0.5, 0.4, pitch, Voice::Bass, 0.225, 0});
        }
        for (int step = 0; step < 16; ++step) {
            // The third of every four steps stays in the chord's own octave while the others go up
            // one, which makes the figure leap: 69, 76, 60, 76 over the first chord.
            const int tone = chord.tones[static_cast<std::size_t>(pulse[step % 4])] + (step % 4 == 2 ? 0 : 12);
            track.notes.push_back({at + step * 0.25, 0.25, tone, Voice::Pluck, step % 4 == 0 ? 0.07 : 0.05,
                                   step % 2 == 0 ? -0.35 : 0.35});
        }
        for (std::size_t i = 0; i < 16; ++i) {
            // Hits on steps 0, 3, 6, 8, 11 and 14, uneven groups of 3, 3 and 2 played twice
            // against the steady kick. The pattern must keep 16 characters, as the loop indexes it
            // directly.
            if (std::string_view("x..x..x.x..x..x.")[i] == 'x') {
                for (int tone : chord.tones) {
                    track.notes.push_back({at + static_cast<double>(i) * 0.25, 0.2, tone, Voice::Stab, 0.045, 0});
                }
            }
        }
        if (bridge) {
            for (int tone : chord.tones) {
                track.notes.push_back({at, 4, tone - 12, Voice::Pad, 0.06, 0});
            }
        }
        addRhythm(track.notes, at, "x...x...x...x...", 0.25, Voice::Kick, 0.32, 0);
        // In a section's last bar the snare plays only on beat 1, counted from 0, and leaves the
        // second half to the toms.
        addRhythm(track.notes, at, fill ? "....x..........." : "....x.......x...", 0.25, Voice::Snare, 0.2, -0.05);
        addRhythm(track.notes, at, "xoxoxoxoxoxoxoxo", 0.25, Voice::Hat, 0.13, 0.3);
        if (bar % 8 == 0) {
            addRhythm(track.notes, at, "X", 0.25, Voice::OpenHat, 0.08, -0.3);
        }
        if (fill) {
            const int toms[8] = {55, 55, 52, 52, 48, 48, 45, 45};
            for (int step = 0; step < 8; ++step) {
                // Eight quarter-beat hits from beat 2 to the bar's end, falling from pitch 55 to
                // 45 while the pan moves from -0.4 to 0.3.
                track.notes.push_back({at + 2 + step * 0.25, 0.25, toms[step], Voice::Tom, 0.22, -0.4 + 0.1 * step});
            }
        }
    }
    addTunes(track.notes, sections, Voice::Lead, 0.19);
    return track;
}

std::vector<float> MusicSynth::render(const Track& track)
{
    const double samplesPerBeat = kSampleRate * 60.0 / track.beatsPerMinute;
    // The length is rounded once for the whole track, so fractions of a sample don't add up from
    // bar to bar.
    StereoLoop loop(static_cast<std::size_t>(std::lround(samplesPerBeat * 4 * track.bars)), kSampleRate);
    MusicVoices voices(loop, track.beatsPerMinute);
    unsigned seed = 1;
    for (const MusicNote& note : track.notes) {
        // Each note gets its own seed by its place in the list, so a track renders alike every
        // time, but inserting a note or changing the order gives the notes after it other seeds.
        voices.play(note, seed++);
    }
    loop.mixReverb(kReverb);
    // Comes after the reverb, which changes the peak; the other way round the result could miss
    // kPeak.
    loop.normalise(kPeak);
    // The file starts a little before the first bar, where the level holds
    // steady, so that where it loops the level and the wave go on alike.
    return loop.interleaved(loop.steadiestFrame(static_cast<std::size_t>(2 * samplesPerBeat)));
}

} // namespace assetgen
