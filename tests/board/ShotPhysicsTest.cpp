#include "board/ShotPhysics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace {

TEST(ShotPhysicsTest, AimDirectionIsAUnitVectorFromUp)
{
    const mw::Vec2 up = ShotPhysics::direction(-90);
    EXPECT_FLOAT_EQ(up.x, 0);
    EXPECT_FLOAT_EQ(up.y, 1);
    const mw::Vec2 right = ShotPhysics::direction(-15);
    EXPECT_FLOAT_EQ(right.x, static_cast<float>(std::sin(75 * 3.141592653589793 / 180)));
    EXPECT_FLOAT_EQ(right.y, static_cast<float>(std::cos(75 * 3.141592653589793 / 180)));
    EXPECT_LT(ShotPhysics::direction(-165).x, 0);
}

TEST(ShotPhysicsTest, VectorToAngleDividesByThreePointOneFour)
{
    EXPECT_FLOAT_EQ(ShotPhysics::vectorToAngle({0, 1}), static_cast<float>(3.141592653589793 / 2 * 180 / 3.14));
    EXPECT_FLOAT_EQ(ShotPhysics::vectorToAngle({1, 0}), 0);
    EXPECT_NEAR(ShotPhysics::vectorToAngle({0, -1}), -90.0457, 1e-4);
}

TEST(ShotPhysicsTest, AimAngleFromTouchesMirrorsAndClamps)
{
    const mw::Vec2 bullet{240, 100};
    struct Case {
        mw::Vec2 touch;
        float angle;
    };
    const Case cases[] = {
        {{240, 400}, static_cast<float>(-3.141592653589793 / 2 * 180 / 3.14)}, // straight up: -90.05
        {{240, 40}, static_cast<float>(-3.141592653589793 / 2 * 180 / 3.14)},  // straight below mirrors up
        {{400, 100}, -15},                                                     // level, right
        {{80, 100}, -165},                                                     // level, left
        {{400, 101}, -15},                                                     // almost level: clamped
        {{340, 200}, static_cast<float>(std::atan2(-100.0, 100.0) * 180 / 3.14)},
        {{240.9f, 400.7f}, static_cast<float>(-3.141592653589793 / 2 * 180 / 3.14)}, // truncated to whole points
        {{140, 30}, static_cast<float>(-std::atan2(70.0, -100.0) * 180 / 3.14)},     // below, left: mirrored
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ShotPhysics::aimAngleForTouch(c.touch, bullet), c.angle) << c.touch.x << "," << c.touch.y;
    }
}

TEST(ShotPhysicsTest, ShotsBounceOnTheWallLines)
{
    const auto walls = ShotPhysics::WallLines::fromBounds(45, 435);
    EXPECT_FLOAT_EQ(walls.left, 62.5f);
    EXPECT_FLOAT_EQ(walls.right, 417.5f);
    mw::Vec2 p{420, 300};
    mw::Vec2 d{0.6f, 0.8f};
    EXPECT_TRUE(ShotPhysics::bounceOffWall(p, d, walls));
    EXPECT_EQ(p, mw::Vec2(417.5f, 300));
    EXPECT_EQ(d, mw::Vec2(-0.6f, 0.8f));
    mw::Vec2 q{62.5f, 300};
    EXPECT_TRUE(ShotPhysics::bounceOffWall(q, d, walls));
    EXPECT_EQ(d.x, 0.6f);
    mw::Vec2 inside{200, 300};
    EXPECT_FALSE(ShotPhysics::bounceOffWall(inside, d, walls));
}

TEST(ShotPhysicsTest, ShotsLeaveAtTheDesignTopAndTheLauncherLine)
{
    EXPECT_FALSE(ShotPhysics::hasLeftPlay({240, 815.9f}));
    EXPECT_TRUE(ShotPhysics::hasLeftPlay({240, 816}));
    EXPECT_TRUE(ShotPhysics::hasLeftPlay({240, 100}));
    EXPECT_FALSE(ShotPhysics::hasLeftPlay({240, 100.1f}));
}

TEST(ShotPhysicsTest, ContactWithinThirtyPointsAboveTheLowestBubble)
{
    EXPECT_TRUE(ShotPhysics::isInContact({0, 0}, {18, 24}));
    EXPECT_FALSE(ShotPhysics::isInContact({0, 0}, {18, 24.1f}));
    EXPECT_FALSE(ShotPhysics::canReachBoard({240, 483.9f}, 500));
    EXPECT_TRUE(ShotPhysics::canReachBoard({240, 484}, 500));
}

// The worked example: a board node at (240, 500) holding row 0; a shot going
// straight up meets it at y 500 and walks back to the free cell (5, -1).
TEST(ShotPhysicsTest, WalkBackFindsTheFreeCellBelowAFullRow)
{
    std::set<std::pair<int, int>> taken;
    for (int c = 0; c < 11; ++c) taken.insert({c, 0});
    const auto walls = ShotPhysics::WallLines::fromBounds(45, 435);
    const mw::Vec2 cell = ShotPhysics::snapCell(
        {240, 500}, {0, 1}, walls, 11, [](const mw::Vec2& p) { return p - mw::Vec2(240, 500); },
        [&taken](int c, int r) {
            return taken.contains({c, r});
        });
    EXPECT_EQ(cell, mw::Vec2(5, -1));
}

TEST(ShotPhysicsTest, WalkBackReflectsOffTheWallsAsTheShotCame)
{
    // A shot at (64, 300) flying up and right meets rows 8 and 9, all taken. Walked
    // back down and left, it reaches the left wall line after three points, turns
    // right, and leaves row 8 after 68 points at (101.5, 245.6): board x -138.5,
    // which is cell (1, 7).
    const auto walls = ShotPhysics::WallLines::fromBounds(45, 435);
    std::set<std::pair<int, int>> taken;
    for (int r = 8; r <= 9; ++r)
        for (int c = 0; c < 11; ++c) taken.insert({c, r});
    const mw::Vec2 cell = ShotPhysics::snapCell(
        {64, 300}, {0.6f, 0.8f}, walls, 11, [](const mw::Vec2& p) { return p - mw::Vec2(240, 0); },
        [&taken](int c, int r) {
            return taken.contains({c, r});
        });
    EXPECT_EQ(cell, mw::Vec2(1, 7));
}

TEST(ShotPhysicsTest, ACellOffTheColumnsIsReplacedByItsFirstFreeNeighbour)
{
    const auto walls = ShotPhysics::WallLines::fromBounds(45, 435);
    // Nothing taken, but the point lies past the right wall: column 11 on row 0.
    const mw::Vec2 cell = ShotPhysics::snapCell(
        {240 + 200, 0}, {0, 1}, walls, 11, [](const mw::Vec2& p) { return p - mw::Vec2(240, 0); },
        [](int, int) { return false; });
    // (11, 0) -> TopLeft (10, 1) is on the board and free.
    EXPECT_EQ(cell, mw::Vec2(10, 1));
}

} // namespace
