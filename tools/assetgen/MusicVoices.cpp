/*
 * Turns one note of a score into samples and adds them to the shared loop. The note's voice picks
 * one of three paths: a crossfade of two wavetables for the tone voices, two-operator FM for Keys
 * and Bell, and swept sines with filtered noise for the drums. All three find their first frame
 * from the beat, then work sample by sample and pass value, pan and reverb share to the loop.
 * Tones and FM notes share one envelope and last for their held time plus a release, while a
 * drum's length comes from its kit.
 */
#include "tools/assetgen/MusicVoices.h"

#include "tools/assetgen/Paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace assetgen {
namespace {

// Even the fortieth partial gets about 51 entries a cycle (2048 / 40), enough for straight lines
// between them.
constexpr std::size_t kTableSize = 2048;
constexpr int kMostPartials = 40;

// Equal temperament around pitch 69 at 440 Hz: twelve steps up, 81, gives 880 and twelve down, 57,
// gives 220.
double hzOf(int pitch)
{
    return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

const std::array<float, kTableSize>& sineTable()
{
    static const std::array<float, kTableSize> table = [] {
        std::array<float, kTableSize> values{};
        for (std::size_t i = 0; i < kTableSize; ++i) {
            values[i] = static_cast<float>(std::sin(2 * M_PI * static_cast<double>(i) / kTableSize));
        }
        return values;
    }();
    return table;
}

// A table's value at a phase in cycles, linearly between its entries.
double lookUp(const std::array<float, kTableSize>& table, double phase)
{
    // Taking off the floor also brings negative phases into the cycle, which playFm needs when its
    // modulator swings below zero: -0.25 becomes 0.75, entry 1536.
    const double at = (phase - std::floor(phase)) * kTableSize;
    const auto index = static_cast<std::size_t>(at);
    const double share = at - static_cast<double>(index);
    return table[index] * (1 - share) + table[(index + 1) % kTableSize] * share;
}

double sine(double phase)
{
    return lookUp(sineTable(), phase);
}

// One cycle of a wave with its partials up to `highest`, scaled so that the
// saw (or reed) of one partial and of forty peak alike.
std::array<float, kTableSize> waveTable(bool reed, int highest)
{
    std::array<float, kTableSize> table{};
    const std::array<float, kTableSize>& sines = sineTable();
    for (int k = 1; k <= highest; ++k) {
        const double weight = (reed && k % 2 == 0 ? 0.3 : 1.0) / k;
        for (std::size_t i = 0; i < kTableSize; ++i) {
            // Stepping through the sine k entries at a time gives exactly k cycles in the table,
            // so no interpolation is needed here.
            table[i] += static_cast<float>(weight * sines[(static_cast<std::size_t>(k) * i) % kTableSize]);
        }
    }
    return table;
}

// The envelope of a note held for `held` seconds, at `t` seconds.
double envelope(double t, double held, double attack, double decay, double release)
{
    // The attack must be above zero, or the first sample would divide zero by zero.
    double level = std::min(1.0, t / attack);
    if (decay > 0) {
        level *= std::exp(-t / decay);
    }
    // The release scales whatever level the note has reached, in a straight line: held 0.5 s with
    // a release of 0.25 s, it is at half by 0.625 s.
    if (t > held) {
        level *= std::max(0.0, 1 - (t - held) / release);
    }
    return level;
}

// A state-variable filter over noise: its low, band and high outputs. The
// cut-off is kept below a sixth of the sample rate, where it is stable.
struct NoiseFilter {
    double f;
    double low = 0;
    double band = 0;
    double high = 0;

    // At the cap of a sixth of the rate the sine is 0.5, so f stays at 1 or below. At 44,100 the
    // cap is 7350 Hz, just above the 7000 that playDrum asks for.
    NoiseFilter(double hz, int sampleRate) : f(2 * std::sin(M_PI * std::min(hz, sampleRate / 6.0) / sampleRate)) {}

    void step(double input, double damping)
    {
        // The order matters: high is taken from the last step's low and band, then band from the
        // new high, and low from the new band. Less damping makes the filter ring more at its
        // cut-off.
        high = input - low - damping * band;
        band += f * high;
        low += f * band;
    }
};

} // namespace

std::size_t MusicVoices::startFrame(const MusicNote& note) const
{
    // Rounds rather than truncates, so a beat such as 1/3 that falls a hair short of a whole frame
    // does not start one early. The beat must not be negative, as the unsigned cast would make it
    // a huge frame.
    return static_cast<std::size_t>(std::lround(note.beat * _samplesPerBeat));
}

MusicVoices::ToneShape MusicVoices::shapeOf(Voice voice)
{
    switch (voice) {
    case Voice::Pad:
        // Equal start and end keep the pad's colour still, yet the brightness time must not be
        // zero because playTone divides by it.
        return {false, 0.3, 0.3, 1, 0.5, 0, 1.0, 0, 0.004, 0.9, 0.55};
    case Voice::Pluck:
        return {false, 1.0, 0.05, 0.12, 0.002, 0.45, 0.08, 0, 0, 0, 0.3};
    case Voice::Lead:
        return {true, 0.8, 0.6, 0.6, 0.02, 0, 0.12, 0.005, 0, 0, 0.3};
    case Voice::Bass:
        return {false, 0.5, 0.12, 0.12, 0.004, 0, 0.05, 0, 0, 0, 0};
    default: // Voice::Stab
        return {false, 0.9, 0.3, 0.1, 0.004, 0.16, 0.06, 0, 0.005, 0.6, 0.25};
    }
}

void MusicVoices::play(const MusicNote& note, unsigned seed)
{
    switch (note.voice) {
    case Voice::Keys:
    case Voice::Bell:
        playFm(note);
        return;
    case Voice::Kick:
    case Voice::Snare:
    case Voice::Clap:
    case Voice::Hat:
    case Voice::OpenHat:
    case Voice::Shaker:
    case Voice::Tom:
        playDrum(note, seed);
        return;
    // A new drum without a case above would land here and be played as a tone with the Stab shape.
    default:
        playTone(note, shapeOf(note.voice));
    }
}

void MusicVoices::playTone(const MusicNote& note, const ToneShape& shape)
{
    const double rate = _loop.sampleRate();
    const double hz = hzOf(note.pitch);
    // Keeps the partials under 0.45 of the rate: at 44,100, a pitch of 1760 Hz without detune gets
    // 11. Dividing by the full detune leaves a margin, as the sharper copy is raised by half of
    // it.
    const int highest = std::clamp(static_cast<int>(0.45 * rate / (hz * (1 + shape.detune))), 1, kMostPartials);
    const std::array<float, kTableSize> bright = waveTable(shape.reed, highest);
    // Both tables hold the lowest partials at the same weight and phase, so fading between them
    // changes only the partials above the second.
    const std::array<float, kTableSize> dull = waveTable(shape.reed, std::min(highest, 2));
    const double held = note.beats * _samplesPerBeat / rate;
    const std::size_t start = startFrame(note);
    const auto length = static_cast<std::size_t>((held + shape.release) * rate);
    const int copies = shape.detune > 0 ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
        // The copies sit evenly around the true pitch: a detune of 0.004 gives 0.998 and 1.002. A
        // single copy has no detune and plays at exactly 1.
        const double tune = copy == 0 ? 1 - shape.detune / 2 : 1 + shape.detune / 2;
        const double pan = copies == 1 ? note.pan : note.pan + (copy == 0 ? -shape.spread : shape.spread) / 2;
        // Starts the second copy partway through its cycle, so the two do not set off in step.
        double phase = copy * 0.37;
        for (std::size_t i = 0; i < length; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double bend = 1 + (t > 0.2 ? shape.vibrato * sine(5.2 * t) : 0);
            // The phase is summed step by step because the vibrato changes the frequency;
            // multiplying the bent frequency by t would make the swing grow as the note goes on.
            phase += hz * tune * bend / rate;
            const double brightness =
                shape.brightEnd + (shape.brightStart - shape.brightEnd) * std::exp(-t / shape.brightTime);
            const double value = lookUp(dull, phase) * (1 - brightness) + lookUp(bright, phase) * brightness;
            const double level = envelope(t, held, shape.attack, shape.decay, shape.release) * note.level / copies;
            _loop.add(start + i, value * level, pan, shape.send);
        }
    }
}

