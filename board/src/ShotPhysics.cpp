/*
 * Holds the geometry of a shot: turning a touch into an aim angle and that into a direction,
 * moving and bouncing between the walls, testing for contact, and finding the cell where the shot
 * settles. It keeps no state; position and velocity belong to the caller and are changed in place.
 * Flight and walk-back share bounceOffWall(), so a shot is traced back by the same wall rule it
 * flew by.
 */
#include "board/ShotPhysics.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
// The walk-back never needs more steps than the height of the play area allows;
// the cap only guards against a direction that does not descend.
constexpr int kMaxWalkBackSteps = 100000;

} // namespace

ShotPhysics::WallLines ShotPhysics::WallLines::fromBounds(float leftBound, float rightBound)
{
    // The lines are for bubble centres, so they lie half a cell inside the bounds.
    return {leftBound + BoardGrid::kCellWidth / 2, rightBound - BoardGrid::kCellWidth / 2};
}

mw::Vec2 ShotPhysics::direction(float aimAngle)
{
    // Angle 0 points right, (1, 0), and -90 points straight up, (0, 1).
    const double theta = (static_cast<double>(aimAngle) + 90.0) * kPi / 180.0;
    return {static_cast<float>(std::sin(theta)), static_cast<float>(std::cos(theta))};
}

float ShotPhysics::vectorToAngle(const mw::Vec2& v)
{
    return static_cast<float>(std::atan2(static_cast<double>(v.y), static_cast<double>(v.x)) * 180.0 / 3.14);
}

float ShotPhysics::aimAngleForTouch(const mw::Vec2& touch, const mw::Vec2& bullet)
{
    const int dx = static_cast<int>(static_cast<float>(static_cast<int>(touch.x)) - bullet.x);
    // Taken downwards, so a touch above the bullet gives a negative angle: 100 right and 100 up is
    // about -45.
    const int dy = static_cast<int>(bullet.y - static_cast<float>(static_cast<int>(touch.y)));
    float angle = vectorToAngle(mw::Vec2(static_cast<float>(dx), static_cast<float>(dy)));
    // A touch below the bullet is mirrored upwards before the limits apply.
    if (angle > 0) angle = -angle;
    if (angle > kMaxAimAngle) angle = kMaxAimAngle;
    if (angle < kMinAimAngle) angle = kMinAimAngle;
    return angle;
}

bool ShotPhysics::bounceOffWall(mw::Vec2& position, mw::Vec2& dir, const WallLines& walls)
{
    if (position.x <= walls.left) {
        dir.x = -dir.x;
        position.x = walls.left;
        return true;
    }
    if (position.x >= walls.right) {
        dir.x = -dir.x;
        position.x = walls.right;
        return true;
    }
    return false;
}

bool ShotPhysics::bounceGuide(mw::Vec2& position, mw::Vec2& dir, const WallLines& walls)
{
    if (position.x > walls.left && position.x < walls.right) {
        return false;
    }
    dir.x = -dir.x;
    // The side comes from the direction after the turn: a guide now heading right is put on the
    // left line.
    position.x = dir.x > 0 ? walls.left : walls.right;
    return true;
}

bool ShotPhysics::hasLeftPlay(const mw::Vec2& position)
{
    // The upper limit amounts to a centre half a row above the design height.
    return position.y + BoardGrid::kRowHeight / 2 >= kDesignHeight + BoardGrid::kRowHeight ||
           position.y <= kLauncherLine;
}

void ShotPhysics::move(mw::Vec2& position, mw::Vec2& velocity, const WallLines& walls)
{
    position += velocity * kSpeed;
    bounceOffWall(position, velocity, walls);
}

bool ShotPhysics::advance(mw::Vec2& position, mw::Vec2& velocity, const WallLines& walls)
{
    move(position, velocity, walls);
    return hasLeftPlay(position);
}

bool ShotPhysics::reachesCeiling(const mw::Vec2& boardPoint, float ceilingBoardY)
{
    return boardPoint.y >= ceilingBoardY;
}

bool ShotPhysics::canReachBoard(const mw::Vec2& p, float lowestBubbleY)
{
    // A shot exactly half a row below the lowest bubble's centre still counts as reaching.
    return !(p.y < lowestBubbleY - BoardGrid::kRowHeight / 2);
}

bool ShotPhysics::isInContact(const mw::Vec2& shot, const mw::Vec2& bubbleCentre)
{
    // Comparing squares avoids a square root; a distance of exactly kContactDistance is contact.
    return shot.distanceSquared(bubbleCentre) <= kContactDistance * kContactDistance;
}

mw::Vec2 ShotPhysics::snapCell(mw::Vec2 contact, mw::Vec2 velocity, const WallLines& walls, int rowSize,
                               const ToBoardSpace& toBoard, const BoardGrid::Occupancy& occupied)
{
    mw::Vec2 boardPoint = toBoard(contact);
    mw::Vec2 cell = BoardGrid::cellAtPosition(boardPoint);
    // A free cell at the contact point is taken as it is; otherwise the shot backs up until its
    // cell is free.
    for (int step = 0; step < kMaxWalkBackSteps && occupied(static_cast<int>(cell.x), static_cast<int>(cell.y));
         ++step) {
        // Steps back by the bare velocity, without the kSpeed factor that move() applies, so the
        // search is not tied to whole frames of flight.
        contact -= velocity;
        bounceOffWall(contact, velocity, walls);
        boardPoint = toBoard(contact);
        cell = BoardGrid::cellAtPosition(boardPoint);
    }
    const int column = static_cast<int>(cell.x);
    // The walk can end beside the row, where a free cell is no valid place, so the nearest
    // available one is used.
    if (column < 0 || column >= rowSize) {
        cell = BoardGrid::nearestAvailableCell(boardPoint, occupied);
    }
    return cell;
}
