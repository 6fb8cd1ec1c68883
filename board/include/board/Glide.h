#pragma once

#include "mw/Vec2.h"

#include <cstddef>
#include <vector>

// A point moved over frames as the engine's move actions move a node: moves
// towards a point or by an amount over a number of seconds, one after the
// other on a track, several tracks at once (a spawn of sequences), each move
// shifted by what the others moved since its last step. Its arithmetic is the
// actions' own, float for float, so a bullet of the launcher ends where its
// sprite ends; the game aims and shoots from there.
class Glide {
public:
    struct Move {
        float seconds = 0;
        mw::Vec2 amount;
        // Towards the point `amount` (else by it).
        bool toPoint = false;
        static Move to(float seconds, const mw::Vec2& point) { return {seconds, point, true}; }
        static Move by(float seconds, const mw::Vec2& amount) { return {seconds, amount, false}; }
    };
    // One move started at once, or a sequence whose first move starts with the first step.
    struct Track {
        std::vector<Move> moves;
        bool startsAtOnce = false;
    };

    Glide() = default;
    explicit Glide(const mw::Vec2& position) : _position(position) {}

    const mw::Vec2& position() const { return _position; }
    // Placed at once; what runs goes on from there.
    void setPosition(const mw::Vec2& position) { _position = position; }
    bool moving() const { return !_tracks.empty(); }
    // What ran stops, and the tracks start from where the point is.
    void run(const std::vector<Track>& tracks);
    void stop() { _tracks.clear(); }
    // One frame of dt seconds.
    void step(float dt);

private:
    struct MoveState {
        Move move;
        double elapsed = 0;
        bool done = false;
        mw::Vec2 start;
        mw::Vec2 end;
        mw::Vec2 previous;
    };
    struct TrackState {
        std::vector<MoveState> moves;
        std::size_t current = 0;
        bool currentStarted = false;
    };

    void startMove(MoveState& move);
    // The part of dt left once the move is done (0 while it runs).
    double advanceMove(MoveState& move, double dt);
    void place(MoveState& move, float progress);
    // Whether the track finished in this step.
    bool advanceTrack(TrackState& track, double dt);

    mw::Vec2 _position;
    std::vector<TrackState> _tracks;
};
