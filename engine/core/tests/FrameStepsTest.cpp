// Game steps paid out to the frames of displays of several rates.

#include "mw/FrameSteps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The game's step length, about 16.67 ms; frame times below are in seconds too.
constexpr double kStep = 1.0 / 60;

// The steps each frame gets when frames come at the given times.
std::vector<int> stepsAt(const std::vector<double>& frameTimes)
{
    // One object serves the whole run, since what a frame is owed depends on the frames before it.
    // The 2 caps the steps a single frame may take.
    mw::FrameSteps steps(kStep, 2);
    std::vector<int> taken;
    for (double t : frameTimes) {
        taken.push_back(steps.take(t));
    }
    return taken;
}

std::vector<double> everyPeriod(double period, int frames, double jitter = 0)
{
    std::vector<double> times;
    for (int i = 1; i <= frames; ++i) {
        // Odd frames come early and even ones late, so neighbouring gaps differ from the period by
        // twice the jitter: 3 ms at 60 Hz gives gaps of about 22.7 and 10.7 ms in turn.
        times.push_back(i * period + (i % 2 == 0 ? jitter : -jitter));
    }
    return times;
}

int total(const std::vector<int>& steps)
{
    int sum = 0;
    for (int n : steps) sum += n;
    return sum;
}

TEST(FrameStepsTest, DisplaysOfAnyRateRunTheGameAtSixtyStepsASecond)
{
    struct Case {
        const char* display;
        double hertz;
        double jitter;
    };
    const Case cases[] = {
        {"60 Hz", 60, 0},   {"59.94 Hz", 59.94, 0}, {"60.5 Hz", 60.5, 0}, {"60 Hz, jittering 3 ms", 60, 0.003},
        {"120 Hz", 120, 0}, {"144 Hz", 144, 0},     {"30 Hz", 30, 0},     {"75 Hz", 75, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        // Ten seconds of frames, hence 600 steps whatever the rate. The cast truncates, so 59.94
        // Hz gives 599 frames; the tolerance of 2 absorbs that and a step still owed at the end.
        const int frames = static_cast<int>(c.hertz * 10);
        const std::vector<int> steps = stepsAt(everyPeriod(1 / c.hertz, frames, c.jitter));
        EXPECT_NEAR(total(steps), 600, 2);
        for (int n : steps) {
            EXPECT_LE(n, 2);
        }
    }
}

TEST(FrameStepsTest, ADisplayAtTheGameRateGetsOneStepEveryFrameDespiteJitter)
{
    for (double jitter : {0.0, 0.001, 0.003, 0.004}) {
        SCOPED_TRACE(jitter);
        // At 4 ms the gaps swing between about 8.7 and 24.7 ms, yet no frame may get 0 or 2 steps.
        EXPECT_EQ(stepsAt(everyPeriod(kStep, 600, jitter)), std::vector<int>(600, 1));
    }
}

TEST(FrameStepsTest, ALongGapOwesAtMostTwoStepsAndTheRateGoesOnAfterIt)
{
    std::vector<double> times = everyPeriod(kStep, 60);
    for (int i = 1; i <= 60; ++i) {
        times.push_back(30 + i * kStep); // the tab came back after half a minute
    }
    const std::vector<int> steps = stepsAt(times);
    // Index 60 is the first frame after the gap. About 29 seconds have passed, some 1740 steps,
    // and the cap cuts that to 2.
    EXPECT_EQ(steps[60], 2);
    // The 59 frames left get 59 steps, so the debt beyond the cap is forgotten and not paid off
    // two at a time.
    EXPECT_EQ(total(std::vector<int>(steps.begin() + 61, steps.end())), 59);
}

TEST(FrameStepsTest, AFrameTimeBeforeTheLastOwesNothingAndIsNotCountedTwice)
{
    // The second time runs backwards and gets 0. The third is still measured from the first, one
    // step on, and not from the half step, which would count that half twice.
    const std::vector<int> steps = stepsAt({kStep, kStep / 2, 2 * kStep, 3 * kStep});
    EXPECT_EQ(steps, (std::vector<int>{1, 0, 1, 1}));
}

} // namespace