void MusicVoices::playFm(const MusicNote& note)
{
    const bool bell = note.voice == Voice::Bell;
    const double rate = _loop.sampleRate();
    const double hz = hzOf(note.pitch);
    // A ratio of 1 puts the sidebands on whole multiples of the pitch; 3.5 puts some between them,
    // such as 2.5 and 4.5 times, which sounds metallic.
    const double ratio = bell ? 3.5 : 1.0;
    const double decay = bell ? 1.3 : 1.1;
    const double release = bell ? 0.5 : 0.25;
    const double held = note.beats * _samplesPerBeat / rate;
    const std::size_t start = startFrame(note);
    const auto length = static_cast<std::size_t>((held + release) * rate);
    double carrier = 0;
    double modulator = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The modulation (so the brightness) falls away faster than the tone.
        const double index = bell ? 0.4 + 2.6 * std::exp(-t / 0.5) : 0.4 + 2.6 * std::exp(-t / 0.35);
        carrier += hz / rate;
        modulator += hz * ratio / rate;
        // The index is in radians and the table reads cycles, hence the division: the opening
        // index of 3 swings the phase by up to 0.48 of a cycle.
        const double value = sine(carrier + index * sine(modulator) / (2 * M_PI));
        const double level = envelope(t, held, 0.003, decay, release) * note.level;
        _loop.add(start + i, value * level, note.pan, bell ? 0.45 : 0.35);
    }
}

