#pragma once

#include "mw/services/AudioEngine.h"
#include "mw/Size.h"
#include "mw/sdl/WindowEventSink.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace mw::sdl {

class SdlRenderDevice;
class SdlWindow;

// SDL brought up for the game: the libraries, then either a window or, headless,
// an off-screen ARGB8888 surface with SDL's software renderer (video driver
// "dummy"); the engine's drawing, image and font backends installed over its
// renderer; and the engine's view of the frame size made the Director's view.
// The video driver is always chosen explicitly: "dummy" headless; for a window
// SDL_VIDEODRIVER when set, else x11 with DISPLAY, else wayland with
// WAYLAND_DISPLAY, else no window can open.
//
// A window logs what its drawing cost when the platform shuts down (logInfo).
// Shutting down resets the Director and puts headless backends back before
// the renderer goes, so no texture outlives it.
class SdlPlatform {
public:
    struct Options {
        Size frameSize{420, 700};
        bool headless = true;
        std::string title = "Marblewick";
        // A window's first size fits the screen (ScreenFit, growing by whole
        // multiples of designSize) instead of being frameSize exactly.
        bool fitScreen = false;
        Size designSize{480, 800};
        // The window's class (X11's WM_CLASS, Wayland's app id), which docks
        // match with the launcher entry; "" leaves SDL's own. The environment's
        // SDL_VIDEO_X11_WMCLASS and SDL_VIDEO_WAYLAND_WMCLASS still win.
        std::string windowClass;
        // A picture file for the window's icon; "" for none.
        std::string iconPath;
    };

    // Null and error set when SDL, the window or the renderer cannot start.
    static std::unique_ptr<SdlPlatform> start(const Options& options, std::string& error);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool isHeadless() const { return _window == nullptr; }
    // The window, null headless.
    SdlWindow* window() const { return _window.get(); }
    SdlRenderDevice& renderDevice() const { return *_device; }
    // Gives the Director this platform's view again, at the frame size of the
    // start (resetting the Director, as a game session's start does, drops it).
    void installView();

    // The window's sound through SDL_mixer; null headless (no device is touched).
    std::unique_ptr<AudioEngine> createAudioEngine() const;

    // Draws what the screen shows now and writes it as a PNG file.
    bool saveScreenshot(const std::string& path);
    // One frame of the game: runs the Director's frame (drawing it), shows it
    // in the window, and keeps the letterbox up to date with the window's size.
    // In the window a frame that shows exactly what the last one showed is
    // neither drawn nor presented (the logic, timers and actions still run).
    void runFrame(float dt);
    // In a window: hands the waiting events to sink, and while the window is
    // minimised waits for it to come back (a tenth of a second at most, so the
    // caller can look at its own reasons to stop). Headless: nothing.
    void pollEvents(WindowEventSink& sink);
    // In a window: sleeps until an event is waiting or milliseconds have
    // passed (SdlWindow::waitForEvent). Headless: returns at once.
    void waitForEvent(int milliseconds);

private:
    SdlPlatform() = default;
    bool startVideo(const Options& options, std::string& error);
    bool openWindow(const Options& options, std::string& error);
    void installBackends();
    void updateLetterbox();
    void present();

    bool _sdlStarted = false;
    std::string _title;
    Size _frameSize;
    std::unique_ptr<SdlWindow> _window;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _softwareRenderer = nullptr;
    SdlRenderDevice* _device = nullptr; // owned by the Director
};

} // namespace mw::sdl
