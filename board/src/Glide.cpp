/*
 * Moves one shared position along several tracks at the same time. run() replaces the tracks, and
 * each step() gives every track the frame's time, which the track spends on its moves one after
 * another. Since all tracks write the same _position, each move allows for what the others added,
 * so their movements sum.
 */
#include "board/Glide.h"

#include <algorithm>

namespace {

// The engine's allowance for the rounding of summed frame times.
constexpr double kTimeTolerance = 1e-6;

} // namespace

void Glide::run(const std::vector<Track>& tracks)
{
    _tracks.clear();
    for (const Track& track : tracks) {
        TrackState state;
        for (const Move& move : track.moves) {
            MoveState added;
            added.move = move;
            state.moves.push_back(added);
        }
        if (state.moves.empty()) {
            continue;
        }
        // Such a track takes its start from the position as it is now; the others take it when
        // their first step comes.
        if (track.startsAtOnce) {
            startMove(state.moves.front());
            state.currentStarted = true;
        }
        _tracks.push_back(std::move(state));
    }
}

void Glide::startMove(MoveState& move)
{
    move.elapsed = 0;
    move.done = false;
    move.start = move.previous = _position;
    move.end = move.move.toPoint ? move.move.amount : _position + move.move.amount;
}

double Glide::advanceMove(MoveState& move, double dt)
{
    // A negative length counts as zero, and a zero length finishes at once, so the division below
    // never sees it.
    const double duration = std::max(0.0f, move.move.seconds);
    move.elapsed += dt;
    if (move.elapsed + kTimeTolerance >= duration) {
        move.done = true;
        place(move, 1.0f);
        // Time left over goes to the track's next move: at 0.48 of 0.5 s, a dt of 0.03 leaves
        // 0.01.
        return std::max(0.0, move.elapsed - duration);
    }
    place(move, static_cast<float>(move.elapsed / duration));
    return 0;
}

void Glide::place(MoveState& move, float progress)
{
    // Whatever moved _position since this move last placed it shifts both ends, so that movement
    // is kept rather than overwritten.
    const mw::Vec2 external = _position - move.previous;
    if (!(external == mw::Vec2::ZERO)) {
        move.start += external;
        move.end += external;
    }
    const mw::Vec2 position = progress >= 1 ? move.end : move.start + (move.end - move.start) * progress;
    _position = position;
    move.previous = position;
}

bool Glide::advanceTrack(TrackState& track, double dt)
{
    double remaining = dt;
    while (track.current < track.moves.size()) {
        MoveState& move = track.moves[track.current];
        if (!track.currentStarted) {
            startMove(move);
            track.currentStarted = true;
        }
        const double left = advanceMove(move, remaining);
        if (!move.done) {
            return false;
        }
        track.currentStarted = false;
        ++track.current;
        remaining = left;
    }
    return true;
}

void Glide::step(float dt)
{
    std::erase_if(_tracks, [this, dt](TrackState& track) { return advanceTrack(track, dt); });
}
