/*
 * Keeps the shots in flight in launch order and moves them through ShotPhysics.
 */
#include "board/Flight.h"

int Flight::launch(BubbleKind kind, const mw::Vec2& position, const mw::Vec2& velocity)
{
    _shots.push_back({kind, position, velocity});
    return count() - 1;
}

void Flight::remove(int index)
{
    // Later shots move down by one, so a loop going forward must visit the same index again.
    _shots.erase(_shots.begin() + index);
}

void Flight::move(int index, const ShotPhysics::WallLines& walls)
{
    Shot& shot = _shots[static_cast<std::size_t>(index)];
    ShotPhysics::move(shot.position, shot.velocity, walls);
}

bool Flight::advance(int index, const ShotPhysics::WallLines& walls)
{
    Shot& shot = _shots[static_cast<std::size_t>(index)];
    return ShotPhysics::advance(shot.position, shot.velocity, walls);
}
