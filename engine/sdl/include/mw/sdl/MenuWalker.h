#pragma once

#include "mw/KeyCode.h"
#include "mw/MenuFocus.h"
#include "mw/Vec2.h"
#include "mw/sdl/WindowEventSink.h"

#include <map>

namespace mw::sdl {

// The four directions and the activating button of a controller's D-pad or
// of the keyboard, as the menus and the game see them, sent to a window's
// event sink:
// - Up and Down show and walk a highlight over the menu items of the running
//   scene (mw::MenuFocus); while it shows, Left and Right walk it too, and
//   Activate touches the highlighted item (down on press, up on release).
//   Items of a menu kept disabled belong to a grid that takes its touches
//   itself (a paged grid): walking Left or Right past its last item swipes
//   the grid to the next page that way.
// - With no highlight, Left and Right hold the arrow keys (the aim turns) and
//   Activate holds the fire key (KeyCode::Space).
// Every press comes from a source (a key, a button) and what it sent is undone
// when that source is released, so a key held across a change of scene lets
// go of what it held.
class MenuWalker {
public:
    enum class Button { Up, Down, Left, Right, Activate };

    explicit MenuWalker(MenuFocus& focus) : _focus(focus) {}

    void press(int source, Button button, WindowEventSink& sink);
    // Holds a key of the game down until the source is released.
    void hold(int source, KeyCode key, WindowEventSink& sink);
    void release(int source, WindowEventSink& sink);
    void releaseAll(WindowEventSink& sink);
    bool isHeld(int source) const { return _held.count(source) != 0; }
    // The key the source holds, KeyCode::None when it holds none.
    KeyCode heldKey(int source) const;

private:
    // What a held source sends, to undo on release.
    struct Held {
        KeyCode key = KeyCode::None;
        bool touching = false;
        Vec2 touchPoint;
    };

    void swipePast(bool left, WindowEventSink& sink);

    MenuFocus& _focus;
    std::map<int, Held> _held;
};

} // namespace mw::sdl
