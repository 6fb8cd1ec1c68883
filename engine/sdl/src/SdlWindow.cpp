/*
 * Runs the game's one SDL window and turns SDL events into calls on a WindowEventSink. Events come
 * in through pollEvents, or through waitWhileMinimised while the window is out of sight, and both
 * pass them to handleEvent, which offers them to the controllers first and sends keys on to
 * handleKey. Mouse positions go through the window letterbox and the view, so the sink gets design
 * coordinates. Between calls the object remembers whether a press is under way, whether the window
 * is minimised, and whether the picture must be drawn again, which takeExposed reports.
 */
#include "mw/sdl/SdlWindow.h"

#include "mw/Log.h"
#include "mw/View.h"
#include "mw/sdl/RendererChoice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <optional>
#include <utility>

namespace mw::sdl {

namespace {

// How long a minimised window's wait lasts before the loop looks at its own
// reasons to stop (a signal), in milliseconds.
constexpr int kMinimisedWakeMilliseconds = 100;

// Rounds to the nearest whole pixel, halves away from zero: 479.5 gives 480, where a plain cast
// would give 479.
int pixels(float size)
{
    return static_cast<int>(std::lround(size));
}

// An empty result means the key does not walk menus, and handleKey goes on to try it with
// keyCodeFor.
std::optional<MenuWalker::Button> walkingButton(SDL_Keycode key)
{
    switch (key) {
    case SDLK_UP:
        return MenuWalker::Button::Up;
    case SDLK_DOWN:
        return MenuWalker::Button::Down;
    case SDLK_LEFT:
        return MenuWalker::Button::Left;
    case SDLK_RIGHT:
        return MenuWalker::Button::Right;
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return MenuWalker::Button::Activate;
    default:
        return std::nullopt;
    }
}

} // namespace

// Returns null on failure, with SDL's reason in error when it was the window that could not be
// opened.
std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, const Size& frameSize, std::string& error)
{
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixels(frameSize.width),
                         pixels(frameSize.height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    std::string chosen;
    SDL_Renderer* renderer = RendererChoice::create(window, chosen, error);
    if (renderer == nullptr) {
        // No SdlWindow owns the window yet, so it has to be destroyed here or it would leak.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    auto made = std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, frameSize));
    made->_drawing = chosen;
    return made;
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const Size& frameSize)
    : _window(window),
      _renderer(renderer),
      _frameSize(frameSize)
{
}

SdlWindow::~SdlWindow()
{
    // The renderer draws into the window, so it goes first.
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
}

bool SdlWindow::setIcon(const std::string& path)
{
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (icon == nullptr) {
        log("the window icon %s cannot be read: %s", path.c_str(), IMG_GetError());
        return false;
    }
    // SDL keeps its own copy of the icon, so the surface can be freed straight after.
    SDL_SetWindowIcon(_window, icon);
    SDL_FreeSurface(icon);
    return true;
}

void SdlWindow::setFrameSize(const Size& frameSize)
{
    _frameSize = frameSize;
    SDL_SetWindowSize(_window, pixels(frameSize.width), pixels(frameSize.height));
}

// Measured in the renderer's output pixels, for drawing. On a high-DPI display these outnumber the
// window's units: a window of 480 x 800 may have an output of 960 x 1600.
Letterbox SdlWindow::outputLetterbox() const
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    return Letterbox::fit(_frameSize, Size(static_cast<float>(width), static_cast<float>(height)));
}

// Measured in window units, the ones mouse events use. Taking the output size here would misplace
// touches on a high-DPI display.
Letterbox SdlWindow::windowLetterbox() const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return Letterbox::fit(_frameSize, Size(static_cast<float>(width), static_cast<float>(height)));
}

Vec2 SdlWindow::toDesign(int windowX, int windowY, const View& view) const
{
    const Vec2 framePixel = windowLetterbox().toPicture(Vec2(static_cast<float>(windowX), static_cast<float>(windowY)));
    // A point of the visible area, as the director's touches and scripts take it.
    return view.frameToDesign(framePixel) - view.getVisibleOrigin();
}

KeyCode SdlWindow::keyCodeFor(int sdlKey)
{
    switch (sdlKey) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_F1:
        return KeyCode::Spare44;
    case SDLK_F2:
        return KeyCode::Spare45;
    case SDLK_p:
        return KeyCode::P;
    case SDLK_m:
        return KeyCode::M;
    default:
        return KeyCode::None;
    }
}

