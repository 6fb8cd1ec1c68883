#pragma once

#include "board/BoardGrid.h"

#include "mw/Vec2.h"

#include <functional>

// The motion of a shot, shared by the scene's flight step and by anything that
// traces a shot on a copy of the board: the aim direction, the wall lines and
// their bounce, the exits, the contact test and the snapping walk-back. All
// positions are scene points; a shot moves a fixed 25 points a frame.
class ShotPhysics {
public:
    static constexpr float kSpeed = 25;
    static constexpr float kContactDistance = 30;
    // Shots leave the game at the design height (plus half a row) and at the launcher line.
    static constexpr float kDesignHeight = 800;
    static constexpr float kLauncherLine = 100;
    // Aims are kept within these angles (degrees, -90 straight up).
    static constexpr float kMinAimAngle = -165;
    static constexpr float kMaxAimAngle = -15;

    // The x of the two lines a shot's centre bounces on: half a cell inside the walls.
    struct WallLines {
        float left = 0;
        float right = 0;
        static WallLines fromBounds(float leftBound, float rightBound);
    };

    // The unit direction (sin t, cos t) of an aim, t = (aim + 90) degrees in
    // radians, computed in double precision.
    static mw::Vec2 direction(float aimAngle);
    // atan2(v.y, v.x) in degrees by the factor 180 / 3.14, in double precision.
    static float vectorToAngle(const mw::Vec2& v);
    // The aim for a touch at `touch` with the bullet at `bullet`: a point below
    // mirrors upward, and the angle is clamped to the aim range.
    static float aimAngleForTouch(const mw::Vec2& touch, const mw::Vec2& bullet);

    // A flying shot at or beyond a wall line is put on it and turned back;
    // true when it bounced.
    static bool bounceOffWall(mw::Vec2& position, mw::Vec2& direction, const WallLines& walls);
    // The guide's bounce: turned back, and put on the line it now moves away from.
    static bool bounceGuide(mw::Vec2& position, mw::Vec2& direction, const WallLines& walls);
    // Past the top of the design area, or down at the launcher line.
    static bool hasLeftPlay(const mw::Vec2& position);
    // One frame of flight: 25 points along the velocity, bouncing off a wall line.
    static void move(mw::Vec2& position, mw::Vec2& velocity, const WallLines& walls);
    // move(), and true when the shot has left the game.
    static bool advance(mw::Vec2& position, mw::Vec2& velocity, const WallLines& walls);
    // Under a board's ceiling a shot that would settle never leaves the game:
    // once its board-space y reaches the ceiling it settles where it is.
    static bool reachesCeiling(const mw::Vec2& boardPoint, float ceilingBoardY);
    // Whether a shot at p can reach any bubble at all, the lowest being at lowestBubbleY.
    static bool canReachBoard(const mw::Vec2& p, float lowestBubbleY);
    static bool isInContact(const mw::Vec2& shot, const mw::Vec2& bubbleCentre);
    // Board space of a scene point.
    using ToBoardSpace = std::function<mw::Vec2(const mw::Vec2& scenePoint)>;
    // The cell a shot that met the board at `contact` settles in: the cell under
    // it, or, while that is taken, the cell under a point walked back one step of
    // `velocity` at a time (bouncing off the walls as it came); a cell off the
    // board's columns is replaced by its first free neighbour.
    static mw::Vec2 snapCell(mw::Vec2 contact, mw::Vec2 velocity, const WallLines& walls, int rowSize,
                             const ToBoardSpace& toBoard, const BoardGrid::Occupancy& occupied);
};
