#pragma once

#include <memory>

namespace mw::sdl {
class SdlPlatform;
}

class ScriptRecorder;

// The game played in the window: every 1/60 s the window's input goes to the
// game, HTTP completions are dispatched, and one frame of exactly 1/60 s runs
// and is shown. While the game is idle (nothing changes without input) the
// loop sleeps until an event comes, at most kMostIdleFrames frames, and then
// runs the frames that fell due meanwhile at once, so every frame still runs
// and input arrives in the frame it would have. While the window is minimised
// the loop sleeps. It ends when the window is closed (or Ctrl+Q), the game
// ends itself, or a stop signal comes (StopSignals). Typed text goes to the
// text field being edited, if any. With a recorder, every input event is written
// down with its frame. A host with its own frame clock (the browser) calls
// step for each frame instead of run.
class WindowGameLoop {
public:
    // A quarter of a second: how late work handed over from other threads
    // (an HTTP completion) may show on an idle screen.
    static constexpr int kMostIdleFrames = 15;

    WindowGameLoop(mw::sdl::SdlPlatform& platform, ScriptRecorder* recorder);
    ~WindowGameLoop();
    WindowGameLoop(const WindowGameLoop&) = delete;
    WindowGameLoop& operator=(const WindowGameLoop&) = delete;

    void run();
    // The window's events, then one frame unless the game is paused by the
    // background; false once the loop is over (nothing runs then).
    bool step();
    // The host went to the background or came back (a hidden page), as
    // minimising and restoring the window do.
    void enterBackground();
    void enterForeground();
    // Frames run so far.
    unsigned long frames() const { return _frames; }

private:
    class Sink;

    void runFrame();

    mw::sdl::SdlPlatform& _platform;
    unsigned long _frames = 0;
    std::unique_ptr<Sink> _events;
    bool _over = false;
};
