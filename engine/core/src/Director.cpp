/*
 * Runs the frame loop and holds what a frame needs: queued input, the scene stack, the running
 * transition and the backends. Each mainLoop call delivers input, steps scheduler, actions and
 * transition, applies a requested scene change, then draws unless the picture would be the same.
 * replaceScene, pushScene and the pop calls edit the stack at once but only mark a change;
 * applySceneChange later compares the top of the stack with _shownScene and makes the enter and
 * exit calls. runWithScene switches at once. Outside clearScenes, a scene still on the stack is
 * not cleaned up, so it can be shown again.
 */
#include "mw/Director.h"
#include "mw/DesktopLocale.h"

#include "mw/AnimationCache.h"
#include "mw/AutoreleasePool.h"
#include "mw/HeadlessFontBackend.h"
#include "mw/HeadlessImageBackend.h"
#include "mw/Log.h"
#include "mw/NullRenderDevice.h"
#include "mw/SpriteFrameCache.h"

#include <algorithm>
#include <utility>

namespace mw {

namespace {

// Slack for summed frame times: 0.4999995 s of a 0.5 s transition counts as finished instead of
// costing one more frame.
constexpr double kTimeTolerance = 1e-6;
const Size kDefaultDesignSize(480, 800);

// Gives null for a null scene as well as for a plain one, so requestChange(nullptr) needs no check
// of its own.
TransitionScene* asTransition(Scene* scene)
{
    return dynamic_cast<TransitionScene*>(scene);
}

} // namespace

Director* Director::getInstance()
{
    // Never destroyed: nodes still alive at exit may call back into it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _renderDevice(std::make_unique<NullRenderDevice>()),
      _imageBackend(std::make_unique<HeadlessImageBackend>()),
      _fontBackend(std::make_unique<HeadlessFontBackend>())
{
}

// Keeps the render, image and font backends. Scenes go before the dispatcher, actions and
// scheduler are emptied, so whatever their exit callbacks leave there is removed too.
void Director::reset()
{
    _picturePreloader.drop();
    clearScenes();
    _input.clear();
    _inputObserver = nullptr;
    _inputInterceptor = nullptr;
    _eventDispatcher.removeAllEventListeners();
    _eventDispatcher.setEnabled(true);
    _actionManager.removeAllActions();
    _imageDecoder.cancelAll();
    _scheduler.removeAll();
    // Pooled objects may hold sprite frames or textures, so they are released before the caches
    // are emptied. The drain at the end takes what the steps between have pooled.
    AutoreleasePool::getInstance().drain();
    AnimationCache::getInstance()->removeAllAnimations();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    _textureCache.removeAllTextures();
    _view = nullptr;
    _contentScaleFactor = 1;
    _animationInterval = 1.0 / 60;
    _animating = true;
    _endRequested = false;
    _totalFrames = 0;
    _idleFrames = 0;
    _idle = false;
    _sceneLeft = false;
    _drawnSinceReset = false;
    _drawnScene = nullptr;
    _languageCode.clear();
    AutoreleasePool::getInstance().drain();
}

// --- view ------------------------------------------------------------------

void Director::setView(View* view)
{
    _view = view;
}

Size Director::getWinSize() const
{
    return _view ? _view->getDesignResolutionSize() : kDefaultDesignSize;
}

Size Director::getVisibleSize() const
{
    return _view ? _view->getVisibleSize() : kDefaultDesignSize;
}

Vec2 Director::getVisibleOrigin() const
{
    return _view ? _view->getVisibleOrigin() : Vec2::ZERO;
}

Size Director::getFrameSize() const
{
    return _view ? _view->getFrameSize() : kDefaultDesignSize;
}

// View points count y down from the top, world points count it up from the visible origin: with
// origin (0, 0) and a visible height of 800, (10, 100) becomes (10, 700).
Vec2 Director::convertToGL(const Vec2& viewPoint) const
{
    Vec2 origin = getVisibleOrigin();
    return {origin.x + viewPoint.x, origin.y + getVisibleSize().height - viewPoint.y};
}

std::string Director::getCurrentLanguageCode() const
{
    return _languageCode.empty() ? DesktopLocale::languageCode() : _languageCode;
}

// --- backends --------------------------------------------------------------

void Director::setRenderDevice(std::unique_ptr<RenderDevice> device)
{
    if (!device) return;
    _renderDevice = std::move(device);
    // The new device has shown nothing yet, so the next frame must be drawn even if no node has
    // changed.
    _drawnSinceReset = false;
}

// A null backend is ignored. Pictures that came from the old backend are dropped before it is
// replaced, so the caches don't mix the two.
void Director::setImageBackend(std::unique_ptr<ImageBackend> backend)
{
    if (!backend) return;
    _picturePreloader.drop();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    _textureCache.removeAllTextures();
    _imageBackend = std::move(backend);
}

void Director::decodeImageInBackground(std::vector<char> bytes, const ImageLimits& limits,
                                       ImageDecoder::Completion completion)
{
    _imageDecoder.decode(_imageBackend, std::move(bytes), limits, std::move(completion));
}

void Director::setFontBackend(std::unique_ptr<FontBackend> backend)
{
    if (backend) _fontBackend = std::move(backend);
}

// --- frame loop ------------------------------------------------------------

void Director::mainLoop()
{
    mainLoop(static_cast<float>(_animationInterval), true);
}

// While not animating, nothing moves: input stays queued and the pool is not drained. With draw
// false the frame is stepped but neither drawn nor counted as idle.
void Director::mainLoop(float dt, bool draw)
{
    if (!_animating) return;
    ++_totalFrames;
    _picturePreloader.decodeNext(); // where decoding waits to be asked for: one picture a frame
    // Read before deliverInput empties the queue, so a frame that handled input doesn't pass for
    // idle.
    bool busy = !_input.empty() || _transition.has_value() || _changePending;
    deliverInput();
    // update stands left of || because the operator would skip the call once busy is true.
    busy = _scheduler.update(dt) || busy;
    busy = _actionManager.update(dt) || busy;
    // The running transition moves on before a change is applied, so one started in this frame is
    // first drawn at elapsed 0 instead of losing a whole dt.
    advanceTransition(dt);
    applySceneChange();
    _idle = draw && !busy && isStillSinceDrawn();
    if (_idle) {
        ++_idleFrames;
    } else if (draw) {
        drawScene();
    }
    // Drained after drawing, so objects pooled during the frame live through it, and before the
    // texture sweep, since a pooled object may be the last user of a texture.
    AutoreleasePool::getInstance().drain();
    if (std::exchange(_sceneLeft, false)) {
        _textureCache.removeUnusedFileTextures(); // the pictures of the scenes that are gone
    }
}

bool Director::isIdle() const
{
    // _idle tells of the last mainLoop call; the other checks find input, scene changes or work
    // that turned up since.
    return _idle && _animating && _input.empty() && !_changePending && !_transition && !_scheduler.hasWork() &&
           !_actionManager.hasActionsToStep() && isStillSinceDrawn();
}

// Whether the frame drawn now would draw what the one drawn last did.
bool Director::isStillSinceDrawn() const
{
    const FrameInfo now = frameInfo();
    const FrameInfo& drawn = _drawnFrame;
    // After reset() or a new render device there is no drawing to compare with, so the answer is
    // false whatever else matches.
    return _drawnSinceReset && Node::getChangeCount() == _drawnChanges && _shownScene == _drawnScene &&
           now.frameSize == drawn.frameSize && now.visibleSize == drawn.visibleSize &&
           now.visibleOrigin == drawn.visibleOrigin && now.scaleX == drawn.scaleX && now.scaleY == drawn.scaleY &&
           !_renderDevice->needsFrame();
}

FrameInfo Director::frameInfo() const
{
    FrameInfo info;
    info.frameSize = getFrameSize();
    info.visibleSize = getVisibleSize();
    info.visibleOrigin = getVisibleOrigin();
    info.scaleX = _view ? _view->getScaleX() : 1;
    info.scaleY = _view ? _view->getScaleY() : 1;
    return info;
}

void Director::drawScene()
{
    // Recorded before drawing, so a node change counted during the visit makes the next frame draw
    // again.
    _drawnFrame = frameInfo();
    _drawnChanges = Node::getChangeCount();
    _drawnScene = _shownScene;
    _drawnSinceReset = true;
    _renderDevice->beginFrame(_drawnFrame);
    if (_transition) {
        float duration = _transition->transition->getDuration();
        // 0.25 s into a 0.5 s transition gives 0.5. A duration of 0 gives 1 without dividing by
        // it.
        float progress = duration > 0 ? static_cast<float>(std::min(1.0, _transition->elapsed / duration)) : 1.0f;
        _transition->transition->drawTransition(*_renderDevice, _transition->outScene, _shownScene, progress);
    } else if (_shownScene) {
        _shownScene->visit(*_renderDevice, AffineTransform::IDENTITY, 255);
    }
    _renderDevice->endFrame();
}

// --- input -----------------------------------------------------------------

void Director::queueTouch(EventDispatcher::TouchPhase phase, float x, float y, int touchId)
{
    // The visible origin is added here; queueTouchAt takes locations that already include it.
    queueTouchAt(phase, getVisibleOrigin() + Vec2(x, y), touchId);
}

void Director::queueTouchAt(EventDispatcher::TouchPhase phase, const Vec2& location, int touchId)
{
    QueuedInput input;
    input.phase = phase;
    input.touchId = touchId;
    input.location = location;
    _input.push_back(input);
}

// With an interceptor set, the event is handed to it and not queued. The location it gets is the
// one passed in, without the visible origin.
bool Director::passesInterceptor(const DeliveredInput& input) const
{
    if (!_inputInterceptor) {
        return true;
    }
    _inputInterceptor(input);
    return false;
}

void Director::queueKey(bool pressed, KeyCode code)
{
    QueuedInput input;
    input.isTouch = false;
    input.keyPressed = pressed;
    input.key = code;
    _input.push_back(input);
}

void Director::dispatchTouchBegan(float x, float y, int touchId)
{
    if (passesInterceptor({true, EventDispatcher::TouchPhase::Began, Vec2(x, y)})) {
        queueTouch(EventDispatcher::TouchPhase::Began, x, y, touchId);
    }
}

void Director::dispatchTouchMoved(float x, float y, int touchId)
{
    if (passesInterceptor({true, EventDispatcher::TouchPhase::Moved, Vec2(x, y)})) {
        queueTouch(EventDispatcher::TouchPhase::Moved, x, y, touchId);
    }
}

void Director::dispatchTouchEnded(float x, float y, int touchId)
{
    if (passesInterceptor({true, EventDispatcher::TouchPhase::Ended, Vec2(x, y)})) {
        queueTouch(EventDispatcher::TouchPhase::Ended, x, y, touchId);
    }
}

void Director::dispatchTouchCancelled(float x, float y, int touchId)
{
    if (passesInterceptor({true, EventDispatcher::TouchPhase::Cancelled, Vec2(x, y)})) {
        queueTouch(EventDispatcher::TouchPhase::Cancelled, x, y, touchId);
    }
}

void Director::dispatchKeyPressed(KeyCode code)
{
    if (passesInterceptor({false, EventDispatcher::TouchPhase::Began, Vec2(), true, code})) {
        queueKey(true, code);
    }
}

void Director::dispatchKeyReleased(KeyCode code)
{
    if (passesInterceptor({false, EventDispatcher::TouchPhase::Began, Vec2(), false, code})) {
        queueKey(false, code);
    }
}

// Goes round the interceptor, so a replayed event isn't caught again. No visible origin is added:
// locations are taken in the form the observer gets them. Touches are queued with id 0, so several
// fingers can't be told apart.
void Director::replay(const DeliveredInput& input)
{
    if (input.isTouch) {
        queueTouchAt(input.phase, input.location, 0);
    } else {
        queueKey(input.keyPressed, input.key);
    }
}

void Director::deliverInput()
{
    std::vector<QueuedInput> input;
    // Taking the whole queue first leaves events queued by a handler for the next frame and keeps
    // the loop off a vector that may grow.
    input.swap(_input);
    for (const QueuedInput& event : input) {
        if (_inputObserver) {
            _inputObserver(DeliveredInput{event.isTouch, event.phase, event.location, event.keyPressed, event.key});
        }
        // Read again for each event, because a handler may switch scenes through runWithScene. The
        // reference keeps the root alive during its own dispatch.
        RefPtr<Scene> root = _shownScene;
        if (event.isTouch)
            _eventDispatcher.dispatchTouch(root, event.phase, event.touchId, event.location);
        else
            _eventDispatcher.dispatchKey(root, event.keyPressed, event.key);
    }
}

// --- scenes ----------------------------------------------------------------

Scene* Director::getTransitionOutScene() const
{
    return _transition ? _transition->outScene.get() : nullptr;
}

bool Director::isOnStack(const Scene* scene) const
{
    return std::any_of(_stack.begin(), _stack.end(), [scene](const RefPtr<Scene>& s) { return s == scene; });
}

// Keeps a reference until applySceneChange or clearScenes has dealt with the scene. Call it before
// changing the stack slot, which may hold the last one.
void Director::leaveStack(Scene* scene)
{
    _leavingScenes.emplace_back(scene);
}

// The latest request counts: a second one before the change is applied replaces the first one's
// transition, and null drops it. The scene to show isn't stored, as it is the top of the stack.
void Director::requestChange(Scene* scene)
{
    TransitionScene* transition = asTransition(scene);
    _pendingTransition = transition;
    _changePending = true;
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    // clearScenes may drop the last other reference to the scene. A transition is only unwrapped
    // for its incoming scene and not played, as no scene is left to come from.
    RefPtr<Scene> keep = scene;
    TransitionScene* transition = asTransition(scene);
    Scene* target = transition ? transition->getInScene() : scene;
    clearScenes();
    _stack.emplace_back(target);
    _shownScene = target;
    _sceneLeft = true;
    target->onEnter();
    target->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    TransitionScene* transition = asTransition(scene);
    Scene* target = transition ? transition->getInScene() : scene;
    if (_stack.empty()) {
        _stack.emplace_back(target);
    } else {
        leaveStack(_stack.back());
        _stack.back() = target;
    }
    requestChange(scene);
}

// The covered scene isn't given to leaveStack: it exits when the change is applied but stays on
// the stack, so it isn't cleaned up.
void Director::pushScene(Scene* scene)
{
    if (!scene) return;
    TransitionScene* transition = asTransition(scene);
    _stack.emplace_back(transition ? transition->getInScene() : scene);
    requestChange(scene);
}

void Director::popScene()
{
    // The last scene isn't popped: the stack stays as it is and end() is called, as it is for an
    // empty stack.
    if (_stack.size() <= 1) {
        end();
        return;
    }
    leaveStack(_stack.back());
    _stack.pop_back();
    requestChange(nullptr);
}

void Director::popToRootScene()
{
    if (_stack.size() <= 1) return;
    while (_stack.size() > 1) {
        leaveStack(_stack.back());
        _stack.pop_back();
    }
    requestChange(nullptr);
}

void Director::advanceTransition(float dt)
{
    if (!_transition) return;
    _transition->elapsed += dt;
    if (_transition->elapsed + kTimeTolerance >= _transition->transition->getDuration()) finishTransition();
}

void Director::finishTransition()
{
    // Moved out and reset first, so the callbacks below see no running transition, while the local
    // copy keeps the outgoing scene alive through them.
    ActiveTransition finished = std::move(*_transition);
    _transition.reset();
    _sceneLeft = true;
    if (finished.outScene) {
        finished.outScene->onExit();
        if (!isOnStack(finished.outScene)) finished.outScene->cleanup();
    }
    _eventDispatcher.setEnabled(true);
    if (_shownScene) _shownScene->onEnterTransitionDidFinish();
}

void Director::applySceneChange()
{
    if (!_changePending) return;
    // Cleared before callbacks run, so a change requested by one of them is kept for the next
    // frame.
    _changePending = false;
    RefPtr<TransitionScene> transition = std::move(_pendingTransition);
    _pendingTransition = nullptr;
    RefPtr<Scene> target = _stack.empty() ? nullptr : _stack.back().get();

    // Scenes that left the stack: the one on screen exits below, the others have
    // exited already (or never entered) and are only cleaned up.
    std::vector<RefPtr<Scene>> leaving;
    leaving.swap(_leavingScenes);
    for (RefPtr<Scene>& scene : leaving)
        if (scene != _shownScene && scene != target && !isOnStack(scene)) scene->cleanup();

    // A push undone by a pop in the same frame ends here: the shown scene gets no callbacks, and
    // the pushed one was cleaned up above without having entered.
    if (target == _shownScene) return;
    // Completes the old transition first, so the shown scene gets its onEnterTransitionDidFinish
    // before the exit calls below.
    if (_transition) finishTransition();
    _sceneLeft = true;

    RefPtr<Scene> outScene = _shownScene;
    if (outScene) outScene->onExitTransitionDidStart();
    _shownScene = target;
    if (transition && outScene && target) {
        // Touches in progress are cancelled before the dispatcher goes off; finishTransition or
        // clearScenes turns it on again. The outgoing scene's onExit and the target's
        // onEnterTransitionDidFinish wait for finishTransition.
        _eventDispatcher.cancelAllTouches();
        _eventDispatcher.setEnabled(false);
        _transition = ActiveTransition{transition, outScene, 0};
        target->onEnter();
        return;
    }
    // Without a transition the old scene exits before the new one enters; with one, the two
    // overlap.
    if (outScene) {
        outScene->onExit();
        if (!isOnStack(outScene)) outScene->cleanup();
    }
    if (target) {
        target->onEnter();
        target->onEnterTransitionDidFinish();
    }
}

// Makes no isOnStack checks, since no scene is kept. A scene's exit calls come before its cleanup,
// and its reference is dropped only afterwards.
void Director::clearScenes()
{
    if (_transition) {
        ActiveTransition active = std::move(*_transition);
        _transition.reset();
        if (active.outScene) {
            active.outScene->onExit();
            active.outScene->cleanup();
        }
    }
    if (_shownScene) {
        _shownScene->onExitTransitionDidStart();
        _shownScene->onExit();
    }
    for (RefPtr<Scene>& scene : _stack) scene->cleanup();
    for (RefPtr<Scene>& scene : _leavingScenes) scene->cleanup();
    if (_shownScene) _shownScene->cleanup();
    _shownScene = nullptr;
    _stack.clear();
    _leavingScenes.clear();
    _pendingTransition = nullptr;
    _changePending = false;
    _eventDispatcher.setEnabled(true);
}

} // namespace mw
