#pragma once

#include "mw/KeyCode.h"
#include "mw/MenuFocus.h"
#include "mw/sdl/MenuWalker.h"
#include "mw/sdl/WindowEventSink.h"

#include <map>

struct _SDL_GameController;
union SDL_Event;

namespace mw::sdl {

// The game controllers plugged in, read through SDL's game-controller support,
// and what they mean to the game, as keys and touches handed to a window's
// event sink:
// - the left stick and the D-pad's left and right hold the arrow keys (the
//   aim turns as with the keyboard); A is the fire key, B the back key, and
//   Start pauses and resumes a game (the back key too);
// - menus: the D-pad and A walk and press the menu highlight the window's
//   keyboard walks too (MenuWalker: up and down show it; while it shows, left
//   and right walk it and A touches the highlighted item instead of firing).
// Controllers plugged in or out while the game runs are opened and closed as
// SDL reports them (it also reports those present at start); a controller
// that goes releases what it held. The spare keys 44 and 45 stay on the keyboard.
class GameControllers {
public:
    // Starts SDL's game-controller subsystem; it stops with the object. The
    // highlight is the window's, shared with its keyboard.
    explicit GameControllers(MenuFocus& focus);
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // Treats one SDL event; false when it is not a controller's.
    bool handleEvent(const SDL_Event& event, WindowEventSink& sink);
    std::size_t count() const { return _controllers.size(); }
    MenuFocus& focus() { return _focus; }

private:
    void plugged(int deviceIndex);
    void unplugged(int instanceId, WindowEventSink& sink);
    void buttonDown(int button, WindowEventSink& sink);
    void stickMoved(int value, WindowEventSink& sink);

    bool _started = false;
    std::map<int, _SDL_GameController*> _controllers; // by joystick instance id
    MenuFocus& _focus;
    MenuWalker _walker; // sources: buttons by their SDL numbers, or kStick
};

} // namespace mw::sdl