bool SdlWindow::isFullscreen() const
{
    // SDL_WINDOW_FULLSCREEN_DESKTOP is made of several bits and shares one with plain fullscreen,
    // so the whole mask is compared; a test for non-zero would accept either mode.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::toggleFullscreen()
{
    const bool leaving = isFullscreen();
    if (!leaving) {
        // Has to be read before the switch, since afterwards the window reports its fullscreen
        // size.
        SDL_GetWindowSize(_window, &_windowedWidth, &_windowedHeight);
    }
    if (SDL_SetWindowFullscreen(_window, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log("cannot switch the window to or from fullscreen: %s", SDL_GetError());
        return;
    }
    // Without a window manager nothing gives the window its size back, and
    // nothing asks for the picture again: both are done here.
    if (leaving && _windowedWidth > 0 && _windowedHeight > 0) {
        SDL_SetWindowSize(_window, _windowedWidth, _windowedHeight);
    }
    _exposed = true;
}

void SdlWindow::handleEvent(const SDL_Event& event, const View& view, WindowEventSink& sink)
{
    using Phase = WindowEventSink::TouchPhase;
    // An event the controllers take goes no further.
    if (_controllers.handleEvent(event, sink)) {
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        sink.onCloseRequested();
        break;
    case SDL_WINDOWEVENT:
        // Only ever raised here, so an exposure followed by other window events is kept until
        // takeExposed clears it.
        _exposed = _exposed || event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            sink.onCloseRequested();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            sink.onFocusLost();
        } else if ((event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN) &&
                   !_minimised) {
            // Hidden (unmapped; in the page, a hidden tab) is out of sight as minimised is.
            _minimised = true;
            // Minimised and hidden can both arrive for one disappearance; the flag lets only the
            // first through, so the sink hears onMinimised once and later one matching onRestored.
            sink.onMinimised();
        } else if ((event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                    event.window.event == SDL_WINDOWEVENT_EXPOSED) &&
                   _minimised) {
            _minimised = false;
            sink.onRestored();
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // The left button acts as a single finger. Moves and releases count only after a press
        // seen here, so the sink never gets Moved or Ended without Began.
        if (event.button.button == SDL_BUTTON_LEFT && !_touching) {
            _touching = true;
            sink.onTouch(Phase::Began, toDesign(event.button.x, event.button.y, view));
        }
        break;
    case SDL_MOUSEMOTION:
        if (_touching) {
            sink.onTouch(Phase::Moved, toDesign(event.motion.x, event.motion.y, view));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && _touching) {
            _touching = false;
            sink.onTouch(Phase::Ended, toDesign(event.button.x, event.button.y, view));
        }
        break;
    case SDL_TEXTINPUT:
        sink.onText(event.text.text);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event, sink);
        break;
    default:
        break;
    }
}

void SdlWindow::handleKey(const SDL_Event& event, WindowEventSink& sink)
{
    const SDL_Keycode key = event.key.keysym.sym;
    const bool down = event.type == SDL_KEYDOWN;
    // Comes before the repeat check so that holding Backspace goes on deleting; every other key
    // acts once per press.
    if (down && key == SDLK_BACKSPACE) {
        sink.onDeleteBackward();
        return;
    }
    if (event.key.repeat != 0) {
        return;
    }
    if (key == SDLK_F11) {
        // The release is swallowed too, so neither half of the shortcut reaches the sink as a key.
        if (down) {
            toggleFullscreen();
        }
        return;
    }
    if (key == SDLK_q && (event.key.keysym.mod & KMOD_CTRL) != 0) {
        if (down) {
            sink.onCloseRequested();
        }
        return;
    }
    if (const std::optional<MenuWalker::Button> button = walkingButton(key)) {
        down ? _keys.press(key, *button, sink) : _keys.release(key, sink);
        return;
    }
    const KeyCode code = keyCodeFor(key);
    if (code != KeyCode::None) {
        sink.onKey(code, down);
    }
}

void SdlWindow::pollEvents(const View& view, WindowEventSink& sink)
{
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        handleEvent(event, view, sink);
    }
}

bool SdlWindow::takeExposed()
{
    // Reads and clears in one step: a second call gives false until something exposes the window
    // again.
    return std::exchange(_exposed, false);
}

// Returns once the window is back, a close is requested, or kMinimisedWakeMilliseconds pass
// without an event, so the caller has to call it again while the window stays minimised.
void SdlWindow::waitWhileMinimised(const View& view, WindowEventSink& sink)
{
    SDL_Event event;
    while (_minimised && SDL_WaitEventTimeout(&event, kMinimisedWakeMilliseconds) == 1) {
        handleEvent(event, view, sink);
        // handleEvent has already told the sink, but _minimised is still set, so without this
        // return the loop would wait on and delay the close.
        if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            return;
        }
    }
}

void SdlWindow::waitForEvent(int milliseconds)
{
    if (SDL_NumJoysticks() == 0) {
        // A null event leaves what arrived in the queue for the next pollEvents. With a joystick
        // attached there is no wait at all, so the caller cannot assume that time has passed.
        SDL_WaitEventTimeout(nullptr, milliseconds);
    }
}

} // namespace mw::sdl
