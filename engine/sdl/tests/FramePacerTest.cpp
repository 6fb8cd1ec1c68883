// How the pacer sleeps while the game is idle: one wait for an event instead
// of a wake-up every frame, and the frames that fell due meanwhile counted.

#include "mw/sdl/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr double kInterval = 1.0 / 60;
constexpr int kMostFrames = 6;

TEST(FramePacerTest, AnIdleWaitSleepsOnceForManyFramesAndCountsTheFramesThatFellDue)
{
    mw::sdl::FramePacer pacer(kInterval);
    std::vector<int> asked;
    const int due = pacer.waitIdle(kMostFrames, [&](int milliseconds) {
        asked.push_back(milliseconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); // no event comes
    });
    ASSERT_EQ(asked.size(), 1u) << "one wait for all the frames";
    // What is left of the six frames from the pacer's start (a busy machine may take a little of it).
    EXPECT_GT(asked[0], static_cast<int>(3 * kInterval * 1000));
    EXPECT_LE(asked[0], static_cast<int>(kMostFrames * kInterval * 1000) + 1);
    EXPECT_EQ(due, kMostFrames) << "every frame of the wait fell due";
}

TEST(FramePacerTest, AnEventWaitingEndsTheIdleWaitBeforeTheNextFrameFallsDue)
{
    mw::sdl::FramePacer pacer(1.0); // frames a second long: none falls due while the test runs
    int waits = 0;
    const int due = pacer.waitIdle(kMostFrames, [&](int) { ++waits; }); // returns at once: an event is there
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(due, 0) << "the event goes to the next frame, as it would have without the wait";
}

} // namespace
