#pragma once

// A delay of the game counted in frames of a fixed length. It runs out on the
// frame in which an engine delay of the same seconds started in the same
// frame would: the frame times summed in double precision reach the delay
// within a millionth of a second. A timer started during a frame counts that
// frame as its first.
class FrameTimer {
public:
    // The length of a frame of play: the engine's animation interval.
    static constexpr float kFrameSeconds = 1.0f / 60;

    // How many frames of `frameSeconds` a delay of `seconds` lasts (at least one).
    static int framesFor(float seconds, float frameSeconds = kFrameSeconds);

    FrameTimer() = default;
    explicit FrameTimer(float seconds, float frameSeconds = kFrameSeconds) : _framesLeft(framesFor(seconds, frameSeconds)) {}

    bool running() const { return _framesLeft > 0; }
    int framesLeft() const { return _framesLeft; }
    // One frame passes; true in the frame it runs out.
    bool tick();

private:
    int _framesLeft = 0;
};
