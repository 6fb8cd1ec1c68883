#pragma once

namespace mw::sdl {
class SdlPlatform;
}

class ScriptRecorder;

// The game played in the window: every 1/60 s the window's input goes to the
// game, HTTP completions are dispatched, and one frame of exactly 1/60 s runs
// and is shown. While the window is minimised the loop sleeps. It ends when
// the window is closed or the game ends itself. Typed text goes to the text
// field being edited, if any. With a recorder, every input event is written
// down with its frame.
class WindowGameLoop {
public:
    WindowGameLoop(mw::sdl::SdlPlatform& platform, ScriptRecorder* recorder);

    void run();

private:
    mw::sdl::SdlPlatform& platform_;
    ScriptRecorder* recorder_;
};
