#pragma once

#include "mw/Application.h"

#include <functional>

class ModeScene;

// The game's application object: on launch it sets up the view and runs the
// loading scene; in the background the frame loop and the music stop, a game
// in play is saved as its continue and the settings store is flushed, since
// the process may not come back (the window minimised or hidden, the page's
// tab hidden, and a stop signal, which ends the run this way); coming
// back starts both again, except music that was already held paused before
// (a paused game's), which stays paused. A game in play pauses (its pause
// panel shows) when the application goes to the background or its window
// loses the focus.
class AppDelegate : public mw::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidLoseFocus() override;

    // The launch's view set-up alone: the engine's view (a 420 x 700 one titled
    // "Marblewick" when there is none), the 480 x 800 fixed-height design
    // resolution, content scale 1, frames of 1/60 s. Scripts start here.
    static void setUpView();

private:
    bool _musicPausedBeforeBackground = false;
    static void pauseTheGame();
    static void forEachGame(const std::function<void(ModeScene&)>& act);
};
