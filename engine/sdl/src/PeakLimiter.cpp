#include "mw/sdl/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace mw::sdl {

PeakLimiter::PeakLimiter(int sampleRate)
    : _release(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1)))))
{
}

void PeakLimiter::process(float* samples, std::size_t frames, int channels)
{
    const auto width = static_cast<std::size_t>(std::max(channels, 1));
    for (std::size_t frame = 0; frame < frames; ++frame) {
        float* first = samples + frame * width;
        float peak = 0;
        for (std::size_t channel = 0; channel < width; ++channel) {
            peak = std::max(peak, std::fabs(first[channel]));
        }
        // An envelope at least as high as this frame's peak: so the gain
        // below always brings the frame under the ceiling.
        _envelope = std::max(peak, _envelope * _release);
        if (_envelope > kCeiling) {
            const float gain = kCeiling / _envelope;
            for (std::size_t channel = 0; channel < width; ++channel) {
                // The clamp only takes off what the division rounded up.
                first[channel] = std::clamp(first[channel] * gain, -kCeiling, kCeiling);
            }
        }
    }
}

float PeakLimiter::gain() const
{
    return _envelope > kCeiling ? kCeiling / _envelope : 1.0f;
}

} // namespace mw::sdl
