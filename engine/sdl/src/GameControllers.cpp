/*
 * Turns SDL's game controller events into menu steps, key presses and touches. Open controllers
 * are kept by instance id, and all of them feed one MenuWalker, whose held table remembers what
 * each button or the stick pressed so that letting go undoes exactly that. The stick has no button
 * number, so it takes an entry of its own there.
 */
#include "mw/sdl/GameControllers.h"

#include "mw/Log.h"

#include <SDL.h>

#include <cstdlib>

namespace mw::sdl {

namespace {

// The left stick's entry in the held table (buttons use their SDL numbers).
constexpr int kStick = -1;
// The stick holds an arrow past half way and lets it go inside a quarter.
constexpr int kStickHold = 16384;
constexpr int kStickLetGo = 8192;

} // namespace

GameControllers::GameControllers(MenuFocus& focus) : _focus(focus), _walker(focus)
{
    _started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_started) {
        log("game controllers are not available: %s", SDL_GetError());
    }
}

GameControllers::~GameControllers()
{
    // The controllers are closed before the subsystem they belong to is shut down.
    for (const auto& [id, controller] : _controllers) {
        SDL_GameControllerClose(controller);
    }
    if (_started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool GameControllers::handleEvent(const SDL_Event& event, WindowEventSink& sink)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // SDL gives a device index when a controller is added but an instance id when it is
        // removed; plugged() turns the first into the second.
        plugged(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        unplugged(event.cdevice.which, sink);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
        buttonDown(event.cbutton.button, sink);
        return true;
    case SDL_CONTROLLERBUTTONUP:
        // Releasing a button that holds nothing, such as Up after a menu step, does nothing.
        _walker.release(event.cbutton.button, sink);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            stickMoved(event.caxis.value, sink);
        }
        return true;
    default:
        return false;
    }
}

void GameControllers::plugged(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        log("game controller %d cannot be opened: %s", deviceIndex, SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (_controllers.count(id) != 0) {
        SDL_GameControllerClose(controller); // already open: SDL counted this opening
        return;
    }
    _controllers[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    logInfo("game controller plugged in: %s", name != nullptr ? name : "unnamed");
}

void GameControllers::unplugged(int instanceId, WindowEventSink& sink)
{
    const auto found = _controllers.find(instanceId);
    if (found == _controllers.end()) {
        return;
    }
    SDL_GameControllerClose(found->second);
    _controllers.erase(found);
    logInfo("game controller unplugged");
    // The held table does not say which controller an entry came from, so everything is let go,
    // including what another controller holds. Otherwise a key held on the lost controller would
    // stay down, as no button up would follow.
    _walker.releaseAll(sink);
}

void GameControllers::buttonDown(int button, WindowEventSink& sink)
{
    using Button = MenuWalker::Button;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        _walker.press(button, Button::Up, sink);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        _walker.press(button, Button::Down, sink);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        _walker.press(button, Button::Left, sink);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        _walker.press(button, Button::Right, sink);
        break;
    case SDL_CONTROLLER_BUTTON_A:
        _walker.press(button, Button::Activate, sink);
        break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
        // hold() does not check for an earlier press itself, unlike press(), so a repeated button
        // down is stopped here.
        if (!_walker.isHeld(button)) {
            _walker.hold(button, KeyCode::Back, sink);
        }
        break;
    default:
        break;
    }
}

// Between the two thresholds the stick keeps what it holds, so a wavering stick does not flicker.
// For example, 20000 presses the right arrow, 10000 keeps it down, and 8000 lets it go.
void GameControllers::stickMoved(int value, WindowEventSink& sink)
{
    const KeyCode holding = _walker.heldKey(kStick);
    KeyCode wanted = holding;
    if (value <= -kStickHold) {
        wanted = KeyCode::LeftArrow;
    } else if (value >= kStickHold) {
        wanted = KeyCode::RightArrow;
    } else if (std::abs(value) < kStickLetGo) {
        wanted = KeyCode::None;
    }
    if (wanted == holding) {
        return;
    }
    // The old arrow goes up before the new one goes down, as when the stick jumps from 20000 to
    // -20000 in one event.
    _walker.release(kStick, sink);
    if (wanted != KeyCode::None) {
        _walker.hold(kStick, wanted, sink);
    }
}

} // namespace mw::sdl
