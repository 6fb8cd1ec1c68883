#pragma once

#include <functional>

#include "mw/ActionManager.h"
#include "mw/EventDispatcher.h"
#include "mw/FontBackend.h"
#include "mw/ImageBackend.h"
#include "mw/ImageDecoder.h"
#include "mw/KeyCode.h"
#include "mw/PicturePreloader.h"
#include "mw/RefPtr.h"
#include "mw/RenderDevice.h"
#include "mw/Scene.h"
#include "mw/Scheduler.h"
#include "mw/Size.h"
#include "mw/TextureCache.h"
#include "mw/TransitionScene.h"
#include "mw/Vec2.h"
#include "mw/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mw {

// The one engine object that runs scenes and frames.
//
// Scenes: a stack; the top is on screen. replaceScene, pushScene, popScene and
// popToRootScene change the stack at once but the screen changes at the end of the
// current frame (several calls in one frame combine: only the scene finally on top
// is entered, only the scene that was on screen exits). A scene covered by a push
// exits and is entered again, as it was, when uncovered; scenes that leave the
// stack are cleaned up. A TransitionScene passed in is unwrapped and animates the
// change. runWithScene starts a scene at once, with no transition (onEnter then
// onEnterTransitionDidFinish), dropping whatever ran before.
//
// Frames: mainLoop(dt) runs exactly one frame: (1) queued touches and keys are
// delivered, (2) the scheduler runs the updates, then (3) the actions are stepped,
// (4) a running transition advances (and may finish), (5) scene changes asked for
// take effect, (6) the frame is drawn when asked, (7) the autorelease pool drains
// and, when a scene left the screen, the textures loaded from files that nothing
// holds any more are dropped (TextureCache::removeUnusedFileTextures).
// A frame asked to draw skips the scene walk when it has nothing to do: no input
// arrived, no update or action ran, no transition or scene change, no node changed
// since the frame drawn last, the frame geometry is the same and the render device
// does not need the frame (see RenderDevice::needsFrame). Such a frame leaves
// the Director idle (isIdle) until the next: a loop may then sleep until input
// comes, since only input (or work handed over from another thread) can change
// anything.
// While the animation is stopped, mainLoop does nothing (input stays queued).
//
// Coordinates: design points of the visible area, y up, as the scenes lay out.
// reset() returns the Director to a fresh state (no scenes, listeners, actions,
// schedules, cached textures, frames or animations, no view) and keeps the
// backends; tests call it between cases.
class Director {
public:
    static Director* getInstance();
    void reset();

    // View and resolution
    void setView(View* view);
    View* getView() const { return _view; }
    // The design area after the resolution policy (480 x 800 without a view).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // The window's size in pixels (the design size without a view).
    Size getFrameSize() const;
    void setContentScaleFactor(float factor) { _contentScaleFactor = factor; }
    float getContentScaleFactor() const { return _contentScaleFactor; }
    // A point in view coordinates (y down from the top of the design area) in world
    // coordinates (y up).
    Vec2 convertToGL(const Vec2& viewPoint) const;

    // Frame loop
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void mainLoop(float dt, bool draw = false);
    // One frame of the animation interval, drawn.
    void mainLoop();
    // Draws what the screen shows now, changing nothing.
    void drawScene();
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    unsigned long getTotalFrames() const { return _totalFrames; }
    // Frames whose drawing was asked for and skipped, having nothing to do.
    unsigned long getIdleFrames() const { return _idleFrames; }
    // Whether the last frame skipped its drawing, having nothing to do, and
    // nothing has changed or been queued for the next one since.
    bool isIdle() const;
    // Asks the application to end; the platform's loop stops when it sees it.
    void end() { _endRequested = true; }
    bool isEndRequested() const { return _endRequested; }

    // Scenes
    Scene* getRunningScene() const { return _shownScene; }
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Popping the only scene ends the application.
    void popScene();
    void popToRootScene();
    std::size_t getSceneStackSize() const { return _stack.size(); }
    bool isTransitionRunning() const { return _transition.has_value(); }
    // The scene being left during a transition, else null.
    Scene* getTransitionOutScene() const;

    // Input, queued for the next frame; touch locations in design points of the
    // visible area (origin at its bottom-left).
    void dispatchTouchBegan(float x, float y, int touchId = 0);
    void dispatchTouchMoved(float x, float y, int touchId = 0);
    void dispatchTouchEnded(float x, float y, int touchId = 0);
    void dispatchTouchCancelled(float x, float y, int touchId = 0);
    void dispatchKeyPressed(KeyCode code);
    void dispatchKeyReleased(KeyCode code);

