/*
 * Builds a music loop in two stages: calm() or lively() writes a list of notes in beats, and
 * render() turns that list into samples. render() sizes the buffer from the track's tempo and
 * length, has addNote() mix the notes into it, and scales the sum to a fixed peak, so note levels
 * matter only relative to one another. Drums come from a swept sine or filtered noise, the other
 * voices from up to four sine partials shaped by shapeOf().
 */
#include "tools/assetgen/MusicSynth.h"

#include "tools/assetgen/Paint.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {
namespace {

constexpr double kRate = MusicSynth::kSampleRate;
constexpr float kPeak = 0.45f;

// Equal temperament around A at 440 Hz: pitch 69 gives 440, and 12 semitones more double it, so 81
// gives 880.
double hzOf(int pitch)
{
    return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

// The chords of a bar: the bass root and three chord tones, as MIDI pitches.
struct Chord {
    int root;
    std::array<int, 3> tones;
};

// A note of a tune: its start and length in beats and its pitch.
struct TuneNote {
    double beat;
    double beats;
    int pitch;
};

} // namespace

// Values follow the field order of Shape, with attack, decay and release in seconds. The attack
// must not be zero, because addNote() divides by it.
MusicSynth::Shape MusicSynth::shapeOf(Voice voice)
{
    switch (voice) {
    case Voice::Pad:
        return {{1, 0.12, 0, 0}, 0.45, 0, 0.9, 0, 0.004};
    case Voice::MusicBox:
        return {{1, 0, 0.18, 0}, 0.004, 0.55, 0.2, 0, 0};
    case Voice::Flute:
        return {{1, 0.22, 0.06, 0}, 0.06, 0, 0.18, 0.004, 0};
    case Voice::Bass:
        return {{1, 0.3, 0.08, 0}, 0.012, 0.8, 0.06, 0, 0};
    case Voice::Pluck:
        return {{1, 0.45, 0.22, 0.1}, 0.004, 0.32, 0.06, 0, 0};
    // Serves Voice::Chord; the drums leave addNote() before a shape is looked up.
    default:
        return {{1, 0.35, 0.15, 0.05}, 0.005, 0.14, 0.05, 0, 0};
    }
}

std::vector<float> MusicSynth::make(std::string_view name) const
{
    return render(name == "PlayMusic" ? lively() : calm());
}

MusicSynth::Track MusicSynth::calm()
{
    Track track{96, 32, {}};
    // C Am F G C Am Dm G, a bar each.
    const Chord bars[8] = {{36, {48, 52, 55}}, {33, {45, 48, 52}}, {29, {41, 45, 48}}, {31, {43, 47, 50}},
                           {36, {48, 52, 55}}, {33, {45, 48, 52}}, {38, {50, 53, 57}}, {31, {43, 47, 50}}};
    // Steps 0 to 2 pick a chord tone an octave up, and 3 stands for the first tone two octaves up.
    // Over {48, 52, 55} the bar runs 60, 64, 67, 72, 67, 64, 60, 64.
    const int arpeggio[8] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& chord = bars[bar];
        const double at = bar * 4.0;
        for (int tone : chord.tones) {
            track.notes.push_back({at, 4, tone, Voice::Pad, 0.09});
        }
        track.notes.push_back({at, 2, chord.root, Voice::Bass, 0.34});
        track.notes.push_back({at + 2, 2, chord.root + 7, Voice::Bass, 0.24});
        for (int step = 0; step < 8; ++step) {
            const int index = arpeggio[step];
            const int pitch = index < 3 ? chord.tones[index] + 12 : chord.tones[0] + 24;
            track.notes.push_back({at + step * 0.5, 0.5, pitch, Voice::MusicBox, step % 2 == 0 ? 0.15 : 0.11});
        }
    }
    // The tune, in beats from the start: it comes home to E over C at the loop.
    const TuneNote tune[] = {
        {0, 2, 76},  {2, 1, 79},  {3, 1, 76},               // C
        {4, 2, 72},  {6, 1, 76},  {7, 1, 74},               // Am
        {8, 1, 72},  {9, 1, 69},  {10, 2, 72},              // F
        {12, 3, 74},                                        // G
        {16, 1, 76}, {17, 1, 79}, {18, 2, 84},              // C
        {20, 1, 83}, {21, 1, 81}, {22, 2, 76},              // Am
        {24, 1, 77}, {25, 1, 76}, {26, 1, 74}, {27, 1, 69}, // Dm
        {28, 2, 71}, {30, 2, 74},                           // G
    };
    for (const TuneNote& note : tune) {
        // At 95% of its written length a note starts its release just before the next one: one
        // beat is held for 0.59 of its 0.625 seconds, and the flute's 0.18 second release bridges
        // the gap.
        track.notes.push_back({note.beat, note.beats * 0.95, note.pitch, Voice::Flute, 0.3});
    }
    return track;
}

