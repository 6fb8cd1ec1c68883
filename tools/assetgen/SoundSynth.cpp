/*
 * Builds each sound effect by mixing layers into one buffer of float samples. The name picks a
 * recipe, which takes a silent buffer of fixed length, adds swept tones and band-passed noise at
 * their start times, and hands the buffer to a last step that levels it, fades its ends and wraps
 * it as a WavFile. Layers only add to the buffer, so their order does not matter by design, and
 * their amplitudes count only relative to one another, because the levelling comes after all of
 * them.
 */
#include "tools/assetgen/SoundSynth.h"

#include "tools/assetgen/Paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// A double, so that i / kRate below keeps its fraction and gives a time in seconds.
constexpr double kRate = WavFile::kSampleRate;

// Rises linearly from 0 to 1 during the attack, then falls by a factor of e every `decay` seconds:
// with a decay of 0.035, the level 0.035 s after the attack is about 0.37. An attack of 0 skips
// the division and starts at full level.
double envelope(double t, double attack, double decay)
{
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

} // namespace

std::vector<float> SoundSynth::silence(double seconds)
{
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

// Samples that would land past the end of the buffer are dropped, so a recipe's silence() must be
// at least as long as its latest start plus duration. `start` must not be negative, since it
// becomes an unsigned index.
void SoundSynth::add(std::vector<float>& buffer, const Tone& tone)
{
    const std::size_t first = static_cast<std::size_t>(tone.start * kRate);
    const std::size_t count = static_cast<std::size_t>(tone.duration * kRate);
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < buffer.size(); ++i) {
        const double t = i / kRate;
        const double progress = t / tone.duration;
        // The sweep is geometric, equal pitch ratios in equal times: 950 to 240 Hz passes about
        // 477 Hz halfway, not 595. Both frequencies must be above zero.
        double hz = tone.fromHz * std::pow(tone.toHz / tone.fromHz, progress);
        hz *= 1 + tone.vibrato * std::sin(2 * M_PI * 6 * t);
        // Summing the phase sample by sample keeps the wave continuous while hz changes;
        // multiplying the current hz by t would bend the pitch wrongly.
        phase += 2 * M_PI * hz / kRate;
        double value = 0;
        switch (tone.wave) {
        case Wave::Sine:
            value = std::sin(phase);
            break;
        case Wave::Triangle:
            // asin(sin) folds the phase into a straight-edged wave between -pi/2 and pi/2, and
            // 2/pi scales that to -1..1.
            value = 2 / M_PI * std::asin(std::sin(phase));
            break;
        case Wave::Brass:
            // Six harmonics, each weaker in proportion to its number. The sum can slightly exceed
            // 1, which finish() levels out.
            for (int h = 1; h <= 6; ++h) {
                value += std::sin(phase * h) / (h * 1.3);
            }
            value *= 0.6;
            break;
        }
        // A short release at the very end avoids a click.
        const double release = std::min(1.0, (tone.duration - t) / 0.006);
        buffer[first + i] +=
            static_cast<float>(value * tone.amplitude * envelope(t, tone.attack, tone.decay) * release);
    }
}

// Filters white noise around a moving centre frequency. The filter state starts at zero for each
// layer, and each call in make() passes a different seed.
void SoundSynth::add(std::vector<float>& buffer, const Noise& noise, unsigned seed)
{
    ArtRandom random(seed);
    const std::size_t first = static_cast<std::size_t>(noise.start * kRate);
    const std::size_t count = static_cast<std::size_t>(noise.duration * kRate);
    // A state-variable band-pass filter.
    double low = 0;
    double band = 0;
    double gate = 1;
    for (std::size_t i = 0; i < count && first + i < buffer.size(); ++i) {
        const double t = i / kRate;
        const double progress = t / noise.duration;
        const double hz = noise.fromHz * std::pow(noise.toHz / noise.fromHz, progress);
        // The filter coefficient. Capping the centre at a sixth of the sample rate keeps f at or
        // below 2 * sin(pi / 6) = 1, so that a high sweep cannot make the feedback run away.
        const double f = 2 * std::sin(M_PI * std::min(hz, kRate / 6) / kRate);
        const double input = random.range(-1, 1);
        const double high = input - low - 0.7 * band;
        // `low` must be updated after `band`, as it integrates the new value. The 0.7 above is the
        // damping: less of it would make the noise ring more.
        band += f * high;
        low += f * band;
        if (noise.crackle > 0 && i % 441 == 0) {
            // Crackle is the chance that a stretch of 441 samples is loud; otherwise it drops to
            // 0.08. At 0.55 a little over half the stretches sound. The draws come from the same
            // generator as the noise, so turning crackle on also changes the noise that follows.
            gate = random.uniform() < noise.crackle ? random.range(0.6, 1.4) : 0.08;
        }
        const double release = std::min(1.0, (noise.duration - t) / 0.006);
        buffer[first + i] +=
            static_cast<float>(band * gate * noise.amplitude * envelope(t, noise.attack, noise.decay) * release);
    }
}

