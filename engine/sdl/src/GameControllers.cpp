#include "mw/sdl/GameControllers.h"

#include "mw/Log.h"
#include "mw/Menu.h"

#include <SDL.h>

#include <cstdlib>

namespace mw::sdl {

namespace {

// The left stick's entry in the held table (buttons use their SDL numbers).
constexpr int kStick = -1;
// The stick holds an arrow past half way and lets it go inside a quarter.
constexpr int kStickHold = 16384;
constexpr int kStickLetGo = 8192;
// How far a page-turning swipe moves, in design points.
constexpr float kSwipeLength = 150;

} // namespace

GameControllers::GameControllers() {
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
        release(event.cbutton.button, sink);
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
    while (!held_.empty()) {
        release(held_.begin()->first, sink);
    }
}

void GameControllers::buttonDown(int button, WindowEventSink& sink) {
    if (held_.count(button) != 0) {
        return;
    }
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        focus_.move(MenuFocus::Direction::Up);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        focus_.move(MenuFocus::Direction::Down);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: {
        const bool left = button == SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        if (focus_.highlighted() != nullptr) {
            if (!focus_.move(left ? MenuFocus::Direction::Left : MenuFocus::Direction::Right)) {
                swipePast(left, sink);
            }
        } else {
            hold(button, left ? KeyCode::LeftArrow : KeyCode::RightArrow, sink);
        }
        break;
    }
    case SDL_CONTROLLER_BUTTON_A:
        if (const std::optional<Vec2> point = focus_.touchPoint()) {
            sink.onTouch(WindowEventSink::TouchPhase::Began, *point);
            held_[button] = Held{KeyCode::None, true, *point};
        } else {
            hold(button, KeyCode::Space, sink);
        }
        break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
        hold(button, KeyCode::Back, sink);
        break;
    default:
        break;
    }
}

void GameControllers::swipePast(bool left, WindowEventSink& sink) {
    const auto* menu = dynamic_cast<const Menu*>(focus_.highlighted()->getParent());
    if (menu == nullptr || menu->isEnabled()) {
        return;
    }
    const Vec2 start = *focus_.touchPoint();
    const Vec2 end = start + Vec2(left ? kSwipeLength : -kSwipeLength, 0);
    focus_.clear();
    sink.onTouch(WindowEventSink::TouchPhase::Began, start);
    sink.onTouch(WindowEventSink::TouchPhase::Moved, end);
    sink.onTouch(WindowEventSink::TouchPhase::Ended, end);
}

void GameControllers::hold(int source, KeyCode key, WindowEventSink& sink) {
    sink.onKey(key, true);
    held_[source] = Held{key, false, Vec2()};
}

void GameControllers::release(int source, WindowEventSink& sink) {
    const auto found = held_.find(source);
    if (found == held_.end()) {
        return;
    }
    const Held held = found->second;
    held_.erase(found);
    if (held.key != KeyCode::None) {
        sink.onKey(held.key, false);
    }
    if (held.touching) {
        sink.onTouch(WindowEventSink::TouchPhase::Ended, held.touchPoint);
    }
}

void GameControllers::stickMoved(int value, WindowEventSink& sink) {
    const auto current = held_.find(kStick);
    const KeyCode holding = current == held_.end() ? KeyCode::None : current->second.key;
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
    release(kStick, sink);
    if (wanted != KeyCode::None) {
        hold(kStick, wanted, sink);
    }
}

} // namespace mw::sdl