MusicSynth::Track MusicSynth::lively()
{
    Track track{120, 32, {}};
    // G D Em C G D C D, a bar each.
    const Chord bars[8] = {{43, {55, 59, 62}}, {38, {57, 62, 66}}, {40, {59, 64, 67}}, {36, {55, 60, 64}},
                           {43, {55, 59, 62}}, {38, {57, 62, 66}}, {36, {55, 60, 64}}, {38, {57, 62, 66}}};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& chord = bars[bar];
        const double at = bar * 4.0;
        for (int beat = 0; beat < 4; ++beat) {
            const double on = at + beat;
            track.notes.push_back({on, 0.45, chord.root, Voice::Bass, 0.32});
            track.notes.push_back({on + 0.5, 0.4, chord.root + 12, Voice::Bass, 0.22});
            for (int tone : chord.tones) {
                track.notes.push_back({on + 0.5, 0.3, tone, Voice::Chord, 0.06});
            }
            // The kick falls on the first and third beats, the snare on the second and fourth.
            track.notes.push_back(
                {on, 0.2, 0, beat % 2 == 0 ? Voice::Kick : Voice::Snare, beat % 2 == 0 ? 0.32 : 0.14});
            track.notes.push_back({on, 0.1, 0, Voice::Hat, 0.035});
            track.notes.push_back({on + 0.5, 0.1, 0, Voice::Hat, 0.05});
        }
    }
    const TuneNote tune[] = {
        {0, 1, 74},    {1, 1, 79},      {2, 1, 83},    {3, 1, 81},                       // G
        {4, 1.5, 78},  {5.5, 0.5, 76},  {6, 1, 74},    {7, 1, 69},                       // D
        {8, 1, 79},    {9, 1, 76},      {10, 1, 71},   {11, 1, 76},                      // Em
        {12, 1, 72},   {13, 1, 76},     {14, 1.5, 79}, {15.5, 0.5, 78},                  // C
        {16, 0.5, 79}, {16.5, 0.5, 81}, {17, 1, 83},   {18, 1, 86},     {19, 1, 83},     // G
        {20, 1, 81},   {21, 1, 78},     {22, 1, 74},   {23, 1, 78},                      // D
        {24, 1, 76},   {25, 1, 79},     {26, 1, 84},   {27, 0.5, 83},   {27.5, 0.5, 81}, // C
        {28, 2, 81},   {30, 1, 78},     {31, 1, 74},                                     // D
    };
    for (const TuneNote& note : tune) {
        track.notes.push_back({note.beat, note.beats * 0.9, note.pitch, Voice::Pluck, 0.26});
    }
    return track;
}

std::vector<float> MusicSynth::render(const Track& track)
{
    // At 96 beats a minute a beat is 10,000 samples and 32 beats make 320,000; at 120 it is 8,000
    // and 256,000.
    const double samplesPerBeat = kRate * 60.0 / track.beatsPerMinute;
    std::vector<float> loop(static_cast<std::size_t>(std::lround(samplesPerBeat * track.beats)), 0.0f);
    // Advancing the seed with the notes gives successive snares and hats different noise, yet the
    // same track renders the same way on every run.
    unsigned seed = 1;
    for (const Note& note : track.notes) {
        addNote(loop, note, samplesPerBeat, seed++);
    }
    float peak = 0;
    for (float sample : loop) {
        peak = std::max(peak, std::fabs(sample));
    }
    // A silent buffer is left alone, as it would divide by zero. Otherwise the loudest sample ends
    // at 0.45: a raw peak of 1.8 gives a factor of 0.25.
    if (peak > 0) {
        for (float& sample : loop) {
            sample *= kPeak / peak;
        }
    }
    return loop;
}