WavFile SoundSynth::finish(std::vector<float> buffer)
{
    float peak = 0;
    for (float sample : buffer) {
        peak = std::max(peak, std::fabs(sample));
    }
    // An all-zero buffer is left alone, as there is no peak to divide by. Otherwise a peak of 2.0,
    // say, gives a gain of 0.4.
    if (peak > 0) {
        for (float& sample : buffer) {
            sample *= 0.8f / peak;
        }
    }
    // The fade comes after levelling and only lowers samples. In a buffer shorter than 130 samples
    // both fades cover the same samples, and an empty one skips the loop.
    const std::size_t fade = std::min<std::size_t>(buffer.size(), 130);
    for (std::size_t i = 0; i < fade; ++i) {
        const float gain = static_cast<float>(i) / fade;
        buffer[i] *= gain;
        buffer[buffer.size() - 1 - i] *= gain;
    }
    return WavFile(std::move(buffer));
}

WavFile SoundSynth::make(std::string_view name) const
{
    std::vector<float> b;
    if (name == "Break") {
        b = silence(0.16);
        add(b, Tone{0, 0.14, 950, 240, 1.0, 0.002, 0.035});
        add(b, Noise{0, 0.05, 3200, 1800, 0.9, 0.001, 0.012}, 1);
    } else if (name == "BubbleTouch") {
        b = silence(0.12);
        add(b, Tone{0, 0.11, 420, 300, 1.0, 0.002, 0.03, Wave::Triangle});
        add(b, Noise{0, 0.03, 900, 600, 0.5, 0.001, 0.01}, 2);
    } else if (name == "Bomb") {
        b = silence(1.0);
        add(b, Noise{0, 0.95, 1400, 160, 1.0, 0.005, 0.28}, 3);
        add(b, Tone{0, 0.7, 95, 34, 0.9, 0.004, 0.22});
        add(b, Noise{0.02, 0.5, 3000, 800, 0.35, 0.002, 0.1, 0.5}, 4);
    } else if (name == "Spread") {
        b = silence(0.8);
        const double notes[] = {784, 988, 1175, 1568};
        for (int i = 0; i < 4; ++i) {
            add(b, Tone{i * 0.07, 0.5, notes[i], notes[i], 0.6, 0.004, 0.16});
            // A quieter partial just above the octave that dies away faster than its note, giving
            // the chime a bright start.
            add(b, Tone{i * 0.07, 0.35, notes[i] * 2.01, notes[i] * 2.01, 0.18, 0.004, 0.08});
        }
        add(b, Noise{0, 0.6, 7000, 9000, 0.12, 0.05, 0.2}, 5);
    } else if (name == "FireBall") {
        b = silence(0.55);
        add(b, Noise{0, 0.55, 300, 1300, 1.0, 0.04, 0.2}, 6);
        add(b, Noise{0, 0.5, 2500, 2500, 0.4, 0.01, 0.2, 0.35}, 7);
    } else if (name == "ThunderBubble") {
        b = silence(0.8);
        add(b, Noise{0, 0.8, 1800, 350, 1.0, 0.003, 0.25, 0.55}, 8);
        add(b, Tone{0, 0.6, 130, 55, 0.35, 0.002, 0.2, Wave::Brass});
    } else if (name == "ArrowBubble") {
        b = silence(0.3);
        add(b, Tone{0, 0.28, 330, 290, 0.8, 0.002, 0.09, Wave::Triangle});
        add(b, Noise{0, 0.16, 3200, 1400, 0.6, 0.01, 0.05}, 9);
    } else if (name == "Shoot") {
        b = silence(0.28);
        add(b, Noise{0, 0.28, 500, 2600, 1.0, 0.07, 0.08}, 10);
        add(b, Tone{0, 0.2, 280, 620, 0.15, 0.03, 0.08});
    } else if (name == "ReceiveSpecial") {
        b = silence(0.8);
        const double notes[] = {523, 659, 784, 1047, 1319};
        for (int i = 0; i < 5; ++i) {
            add(b, Tone{i * 0.06, 0.45, notes[i], notes[i], 0.5, 0.003, 0.15, Wave::Triangle});
        }
        add(b, Noise{0.2, 0.5, 8000, 10000, 0.15, 0.05, 0.15, 0.6}, 11);
    } else if (name == "BirdSound") {
        b = silence(0.45);
        for (int i = 0; i < 3; ++i) {
            const double base = i == 2 ? 2200 : 2600;
            add(b, Tone{i * 0.13, 0.09, base, base * 1.6, 0.8, 0.005, 0.04, Wave::Sine, 0.03});
        }
    } else if (name == "ReadyGo1") {
        // In time with the banners: "ready" reaches the middle at 1.5 s, "go" at 2.5 s.
        b = silence(3.2);
        add(b, Noise{1.0, 0.5, 400, 1800, 0.25, 0.3, 0.3}, 12);
        add(b, Tone{1.5, 0.3, 660, 660, 0.7, 0.005, 0.12, Wave::Triangle});
        add(b, Noise{2.0, 0.5, 400, 1800, 0.25, 0.3, 0.3}, 13);
        add(b, Tone{2.5, 0.6, 880, 880, 0.6, 0.005, 0.25, Wave::Triangle});
        add(b, Tone{2.5, 0.6, 1320, 1320, 0.4, 0.005, 0.25, Wave::Triangle});
    } else if (name == "WinSound") {
        b = silence(1.5);
        const double notes[] = {523, 659, 784};
        for (int i = 0; i < 3; ++i) {
            add(b, Tone{i * 0.13, 0.16, notes[i], notes[i], 0.6, 0.015, 0.2, Wave::Brass});
        }
        // The held chord enters at 0.39 s, three steps of 0.13 s, just where a fourth note would
        // fall.
        for (double hz : {1047.0, 784.0, 659.0}) {
            add(b, Tone{0.39, 1.0, hz, hz, 0.4, 0.02, 0.45, Wave::Brass, 0.006});
        }
    } else if (name == "LoseSound") {
        b = silence(2.0);
        const double notes[] = {392, 370, 349};
        for (int i = 0; i < 3; ++i) {
            add(b, Tone{i * 0.32, 0.3, notes[i], notes[i] * 0.98, 0.6, 0.02, 0.25, Wave::Brass});
        }
        add(b, Tone{0.96, 1.0, 330, 300, 0.6, 0.02, 0.5, Wave::Brass, 0.02});
    } else if (name == "DangerTick") {
        // A short high-low blip, clear over the game's other sounds and done
        // well before the next second.
        b = silence(0.3);
        add(b, Tone{0, 0.11, 1480, 1480, 0.7, 0.003, 0.06, Wave::Triangle});
        add(b, Tone{0.12, 0.16, 1110, 1100, 0.7, 0.003, 0.07, Wave::Triangle});
    } else {
        // "Button" and anything unnamed: a short bright click.
        b = silence(0.08);
        add(b, Tone{0, 0.07, 1100, 700, 1.0, 0.001, 0.018});
        add(b, Tone{0, 0.012, 2400, 2400, 0.3, 0.0005, 0.004});
    }
    return finish(std::move(b));
}

} // namespace assetgen
