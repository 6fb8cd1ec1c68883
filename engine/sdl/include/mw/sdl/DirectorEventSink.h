#pragma once

#include "mw/sdl/WindowEventSink.h"

namespace mw::sdl {

// Hands a window's events to the engine: touches and keys to the Director's
// input queue (delivered before the next frame), minimising and restoring to
// the application's background and foreground callbacks, the loss of the
// focus to its focus callback; a close request is remembered for the run loop.
class DirectorEventSink : public WindowEventSink {
public:
    void onTouch(TouchPhase phase, const Vec2& designPoint) override;
    void onKey(KeyCode code, bool pressed) override;
    void onCloseRequested() override { _closeRequested = true; }
    void onMinimised() override;
    void onRestored() override;
    void onFocusLost() override;

    bool isCloseRequested() const { return _closeRequested; }

private:
    bool _closeRequested = false;
};

} // namespace mw::sdl