void MusicSynth::addNote(std::vector<float>& loop, const Note& note, double samplesPerBeat, unsigned seed)
{
    const std::size_t size = loop.size();
    const auto start = static_cast<std::size_t>(std::lround(note.beat * samplesPerBeat));
    const double held = note.beats * samplesPerBeat / kRate;
    // Adds to what is there, so overlapping notes sum, and wraps past the end: in a loop of
    // 320,000 samples, sample 12,000 of a note starting at 310,000 lands at index 2,000. The loop
    // must not be empty, since its size is the divisor.
    auto put = [&](std::size_t i, double value) { loop[(start + i) % size] += static_cast<float>(value * note.level); };

    if (note.voice == Voice::Kick || note.voice == Voice::Snare || note.voice == Voice::Hat) {
        ArtRandom random(seed);
        const bool kick = note.voice == Voice::Kick;
        const double length = kick ? 0.28 : note.voice == Voice::Snare ? 0.2 : 0.06;
        const double decay = kick ? 0.11 : note.voice == Voice::Snare ? 0.07 : 0.018;
        double phase = 0;
        double low = 0;
        double band = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(length * kRate); ++i) {
            const double t = i / kRate;
            // The 2 ms rise avoids a click at the start, and the last 10 ms run down to zero
            // because the exponential alone would still be above it at the cut.
            const double envelope =
                std::min(1.0, t / 0.002) * std::exp(-t / decay) * std::min(1.0, (length - t) / 0.01);
            double value = 0;
            if (kick) {
                // The pitch sweeps from 115 Hz down towards 45 Hz. Summing the phase step by step
                // keeps the wave continuous while the frequency changes.
                phase += 2 * M_PI * (45 + 70 * std::exp(-t / 0.03)) / kRate;
                value = std::sin(phase);
            } else {
                // A state-variable filter (stable below a sixth of the rate): the snare's band around
                // 1.8 kHz, the hat's highs.
                const double f =
                    2 * std::sin(M_PI * std::min(note.voice == Voice::Snare ? 1800.0 : 5000.0, kRate / 6) / kRate);
                const double input = random.range(-1, 1);
                // low and band still hold the previous sample's values here, so this line must
                // come before both updates. The 0.8 is the damping; a smaller factor would let the
                // filter ring longer.
                const double high = input - low - 0.8 * band;
                band += f * high;
                low += f * band;
                value = note.voice == Voice::Snare ? band + 0.3 * std::sin(2 * M_PI * 190 * t) : high * 0.5;
            }
            put(i, value * envelope);
        }
        return;
    }

    const Shape shape = shapeOf(note.voice);
    const double hz = hzOf(note.pitch);
    // The release comes on top of the held time: a pad held for four beats at 96 a minute sounds
    // for 2.5 + 0.9 = 3.4 seconds and overlaps the next bar.
    const double length = held + shape.release;
    std::array<double, 4> phases{};
    double detunedPhase = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(length * kRate); ++i) {
        const double t = i / kRate;
        double envelope = std::min(1.0, t / shape.attack);
        if (shape.decay > 0) {
            envelope *= std::exp(-t / shape.decay);
        }
        if (t > held) {
            envelope *= std::max(0.0, 1 - (t - held) / shape.release);
        }
        // Vibrato sets in abruptly at 0.25 seconds, but without a click: it changes only the size
        // of the phase steps, not the phase itself.
        const double bend = 1 + (t > 0.25 ? shape.vibrato * std::sin(2 * M_PI * 4.5 * t) : 0);
        double value = 0;
        for (std::size_t k = 0; k < phases.size(); ++k) {
            const double partialHz = hz * static_cast<double>(k + 1) * bend;
            // A partial at or above half the sample rate would fold back as a false lower tone, so
            // it is left out.
            if (shape.partials[k] == 0 || partialHz >= kRate / 2) {
                continue;
            }
            phases[k] += 2 * M_PI * partialHz / kRate;
            // Higher partials fade faster, as in a plucked or struck string.
            const double fade = shape.decay > 0 ? std::exp(-t * static_cast<double>(k) / (2 * shape.decay)) : 1.0;
            value += shape.partials[k] * fade * std::sin(phases[k]);
        }
        if (shape.detune > 0) {
            detunedPhase += 2 * M_PI * hz * (1 + shape.detune) * bend / kRate;
            // The copy drifts in and out of step with the fundamental, which gives a slow beat: a
            // detune of 0.004 at 220 Hz beats 0.88 times a second.
            value = 0.6 * value + 0.6 * std::sin(detunedPhase);
        }
        put(i, value * envelope);
    }
}

} // namespace assetgen
