// Delays counted in frames end in the frame an engine delay of the same
// seconds ends in.
#include "board/FrameTimer.h"

#include "mw/DelayTime.h"
#include "mw/Node.h"
#include "mw/RefPtr.h"

#include <gtest/gtest.h>

namespace {

// The frames an engine delay of `seconds` takes to finish, stepped as the
// engine steps actions.
int engineFrames(float seconds, float frame)
{
    mw::RefPtr<mw::Node> target = mw::Node::create();
    mw::RefPtr<mw::DelayTime> delay = mw::DelayTime::create(seconds);
    delay->startWithTarget(target);
    int frames = 0;
    while (!delay->isDone()) {
        delay->step(frame);
        ++frames;
    }
    return frames;
}

TEST(FrameTimerTest, ADelayLastsTheFramesOfTheEngineDelay)
{
    // The game's delays, and lengths where summed frame times round either way.
    const float delays[] = {0.35f, 0.5f, 0.02f, 0.04f, 0.3f, 1, 2, 3, 6, 30, 60, 1.0f / 60, 0.1f, 0.7f, 0};
    for (float frame : {FrameTimer::kFrameSeconds, 1.0f / 30, 0.02f}) {
        for (float seconds : delays) {
            EXPECT_EQ(FrameTimer::framesFor(seconds, frame), engineFrames(seconds, frame))
                << seconds << " s in frames of " << frame << " s";
        }
    }
    EXPECT_EQ(FrameTimer::framesFor(0.35f), 21);
    EXPECT_EQ(FrameTimer::framesFor(0.5f), 30);
}

TEST(FrameTimerTest, RunsOutOnceInItsLastFrame)
{
    FrameTimer timer(0.05f);
    ASSERT_EQ(timer.framesLeft(), 3);
    EXPECT_FALSE(timer.tick());
    EXPECT_FALSE(timer.tick());
    EXPECT_TRUE(timer.tick());
    EXPECT_FALSE(timer.running());
    EXPECT_FALSE(timer.tick());
    EXPECT_FALSE(FrameTimer().running());
}

} // namespace
