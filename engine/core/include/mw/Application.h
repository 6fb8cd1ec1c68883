#pragma once

namespace mw {

// The game's application object: the platform calls it when the app has launched
// and when it goes to the background and comes back. One per process; the
// platform's run loop finds it through getInstance().
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    static Application* getInstance();

    // Sets up the view and runs the first scene; false stops the start-up.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The window lost the focus while staying on screen; nothing by default.
    virtual void applicationDidLoseFocus() {}
};

} // namespace mw