    // One input as it is delivered to the scenes at the start of a frame.
    struct DeliveredInput {
        bool isTouch = true;
        EventDispatcher::TouchPhase phase = EventDispatcher::TouchPhase::Began;
        // Where the scenes get the touch: the visible area's design point
        // offset by the visible origin (which a frame taller than the design
        // puts below the scene's origin).
        Vec2 location;
        bool keyPressed = false;
        KeyCode key = KeyCode::None;
    };
    using InputObserver = std::function<void(const DeliveredInput&)>;
    // Told of every input just before the scenes get it (a recording of a
    // game); one at a time, an empty function for none; reset() removes it.
    void setInputObserver(InputObserver observer) { _inputObserver = std::move(observer); }
    // While set, the touches and keys of dispatch* go to the interceptor at
    // once, in design points of the visible area, and never reach the scenes
    // (a recorded game being watched takes the player's input to leave it);
    // the inputs of replay() pass. An empty function for none; reset() removes it.
    using InputInterceptor = std::function<void(const DeliveredInput&)>;
    void setInputInterceptor(InputInterceptor interceptor) { _inputInterceptor = std::move(interceptor); }
    // Queues one input of a recorded game for the next frame, as dispatch*
    // would with no interceptor; a touch's location as the observer saw it
    // (the scenes get it there, whatever the frame's shape).
    void replay(const DeliveredInput& input);

    // Services
    EventDispatcher* getEventDispatcher() { return &_eventDispatcher; }
    Scheduler* getScheduler() { return &_scheduler; }
    ActionManager* getActionManager() { return &_actionManager; }
    TextureCache* getTextureCache() { return &_textureCache; }
    // Pictures decoded ahead on worker threads with the image backend; what is
    // still pending is dropped (waited for) by reset() and before the image
    // backend changes, so no decoder outlives its backend.
    PicturePreloader* getPicturePreloader() { return &_picturePreloader; }

    // Backends (headless ones until the platform installs its own). Changing the
    // image or font backend empties the texture caches.
    void setRenderDevice(std::unique_ptr<RenderDevice> device);
    void setImageBackend(std::unique_ptr<ImageBackend> backend);
    void setFontBackend(std::unique_ptr<FontBackend> backend);
    RenderDevice& getRenderDevice() { return *_renderDevice; }
    ImageBackend& getImageBackend() { return *_imageBackend; }
    // Decodes a picture with the image backend on the decoder's worker thread;
    // the completion runs on the main thread in a later frame (reset() drops it).
    void decodeImageInBackground(std::vector<char> bytes, const ImageLimits& limits,
                                 ImageDecoder::Completion completion);
    ImageDecoder& getImageDecoder() { return _imageDecoder; }
    FontBackend& getFontBackend() { return *_fontBackend; }

    // The device's language as a two-letter lower-case code ("en", "vi"): the one
    // set with setCurrentLanguageCode, else from LC_ALL / LC_MESSAGES / LANG, else "en".
    std::string getCurrentLanguageCode() const;
    void setCurrentLanguageCode(const std::string& code) { _languageCode = code; }

private:
    Director();

    struct QueuedInput {
        bool isTouch = true;
        EventDispatcher::TouchPhase phase = EventDispatcher::TouchPhase::Began;
        int touchId = 0;
        Vec2 location;
        bool keyPressed = false;
        KeyCode key = KeyCode::None;
    };
    struct ActiveTransition {
        RefPtr<TransitionScene> transition;
        RefPtr<Scene> outScene;
        double elapsed = 0;
    };

    void queueTouch(EventDispatcher::TouchPhase phase, float x, float y, int touchId);
    void queueTouchAt(EventDispatcher::TouchPhase phase, const Vec2& location, int touchId);
    void queueKey(bool pressed, KeyCode code);
    // False when the interceptor took the input instead.
    bool passesInterceptor(const DeliveredInput& input) const;
    void deliverInput();
    void advanceTransition(float dt);
    void finishTransition();
    void applySceneChange();
    void requestChange(Scene* scene);
    void leaveStack(Scene* scene);
    bool isOnStack(const Scene* scene) const;
    void clearScenes();
    FrameInfo frameInfo() const;
    bool isStillSinceDrawn() const;

    RefPtr<View> _view;
    float _contentScaleFactor = 1;
    double _animationInterval = 1.0 / 60;
    bool _animating = true;
    bool _endRequested = false;
    unsigned long _totalFrames = 0;
    unsigned long _idleFrames = 0;
    bool _idle = false;
    bool _sceneLeft = false;
    // What the frame drawn last was drawn from.
    bool _drawnSinceReset = false;
    FrameInfo _drawnFrame;
    unsigned long _drawnChanges = 0;
    const Scene* _drawnScene = nullptr;

    std::vector<RefPtr<Scene>> _stack;
    RefPtr<Scene> _shownScene;
    std::vector<RefPtr<Scene>> _leavingScenes;
    RefPtr<TransitionScene> _pendingTransition;
    bool _changePending = false;
    std::optional<ActiveTransition> _transition;

    std::vector<QueuedInput> _input;
    InputObserver _inputObserver;
    InputInterceptor _inputInterceptor;
    EventDispatcher _eventDispatcher;
    Scheduler _scheduler;
    ActionManager _actionManager;
    TextureCache _textureCache;

    std::unique_ptr<RenderDevice> _renderDevice;
    std::shared_ptr<ImageBackend> _imageBackend;
    std::unique_ptr<FontBackend> _fontBackend;
    PicturePreloader _picturePreloader; // after the image backend: destroyed before it
    std::string _languageCode;
    // Last, so that its worker stops before the backends and the scheduler go.
    ImageDecoder _imageDecoder{_scheduler};
};

} // namespace mw
