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

GameControllers::GameControllers(MenuFocus& focus) : focus_(focus), walker_(focus) {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) {
        log("game controllers are not available: %s", SDL_GetError());
    }
}

GameControllers::~GameControllers() {
    for (const auto& [id, controller] : controllers_) {
        SDL_GameControllerClose(controller);
    }
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool GameControllers::handleEvent(const SDL_Event& event, WindowEventSink& sink) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        plugged(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        unplugged(event.cdevice.which, sink);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
        buttonDown(event.cbutton.button, sink);
        return true;
    case SDL_CONTROLLERBUTTONUP:
        walker_.release(event.cbutton.button, sink);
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

void GameControllers::plugged(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        log("game controller %d cannot be opened: %s", deviceIndex, SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (controllers_.count(id) != 0) {
        SDL_GameControllerClose(controller);  // already open: SDL counted this opening
        return;
    }
    controllers_[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    logInfo("game controller plugged in: %s", name != nullptr ? name : "unnamed");
}

void GameControllers::unplugged(int instanceId, WindowEventSink& sink) {
    const auto found = controllers_.find(instanceId);
    if (found == controllers_.end()) {
        return;
    }
    SDL_GameControllerClose(found->second);
    controllers_.erase(found);
    logInfo("game controller unplugged");
    walker_.releaseAll(sink);
}

void GameControllers::buttonDown(int button, WindowEventSink& sink) {
    using Button = MenuWalker::Button;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        walker_.press(button, Button::Up, sink);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        walker_.press(button, Button::Down, sink);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        walker_.press(button, Button::Left, sink);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        walker_.press(button, Button::Right, sink);
        break;
    case SDL_CONTROLLER_BUTTON_A:
        walker_.press(button, Button::Activate, sink);
        break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
        if (!walker_.isHeld(button)) {
            walker_.hold(button, KeyCode::Back, sink);
        }
        break;
    default:
        break;
    }
}

void GameControllers::stickMoved(int value, WindowEventSink& sink) {
    const KeyCode holding = walker_.heldKey(kStick);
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
    walker_.release(kStick, sink);
    if (wanted != KeyCode::None) {
        walker_.hold(kStick, wanted, sink);
    }
}

} // namespace mw::sdl
