/*
 * Passes a window's events on to the engine. Touches and keys go to the Director, fetched anew for
 * each event, while minimising, restoring and losing the focus go to the Application. Touch points
 * arrive already in design coordinates, so they are handed over unchanged. While there is no
 * Application instance, those three window events are dropped.
 */
#include "mw/sdl/DirectorEventSink.h"

#include "mw/Application.h"
#include "mw/Director.h"

namespace mw::sdl {

void DirectorEventSink::onTouch(TouchPhase phase, const Vec2& p)
{
    auto* director = Director::getInstance();
    switch (phase) {
    case TouchPhase::Began:
        director->dispatchTouchBegan(p.x, p.y);
        break;
    case TouchPhase::Moved:
        director->dispatchTouchMoved(p.x, p.y);
        break;
    case TouchPhase::Ended:
        director->dispatchTouchEnded(p.x, p.y);
        break;
    }
}

void DirectorEventSink::onKey(KeyCode code, bool pressed)
{
    if (pressed) {
        Director::getInstance()->dispatchKeyPressed(code);
    } else {
        Director::getInstance()->dispatchKeyReleased(code);
    }
}

void DirectorEventSink::onMinimised()
{
    if (Application* application = Application::getInstance()) {
        application->applicationDidEnterBackground();
    }
}

void DirectorEventSink::onRestored()
{
    if (Application* application = Application::getInstance()) {
        application->applicationWillEnterForeground();
    }
}

void DirectorEventSink::onFocusLost()
{
    if (Application* application = Application::getInstance()) {
        application->applicationDidLoseFocus();
    }
}

} // namespace mw::sdl
