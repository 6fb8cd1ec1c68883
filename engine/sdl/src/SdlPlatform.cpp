/*
 * Starts SDL for a real window or for an off-screen software picture, and plugs SDL drawing,
 * pictures and fonts into the shared Director. start() works in a fixed order: video first, then
 * the backends that need its renderer, then the view. From then on each run frame refreshes the
 * letterbox, lets the Director draw into the render device and presents the result. After
 * start-up, whether _window is set tells the two modes apart; without one, presenting, polling and
 * waiting do nothing. The Director owns the render device and this class keeps a bare pointer to
 * it, so teardown has an order too.
 */
#include "mw/sdl/SdlPlatform.h"

#include "mw/Director.h"
#include "mw/HeadlessFontBackend.h"
#include "mw/HeadlessImageBackend.h"
#include "mw/Log.h"
#include "mw/NullRenderDevice.h"
#include "mw/View.h"
#include "mw/sdl/SdlAudioEngine.h"
#include "mw/sdl/SdlFontBackend.h"
#include "mw/sdl/SdlImageBackend.h"
#include "mw/sdl/ScreenFit.h"
#include "mw/sdl/SdlRenderDevice.h"
#include "mw/sdl/SdlView.h"
#include "mw/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace mw::sdl {

namespace {

// The video driver for a window, or "" when there is no display to open one on.
std::string windowVideoDriver()
{
    // An empty variable counts as unset, here and below: SDL_VIDEODRIVER="" falls through to the
    // display checks. With both DISPLAY and WAYLAND_DISPLAY set, x11 wins because it is tested
    // first.
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen != nullptr && *chosen != '\0') {
        return chosen;
    }
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != '\0') {
        return "x11";
    }
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland != nullptr && *wayland != '\0') {
        return "wayland";
    }
    return "";
}

} // namespace

// When startVideo fails, the half-started platform is destroyed on return, and its destructor
// undoes just the steps that were reached. The title and frame size must be stored before
// installView(), which reads them.
std::unique_ptr<SdlPlatform> SdlPlatform::start(const Options& options, std::string& error)
{
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    if (!platform->startVideo(options, error)) {
        return nullptr;
    }
    platform->_title = options.title;
    platform->_frameSize = options.frameSize;
    platform->installBackends();
    platform->installView();
    return platform;
}

void SdlPlatform::installView()
{
    auto* director = Director::getInstance();
    if (_window) {
        director->setView(SdlView::create(_window.get(), _title));
    } else {
        director->setView(View::create(_title, _frameSize));
    }
}

// The driver hint and the window class must be in place before SDL_Init, which chooses and opens
// the driver. A failure part way leaves what was already made in the members, for the destructor
// to release.
bool SdlPlatform::startVideo(const Options& options, std::string& error)
{
    const std::string driver = options.headless ? "dummy" : windowVideoDriver();
    if (driver.empty()) {
        error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    // Overrides SDL_VIDEODRIVER too: a headless run never opens a display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    if (!options.windowClass.empty()) {
        // SDL 2.26 reads these from the environment as its video starts (a
        // value the user set stays).
        setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = "cannot start SDL video (" + driver + "): " + SDL_GetError();
        return false;
    }
    // Set as soon as SDL_Init succeeds, so that a later failure, such as TTF_Init, still has the
    // destructor shut SDL down.
    _sdlStarted = true;
    // Whatever is still scaled or turned on the way is filtered, not sampled.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // SDL's renderers draw flat pictures: a GL window (WebGL in the page)
    // needs no depth buffer, which would be cleared with every frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    // Rounded to the nearest pixel before the check: a width of 0.4 becomes 0 and is refused, 0.5
    // becomes 1 and passes.
    const int width = static_cast<int>(std::lround(options.frameSize.width));
    const int height = static_cast<int>(std::lround(options.frameSize.height));
    if (width <= 0 || height <= 0) {
        error = "the frame size must be positive";
        return false;
    }
    if (!options.headless) {
        return openWindow(options, error);
    }
    // The headless renderer draws straight into this surface's memory, so the surface has to
    // outlive the renderer.
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    _softwareRenderer = _surface != nullptr ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
    if (_softwareRenderer == nullptr) {
        error = std::string("cannot make the off-screen picture: ") + SDL_GetError();
        return false;
    }
    return true;
}

// The requested frame size stands unless fitting is asked for and the display reports a usable
// area.
bool SdlPlatform::openWindow(const Options& options, std::string& error)
{
    Size size = options.frameSize;
    if (options.fitScreen) {
        if (const std::optional<Size> usable = ScreenFit::usableDisplayArea()) {
            size = ScreenFit::firstWindowSize(options.frameSize, options.designSize, *usable);
        }
    }
    _window = SdlWindow::create(options.title, size, error);
    if (_window && !options.iconPath.empty()) {
        _window->setIcon(options.iconPath);
    }
    return _window != nullptr;
}

