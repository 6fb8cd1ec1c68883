// The counters of a game: the streak, the points and the frame's requests
// served in their order.
#include "board/GameCounters.h"

#include <gtest/gtest.h>

namespace {

TEST(GameCountersTest, BurstingShotsMakeAStreakThatAShotBurstingNothingEnds)
{
    GameCounters counters;
    counters.shotBurst();
    counters.burstServed();
    counters.dropCheckServed();
    counters.shotBurst();
    EXPECT_EQ(counters.comboCount(), 2);
    EXPECT_TRUE(counters.needBurst());
    counters.streakBroken();
    EXPECT_EQ(counters.comboCount(), 0);
}

TEST(GameCountersTest, AServedBurstAsksForTheDropCheckAfterIt)
{
    GameCounters counters;
    counters.requestBurst();
    counters.requestSpread(4);
    EXPECT_FALSE(counters.needDropCheck());
    counters.burstServed();
    EXPECT_FALSE(counters.needBurst());
    EXPECT_TRUE(counters.needDropCheck());
    counters.dropCheckServed();
    EXPECT_TRUE(counters.anyRequest());
    EXPECT_EQ(counters.spreadColor(), 4);
    counters.spreadServed();
    EXPECT_FALSE(counters.anyRequest());
}

TEST(GameCountersTest, ANewGameClearsPointsStreakAndRequests)
{
    GameCounters counters;
    counters.addPoints(30);
    counters.addPoints(20);
    EXPECT_EQ(counters.score(), 50);
    counters.shotBurst();
    counters.requestDropCheck();
    counters.requestSpread(2);
    counters.setScoreMultiplier(6);
    counters.reset();
    EXPECT_EQ(counters.score(), 0);
    EXPECT_EQ(counters.comboCount(), 0);
    EXPECT_FALSE(counters.anyRequest());
    // The multiplier is each frame's own; the next frame sets it.
    EXPECT_EQ(counters.scoreMultiplier(), 6);
}

TEST(GameCountersTest, AStrikeOnAKindHoldsTheDropCheck)
{
    GameCounters counters;
    counters.requestDropCheck();
    counters.cancelDropCheck();
    EXPECT_FALSE(counters.needDropCheck());
}

} // namespace
