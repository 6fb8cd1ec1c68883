/*
 * Moves shots without a board and checks their steps, bounces and order. A shot is addressed by
 * its index in launch order, and removing one moves the later ones down.
 */
#include "board/Flight.h"

#include <gtest/gtest.h>

namespace {

const ShotPhysics::WallLines kWalls = ShotPhysics::WallLines::fromBounds(45, 435);

TEST(FlightTest, ShotsMoveTwentyFivePointsAFrameAndBounceOffTheWallLines)
{
    Flight flight;
    const int shot = flight.launch(BubbleKind::Colour3, {400, 300}, {0.6f, 0.8f});
    flight.move(shot, kWalls);
    EXPECT_FLOAT_EQ(flight.shot(shot).position.x, 415);
    EXPECT_FLOAT_EQ(flight.shot(shot).position.y, 320);
    // A step of 25 along 0.6 adds 15, which would take x from 415 to 430.
    flight.move(shot, kWalls);
    // Past the right line (417.5): put on it and turned back.
    EXPECT_FLOAT_EQ(flight.shot(shot).position.x, 417.5f);
    EXPECT_LT(flight.shot(shot).velocity.x, 0);
}

TEST(FlightTest, AdvanceTellsAShotThatLeftAtTheTopAndOthersKeepTheirOrder)
{
    Flight flight;
    flight.launch(BubbleKind::Fireball, {240, 795}, {0, 1});
    flight.launch(BubbleKind::Arrow, {240, 300}, {0, 1});
    flight.launch(BubbleKind::Colour1, {240, 400}, {0, 1});
    // From 795 the step ends at 820, past the top. advance() only reports this and leaves the shot
    // in place, so the caller has to remove it.
    EXPECT_TRUE(flight.advance(0, kWalls));
    EXPECT_FALSE(flight.advance(1, kWalls));
    flight.remove(0);
    ASSERT_EQ(flight.count(), 2);
    EXPECT_EQ(flight.shot(0).kind, BubbleKind::Arrow);
    EXPECT_EQ(flight.shot(1).kind, BubbleKind::Colour1);
    flight.clear();
    EXPECT_TRUE(flight.empty());
}

} // namespace
