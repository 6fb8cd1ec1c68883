#pragma once

// Measures of a sound given as float samples (interleaved when there are
// several channels), as the tests of the music and of the mix take them:
// levels in decibels over windows, how the level and the wave meet where a
// loop starts again, the share of the energy above a frequency, and the
// samples that reach full scale.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace testsupport {

// A sound of `channels` interleaved channels at `rate` samples a second.
struct Sound {
    std::vector<float> samples;
    int channels = 1;
    int rate = 0;

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(std::max(channels, 1)); }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0; }
    // The mean of the channels at `frame`, counted around the end.
    double mono(std::size_t frame) const
    {
        const std::size_t at = (frame % frames()) * static_cast<std::size_t>(channels);
        double sum = 0;
        for (int c = 0; c < channels; ++c) {
            sum += samples[at + static_cast<std::size_t>(c)];
        }
        return sum / channels;
    }
};

// The level in dB of full scale over `count` frames from `first` (around the end).
inline double levelDb(const Sound& sound, std::size_t first, std::size_t count)
{
    double power = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double value = sound.mono(first + i);
        power += value * value;
    }
    return 10 * std::log10(power / static_cast<double>(std::max<std::size_t>(count, 1)) + 1e-20);
}

// How much louder (in dB; negative: quieter) the `seconds` after `frame` are
// than the `seconds` before it.
inline double levelStepDb(const Sound& sound, std::size_t frame, double seconds)
{
    const auto window = static_cast<std::size_t>(seconds * sound.rate);
    return levelDb(sound, frame, window) - levelDb(sound, frame + sound.frames() - window, window);
}

// The largest jump from one frame to the next, and the mean jump, over the
// whole sound taken as a loop; and the jump from the last frame to the first.
struct Steps {
    double largest = 0;
    double mean = 0;
    double atLoop = 0;
};

inline Steps steps(const Sound& sound)
{
    Steps result;
    const std::size_t frames = sound.frames();
    for (std::size_t i = 1; i < frames; ++i) {
        const double jump = std::fabs(sound.mono(i) - sound.mono(i - 1));
        result.largest = std::max(result.largest, jump);
        result.mean += jump;
    }
    result.mean /= static_cast<double>(std::max<std::size_t>(frames, 2) - 1);
    result.atLoop = std::fabs(sound.mono(0) - sound.mono(frames - 1));
    return result;
}

// The share of the energy above `hz`: the sound through a fourth-order
// Butterworth high-pass (two second-order sections), against the sound.
inline double shareAbove(const Sound& sound, double hz)
{
    const double w = 2 * M_PI * hz / sound.rate;
    const double alpha = std::sin(w) / (2 * M_SQRT1_2);
    const double a0 = 1 + alpha;
    const double b0 = (1 + std::cos(w)) / 2 / a0;
    const double b1 = -(1 + std::cos(w)) / a0;
    const double a1 = -2 * std::cos(w) / a0;
    const double a2 = (1 - alpha) / a0;
    double x1[2] = {}, x2[2] = {}, y1[2] = {}, y2[2] = {};
    double high = 0;
    double all = 0;
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        double value = sound.mono(i);
        all += value * value;
        for (int s = 0; s < 2; ++s) {
            const double out = b0 * value + b1 * x1[s] + b0 * x2[s] - a1 * y1[s] - a2 * y2[s];
            x2[s] = x1[s];
            x1[s] = value;
            y2[s] = y1[s];
            y1[s] = out;
            value = out;
        }
        high += value * value;
    }
    return all > 0 ? high / all : 0;
}

// The samples at or beyond full scale (|x| >= 1), which a 16-bit output clips.
inline std::size_t clippedSamples(const std::vector<float>& samples)
{
    return static_cast<std::size_t>(
        std::count_if(samples.begin(), samples.end(), [](float x) { return !(std::fabs(x) < 1.0f); }));
}

inline float peakOf(const std::vector<float>& samples)
{
    float peak = 0;
    for (float x : samples) {
        peak = std::max(peak, std::fabs(x));
    }
    return peak;
}

} // namespace testsupport
