// The limiter at the end of the mixer: what passes untouched, what is held
// under the ceiling, and how the gain comes back.

#include "mw/sdl/PeakLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using mw::sdl::PeakLimiter;

constexpr int kRate = 44100;

// A stereo sine of `seconds` at `amplitude`, the right channel at half the left.
std::vector<float> stereoSine(double seconds, float amplitude)
{
    std::vector<float> samples;
    for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
        const auto value = static_cast<float>(amplitude * std::sin(2 * M_PI * 440 * i / kRate));
        samples.push_back(value);
        samples.push_back(value / 2);
    }
    return samples;
}

void limit(PeakLimiter& limiter, std::vector<float>& samples)
{
    limiter.process(samples.data(), samples.size() / 2, 2);
}

TEST(PeakLimiterTest, AStreamUnderTheCeilingPassesUnchanged)
{
    PeakLimiter limiter(kRate);
    const std::vector<float> original = stereoSine(1, 0.95f);
    std::vector<float> samples = original;
    limit(limiter, samples);
    EXPECT_EQ(samples, original);
    EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST(PeakLimiterTest, ALoudStreamStaysUnderTheCeilingWithItsBalanceKept)
{
    for (float amplitude : {1.0f, 1.5f, 4.0f, 40.0f}) {
        PeakLimiter limiter(kRate);
        std::vector<float> samples = stereoSine(0.5, amplitude);
        limit(limiter, samples);
        float peak = 0;
        for (std::size_t i = 0; i < samples.size(); i += 2) {
            peak = std::max(peak, std::fabs(samples[i]));
            EXPECT_FLOAT_EQ(samples[i + 1], samples[i] / 2) << "the channels were limited apart at " << i;
        }
        EXPECT_LE(peak, PeakLimiter::kCeiling) << amplitude;
        // Held at the ceiling, not pushed far below it.
        EXPECT_GT(peak, 0.9f * PeakLimiter::kCeiling) << amplitude;
    }
}

TEST(PeakLimiterTest, TheGainComesBackAfterALoudBurst)
{
    PeakLimiter limiter(kRate);
    std::vector<float> burst = stereoSine(0.1, 3.0f);
    limit(limiter, burst);
    EXPECT_LT(limiter.gain(), 0.4f);
    std::vector<float> quiet = stereoSine(2 * PeakLimiter::kReleaseSeconds, 0.3f);
    limit(limiter, quiet);
    EXPECT_GT(limiter.gain(), 0.5f) << "still held down two release times later";
    quiet = stereoSine(2, 0.3f);
    limit(limiter, quiet);
    EXPECT_EQ(limiter.gain(), 1.0f);
}

} // namespace