void SdlPlatform::installBackends()
{
    // The device, the pictures and the fonts share one renderer, because an SDL texture can be
    // drawn only by the renderer that made it.
    SDL_Renderer* renderer = _window ? _window->renderer() : _softwareRenderer;
    auto device = std::make_unique<SdlRenderDevice>(renderer);
    // A window keeps showing its last picture while nothing on screen changes.
    device->setSkipUnchangedFrames(_window != nullptr);
    if (_window) {
        device->setOutputFormat(SDL_GetWindowPixelFormat(_window->sdlWindow()));
        // SDL's software renderer draws into the window's own surface, which
        // keeps its picture: only damage is redrawn and presented. Renderers
        // that swap buffers redraw whole frames.
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0 && std::string(info.name) == "software") {
            device->setRedrawDamageOnly(true);
            device->setPartialPresentWindow(_window->sdlWindow());
        }
    }
    // Taken before the move below hands the device to the Director. updateLetterbox() at the end
    // needs it set.
    _device = device.get();
    auto* director = Director::getInstance();
    director->setRenderDevice(std::move(device));
    director->setImageBackend(std::make_unique<SdlImageBackend>(renderer));
    director->setFontBackend(std::make_unique<SdlFontBackend>(renderer, SdlFontBackend::standardDefaultFonts()));
    updateLetterbox();
}

// Whatever uses the renderer goes first: the Director is reset and given headless backends, then
// the window or the software renderer goes, then the surface under it, and the SDL libraries last.
SdlPlatform::~SdlPlatform()
{
    if (_window != nullptr && _device != nullptr) {
        const SdlRenderDevice::Statistics& drawn = _device->statistics();
        // At least 1, so that a run that repainted nothing does not divide by zero. 300 pixels
        // painted for 200 repainted are logged as 1.50.
        const auto repainted = static_cast<double>(std::max(drawn.repaintedPixels, 1ull));
        logInfo("drawing: %lu frames drawn, %lu of them whole; %llu pixels painted for %llu repainted (%.2f a pixel)",
                drawn.frames, drawn.wholeFrames, drawn.paintedPixels, drawn.repaintedPixels,
                static_cast<double>(drawn.paintedPixels) / repainted);
    }
    // Null when start-up failed before installBackends(); the Director was not touched then and is
    // left alone.
    if (_device != nullptr) {
        auto* director = Director::getInstance();
        director->reset();
        director->setRenderDevice(std::make_unique<NullRenderDevice>());
        director->setImageBackend(std::make_unique<HeadlessImageBackend>());
        director->setFontBackend(std::make_unique<HeadlessFontBackend>());
    }
    _window.reset();
    if (_softwareRenderer != nullptr) {
        SDL_DestroyRenderer(_softwareRenderer);
    }
    if (_surface != nullptr) {
        SDL_FreeSurface(_surface);
    }
    if (_sdlStarted) {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

// A headless run gets null, so the caller must cope with having no audio engine.
std::unique_ptr<AudioEngine> SdlPlatform::createAudioEngine() const
{
    if (isHeadless()) {
        return nullptr;
    }
    return std::make_unique<SdlAudioEngine>();
}

void SdlPlatform::updateLetterbox()
{
    if (_window) {
        _device->setLetterbox(_window->outputLetterbox());
    }
}

void SdlPlatform::present()
{
    if (_window) {
        _device->present();
    }
}

// The device is invalidated so that the scene is redrawn whole even if nothing changed. The
// picture is read before present(), since a renderer that swaps buffers need not keep its contents
// afterwards.
bool SdlPlatform::saveScreenshot(const std::string& path)
{
    updateLetterbox();
    _device->invalidate();
    Director::getInstance()->drawScene();
    const bool saved = _device->saveScreenshot(path);
    present();
    return saved;
}

// The letterbox comes first, so that a window resized since the last frame is drawn with its new
// scale and offset.
void SdlPlatform::runFrame(float dt)
{
    updateLetterbox();
    Director::getInstance()->mainLoop(dt, _window != nullptr);
    present();
}

void SdlPlatform::pollEvents(WindowEventSink& sink)
{
    View* view = Director::getInstance()->getView();
    if (!_window || view == nullptr) {
        return;
    }
    _window->pollEvents(*view, sink);
    if (_window->isMinimised()) {
        _window->waitWhileMinimised(*view, sink);
    }
    // Asked after both calls that handle events, so that an exposure noted during the minimised
    // wait counts too. The next frame is then redrawn whole.
    if (_window->takeExposed()) {
        _device->invalidate();
    }
}

// Returns at once in a headless run, without pausing.
void SdlPlatform::waitForEvent(int milliseconds)
{
    if (_window != nullptr) {
        _window->waitForEvent(milliseconds);
    }
}

} // namespace mw::sdl
