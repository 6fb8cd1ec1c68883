// The counters of a game and the frame's requests served in their order.
#include "board/FrameRequests.h"
#include "board/GameCounters.h"

#include <gtest/gtest.h>

namespace {

// The streak is counted per shot, whatever number of bubbles each one bursts, and one break takes
// it back to 0 at once.
TEST(GameCountersTest, AStreakGrowsWithBurstingShotsAndAShotBurstingNothingEndsIt)
{
    GameCounters counters;
    counters.extendStreak();
    counters.extendStreak();
    EXPECT_EQ(counters.comboCount(), 2);
    counters.breakStreak();
    EXPECT_EQ(counters.comboCount(), 0);
}

TEST(GameCountersTest, ANewGameClearsPointsAndStreakButNotTheFramesMultiplier)
{
    GameCounters counters;
    counters.addPoints(30);
    counters.addPoints(20);
    EXPECT_EQ(counters.score(), 50);
    counters.extendStreak();
    // The multiplier has its own setter and reset() leaves it alone, so whoever set it must also
    // change it back.
    counters.setScoreMultiplier(6);
    counters.reset();
    EXPECT_EQ(counters.score(), 0);
    EXPECT_EQ(counters.comboCount(), 0);
    EXPECT_EQ(counters.scoreMultiplier(), 6);
}

TEST(FrameRequestsTest, AServedBurstAsksForTheDropCheckAfterIt)
{
    FrameRequests requests;
    requests.requestBurst();
    requests.requestSpread(4);
    EXPECT_FALSE(requests.needDropCheck());
    // Serving the burst closes its own request and opens the drop check, because burst bubbles may
    // leave others hanging from nothing.
    requests.burstServed();
    EXPECT_FALSE(requests.needBurst());
    EXPECT_TRUE(requests.needDropCheck());
    requests.dropCheckServed();
    // The spread asked for at the start is still open, which keeps anyRequest() true until it is
    // served too.
    EXPECT_TRUE(requests.anyRequest());
    EXPECT_EQ(requests.spreadColor(), 4);
    requests.spreadServed();
    EXPECT_FALSE(requests.anyRequest());
}

TEST(FrameRequestsTest, AStrikeOnAKindHoldsTheDropCheckAndANewGameClearsEveryRequest)
{
    FrameRequests requests;
    requests.requestDropCheck();
    requests.cancelDropCheck();
    EXPECT_FALSE(requests.needDropCheck());
    requests.requestBurst();
    requests.requestDropCheck();
    requests.requestSpread(2);
    requests.reset();
    EXPECT_FALSE(requests.anyRequest());
    // The colour outlives its request, so it cannot tell whether a spread is waiting.
    EXPECT_EQ(requests.spreadColor(), 2) << "the last spread's colour stays";
}

} // namespace
