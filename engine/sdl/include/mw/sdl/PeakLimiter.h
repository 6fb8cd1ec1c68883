#pragma once

#include <cstddef>

namespace mw::sdl {

// Keeps a stream of float samples inside a ceiling below full scale, so that
// effects landing on the music never clip: a peak above the ceiling lowers
// the gain at once, just enough, for every channel of that frame alike, and
// the gain comes back up with a time constant of kReleaseSeconds. A stream
// that stays under the ceiling passes unchanged. Not thread-safe: the mixer
// runs it on its audio thread only.
class PeakLimiter {
public:
    static constexpr float kCeiling = 0.966f; // -0.3 dBFS
    static constexpr float kReleaseSeconds = 0.25f;

    explicit PeakLimiter(int sampleRate);

    // Limits `frames` frames of `channels` interleaved samples in place.
    void process(float* samples, std::size_t frames, int channels);

    // The gain of the last frame processed (1 when nothing was limited).
    float gain() const;

private:
    float _release;
    float _envelope = 0;
};

} // namespace mw::sdl