// The note's held time plays no part here.
void MusicVoices::playDrum(const MusicNote& note, unsigned seed)
{
    const int rate = _loop.sampleRate();
    ArtRandom random(seed);
    const std::size_t start = startFrame(note);
    struct Kit {
        double length;
        double decay;
        double send;
    };
    // These are the closed hat's values, which the default case leaves as they are.
    Kit kit{0.1, 0.03, 0.1};
    switch (note.voice) {
    case Voice::Kick:
        kit = {0.35, 0.13, 0.04};
        break;
    case Voice::Snare:
        kit = {0.25, 0.07, 0.2};
        break;
    case Voice::Clap:
        kit = {0.3, 0.08, 0.3};
        break;
    case Voice::OpenHat:
        kit = {0.4, 0.16, 0.15};
        break;
    case Voice::Shaker:
        kit = {0.12, 0.035, 0.1};
        break;
    case Voice::Tom:
        kit = {0.4, 0.16, 0.2};
        break;
    default: // Voice::Hat
        break;
    }
    NoiseFilter body(note.voice == Voice::Clap ? 1300 : 1900, rate);
    NoiseFilter air(7000, rate);
    double phase = 0;
    const auto length = static_cast<std::size_t>(kit.length * rate);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double noise = random.range(-1, 1);
        body.step(noise, 0.7);
        air.step(noise, 0.9);
        // Ramps the last 10 ms to zero, since the decay alone has not finished: a kick is still at
        // about 7% after 0.35 s and would click if cut there.
        const double fade = std::min(1.0, (kit.length - t) / 0.01);
        double value = 0;
        switch (note.voice) {
        case Voice::Kick:
            // The pitch drops from 138 Hz towards 48, passing about 81 after 35 ms.
            phase += (48 + 90 * std::exp(-t / 0.035)) / rate;
            value = sine(phase) * std::exp(-t / kit.decay) + 0.25 * noise * std::exp(-t / 0.002);
            break;
        case Voice::Tom:
            phase += hzOf(note.pitch) * (1 + 0.5 * std::exp(-t / 0.04)) / rate;
            value = sine(phase) * std::exp(-t / kit.decay) + 0.1 * body.band * std::exp(-t / 0.02);
            break;
        case Voice::Snare:
            phase += 185.0 / rate;
            value = (0.8 * body.band + 0.45 * air.high + 0.5 * sine(phase) * std::exp(-t / 0.04)) *
                    std::exp(-t / kit.decay);
            break;
        case Voice::Clap: {
            // Three quick claps, then the ring of the room.
            const double burst = t < 0.03 ? std::exp(-std::fmod(t, 0.01) / 0.003) : std::exp(-(t - 0.03) / kit.decay);
            value = 1.4 * body.band * burst;
            break;
        }
        case Voice::Shaker:
            value = 0.9 * air.high * std::min(1.0, t / 0.012) * std::exp(-t / kit.decay);
            break;
        default: // the hats
            // Open and closed hats differ only in their kit's length, decay and reverb share.
            value = 0.8 * air.high * std::exp(-t / kit.decay);
            break;
        }
        _loop.add(start + i, value * fade * note.level, note.pan, kit.send);
    }
}

} // namespace assetgen
