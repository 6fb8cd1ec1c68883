/*
 * Builds a stereo loop in three buffers of equal length: left, right and a mono reverb send.
 * Sounds go in first through add, which writes the dry signal to the two channels and a share to
 * the send. mixReverb then turns the send into wet signal on top of the dry, so it has to follow
 * the last add, and normalise has to follow both because it measures the finished mix.
 * steadiestFrame looks for a good place to cut the circle, and interleaved reads the loop out from
 * such a frame without moving the stored data.
 */
#include "tools/assetgen/StereoLoop.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {
namespace {

// One channel of a small Schroeder reverb: four damped feedback combs in
// parallel, then two all-passes. The delays are those of the usual
// 44.1 kHz tunings, scaled to the loop's rate.
class ReverbChannel {
public:
    // The spread is added in 44.1 kHz samples before scaling: at 22,050 Hz with spread 23 the
    // first comb holds (1116 + 23) * 0.5, cut to 569 samples.
    ReverbChannel(int sampleRate, int spread)
    {
        const double scale = sampleRate / 44100.0;
        constexpr std::array<int, 4> combs = {1116, 1188, 1277, 1356};
        constexpr std::array<int, 2> allPasses = {556, 441};
        for (std::size_t i = 0; i < combs.size(); ++i) {
            _combs[i].assign(static_cast<std::size_t>((combs[i] + spread) * scale), 0.0f);
        }
        for (std::size_t i = 0; i < allPasses.size(); ++i) {
            _allPasses[i].assign(static_cast<std::size_t>((allPasses[i] + spread) * scale), 0.0f);
        }
    }

    float step(float input)
    {
        float out = 0;
        for (std::size_t i = 0; i < _combs.size(); ++i) {
            std::vector<float>& line = _combs[i];
            std::size_t& at = _combAt[i];
            const float delayed = line[at];
            // A one-pole low-pass in the feedback path: three quarters of the new echo plus a
            // quarter of the previous value, so high tones fade faster than low ones. With the
            // feedback below 1, the echoes die away.
            _damped[i] = delayed * (1 - kDamping) + _damped[i] * kDamping;
            line[at] = input + _damped[i] * kFeedback;
            at = (at + 1) % line.size();
            out += delayed;
        }
        for (std::size_t i = 0; i < _allPasses.size(); ++i) {
            std::vector<float>& line = _allPasses[i];
            std::size_t& at = _allPassAt[i];
            const float delayed = line[at];
            line[at] = out + delayed * 0.5f;
            out = delayed - out;
            at = (at + 1) % line.size();
        }
        return out;
    }

private:
    static constexpr float kFeedback = 0.82f;
    static constexpr float kDamping = 0.25f;
    std::array<std::vector<float>, 4> _combs;
    std::array<std::size_t, 4> _combAt{};
    std::array<float, 4> _damped{};
    std::array<std::vector<float>, 2> _allPasses;
    std::array<std::size_t, 2> _allPassAt{};
};

} // namespace

StereoLoop::StereoLoop(std::size_t frames, int sampleRate)
    : _left(frames, 0.0f),
      _right(frames, 0.0f),
      _send(frames, 0.0f),
      _sampleRate(sampleRate)
{
}

// Pan 0 gives an angle of 45 degrees and about 0.707 on both sides; pan 1 gives 90 degrees, all
// right. The send is taken before panning, so the reverb hears every sound in the middle.
void StereoLoop::add(std::size_t frame, double value, double pan, double send)
{
    const std::size_t at = frame % _left.size();
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * M_PI / 4;
    _left[at] += static_cast<float>(value * std::cos(angle));
    _right[at] += static_cast<float>(value * std::sin(angle));
    _send[at] += static_cast<float>(value * send);
}

// The send is not cleared, so a second call would add the reverb again. The right channel's longer
// delays make the two outputs differ although both are fed the same mono signal.
void StereoLoop::mixReverb(double wet)
{
    ReverbChannel left(_sampleRate, 0);
    ReverbChannel right(_sampleRate, 23);
    // The first time round fills the reverb with the end of the loop; the
    // second is kept, so the tail of the last bars rings into the first.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < _send.size(); ++i) {
            const float l = left.step(_send[i]);
            const float r = right.step(_send[i]);
            if (round == 1) {
                _left[i] += static_cast<float>(wet * l);
                _right[i] += static_cast<float>(wet * r);
            }
        }
    }
}

void StereoLoop::normalise(float peak)
{
    float loudest = 0;
    for (const std::vector<float>* channel : {&_left, &_right}) {
        for (float sample : *channel) {
            loudest = std::max(loudest, std::fabs(sample));
        }
    }
    // A silent loop stays as it is, which avoids dividing by zero.
    if (loudest <= 0) {
        return;
    }
    // One factor for both channels keeps the stereo balance.
    for (std::vector<float>* channel : {&_left, &_right}) {
        for (float& sample : *channel) {
            sample *= peak / loudest;
        }
    }
}

std::size_t StereoLoop::steadiestFrame(std::size_t searched) const
{
    // Running sums of the power, twice round, so any window is a difference.
    const std::size_t size = _left.size();
    std::vector<double> sums(2 * size + 1, 0.0);
    for (std::size_t i = 0; i < 2 * size; ++i) {
        const double l = _left[i % size];
        const double r = _right[i % size];
        sums[i + 1] = sums[i] + l * l + r * r;
    }
    const auto steps = static_cast<std::size_t>(0.001 * _sampleRate);
    std::size_t best = 0;
    double bestGap = HUGE_VAL;
    for (std::size_t back = 0; back < std::min(searched, size); back += steps) {
        const std::size_t at = size - back; // as a frame of the second time round
        double gap = 0;
        for (double seconds : kSeamWindows) {
            // Half the loop at most, so that a window after the last candidate still ends within
            // the doubled sums.
            const auto window = std::min(static_cast<std::size_t>(seconds * _sampleRate), size / 2);
            // The tiny offset keeps the logarithm finite in silence; two silent windows compare as
            // 0 dB apart.
            const double before = sums[at] - sums[at - window] + 1e-12;
            const double after = sums[at + window] - sums[at] + 1e-12;
            gap = std::max(gap, std::fabs(10 * std::log10(after / before)));
        }
        // Strictly less, so among equals the candidate nearest the loop's end wins, starting with
        // frame 0.
        if (gap < bestGap) {
            bestGap = gap;
            best = at % size;
        }
    }
    return best;
}

std::vector<float> StereoLoop::interleaved(std::size_t first) const
{
    const std::size_t size = _left.size();
    std::vector<float> samples(2 * size);
    for (std::size_t i = 0; i < size; ++i) {
        samples[2 * i] = _left[(first + i) % size];
        samples[2 * i + 1] = _right[(first + i) % size];
    }
    return samples;
}

} // namespace assetgen
