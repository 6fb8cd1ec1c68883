#pragma once

#include "mw/KeyCode.h"
#include "mw/Vec2.h"

#include <string>

namespace mw::sdl {

// Where a window's events go. Touch points are world design points (y up,
// origin at the visible area's bottom-left), already mapped through the
// window's letterbox and the view's design resolution.
class WindowEventSink {
public:
    enum class TouchPhase { Began, Moved, Ended };

    virtual ~WindowEventSink() = default;

    virtual void onTouch(TouchPhase phase, const Vec2& designPoint) = 0;
    virtual void onKey(KeyCode code, bool pressed) = 0;
    // Text typed (UTF-8), for a text field being edited; ignored by default.
    virtual void onText(const std::string& text) { (void)text; }
    // Backspace pressed (held, it repeats), for a text field being edited; ignored by default.
    virtual void onDeleteBackward() {}
    virtual void onCloseRequested() = 0;
    virtual void onMinimised() = 0;
    virtual void onRestored() = 0;
    // The window lost the keyboard focus (another window took it); ignored by default.
    virtual void onFocusLost() {}
};

} // namespace mw::sdl
