#include "board/FrameTimer.h"

namespace {

// The engine's allowance for the rounding of summed frame times.
constexpr double kTimeTolerance = 1e-6;

} // namespace

int FrameTimer::framesFor(float seconds, float frameSeconds)
{
    const double delay = seconds > 0 ? seconds : 0.0;
    const double frame = frameSeconds;
    double elapsed = frame;
    int frames = 1;
    while (elapsed + kTimeTolerance < delay) {
        elapsed += frame;
        ++frames;
    }
    return frames;
}

bool FrameTimer::tick()
{
    if (_framesLeft <= 0) {
        return false;
    }
    --_framesLeft;
    return _framesLeft == 0;
}
