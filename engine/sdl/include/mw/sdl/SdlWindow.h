#pragma once

#include "mw/KeyCode.h"
#include "mw/Size.h"
#include "mw/sdl/GameControllers.h"
#include "mw/sdl/Letterbox.h"
#include "mw/sdl/MenuWalker.h"
#include "mw/sdl/WindowEventSink.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace mw {
class View;
}

namespace mw::sdl {

// A resizable desktop window with its renderer, and the translation of its
// events for the game. The picture keeps the frame size chosen at start
// (setFrameSize changes it and the window); when the player resizes the
// window, the picture scales uniformly with bars, and mouse positions are
// mapped back through the same letterbox.
//
// Input: the left mouse button down, drag and up are one touch (on a touch
// screen, the browser's among them, SDL turns the first finger into these
// same mouse events, so a finger is that one touch too); Escape is the
// back key; F1 and F2 are the spare keys 44 and 45; P and M are KeyCode::P
// and KeyCode::M; the arrows, Space and Enter walk the menu highlight or,
// without one, turn and fire (MenuWalker: Up and Down show the highlight,
// Space and Enter are both KeyCode::Space); F11 switches between the window
// and the whole screen (the picture keeps its bars); Ctrl+Q asks to close, as
// the window's close button does. Key repeats are dropped. Game controllers
// plugged in are read too (GameControllers), walking the same highlight.
// Typed text goes to the sink as text. Minimising and restoring the window
// are reported once each, and so is the loss of the keyboard focus.
class SdlWindow {
public:
    static std::unique_ptr<SdlWindow> create(const std::string& title, const Size& frameSize, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* renderer() const { return _renderer; }
    SDL_Window* sdlWindow() const { return _window; }
    // Which renderer draws, and why (RendererChoice).
    const std::string& drawingChoice() const { return _drawing; }

    const Size& frameSize() const { return _frameSize; }
    // Shows the picture file as the window's icon; false (and a log line) when
    // it cannot be read.
    bool setIcon(const std::string& path);
    void setFrameSize(const Size& frameSize);
    // Where the frame sits in the renderer's output, and in the window's
    // coordinates (which differ on high-density screens).
    Letterbox outputLetterbox() const;
    Letterbox windowLetterbox() const;

    bool isMinimised() const { return _minimised; }
    bool isFullscreen() const;
    // Between the window and the whole screen; back in a window, it has the
    // size it had before (even with no window manager to give it back).
    void toggleFullscreen();
    GameControllers& controllers() { return _controllers; }
    MenuFocus& focus() { return _focus; }
    // Whether the window was exposed or changed size (its picture may be lost
    // or too small) since the last call.
    bool takeExposed();

    // Hands every waiting event to the sink, mapping mouse points with view.
    void pollEvents(const View& view, WindowEventSink& sink);
    // Blocks (without spinning) until the window is restored or closed, or a
    // tenth of a second passes with no event, handing the events to the sink.
    void waitWhileMinimised(const View& view, WindowEventSink& sink);
    // Sleeps until an event is waiting (left for pollEvents) or milliseconds
    // have passed, on the window system's connection. With a game controller
    // attached SDL would look for events every millisecond instead: then it
    // returns at once.
    void waitForEvent(int milliseconds);
    // One SDL event, as pollEvents treats it (public for tests).
    void handleEvent(const SDL_Event& event, const View& view, WindowEventSink& sink);

    // The game's key for an SDL key that does not walk menus, or KeyCode::None.
    static KeyCode keyCodeFor(int sdlKey);

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const Size& frameSize);
    Vec2 toDesign(int windowX, int windowY, const View& view) const;
    void handleKey(const SDL_Event& event, WindowEventSink& sink);

    SDL_Window* _window;
    SDL_Renderer* _renderer;
    Size _frameSize;
    std::string _drawing;
    MenuFocus _focus;
    GameControllers _controllers{_focus};
    MenuWalker _keys{_focus}; // sources: SDL key codes
    bool _touching = false;
    bool _minimised = false;
    bool _exposed = false;
    // The window's size before it went fullscreen, to give back.
    int _windowedWidth = 0;
    int _windowedHeight = 0;
};

} // namespace mw::sdl
