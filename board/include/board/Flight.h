#pragma once

#include "board/BubbleKind.h"
#include "board/ShotPhysics.h"

#include "mw/Vec2.h"

#include <vector>

// The shots in flight, without sprites: each one's kind, scene position and
// unit direction, in the order they were shot (the order in which they meet
// the board within a frame). A frame moves each shot 25 points along its
// direction, bouncing off the wall lines; what a shot does when it meets the
// board is its kind's contact rule, worked out by the game against its Board.
class Flight {
public:
    struct Shot {
        BubbleKind kind = BubbleKind::Blank;
        mw::Vec2 position;
        mw::Vec2 velocity;
    };

    const std::vector<Shot>& shots() const { return _shots; }
    const Shot& shot(int index) const { return _shots[static_cast<std::size_t>(index)]; }
    int count() const { return static_cast<int>(_shots.size()); }
    bool empty() const { return _shots.empty(); }

    // A shot leaves from `position` along `velocity`; its index (the last).
    int launch(BubbleKind kind, const mw::Vec2& position, const mw::Vec2& velocity);
    void remove(int index);
    void clear() { _shots.clear(); }
    // One frame of the shot's flight.
    void move(int index, const ShotPhysics::WallLines& walls);
    // One frame of the shot's flight; true when it has left the game.
    bool advance(int index, const ShotPhysics::WallLines& walls);

private:
    std::vector<Shot> _shots;
};
