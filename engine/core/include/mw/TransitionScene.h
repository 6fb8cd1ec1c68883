#pragma once

#include "mw/RefPtr.h"
#include "mw/Scene.h"

namespace mw {

class RenderDevice;

// How the Director changes from the scene on screen to a new one over a duration.
// Pass it where a scene is expected (replaceScene, pushScene); the Director runs
// the scene it wraps. Timing: the change starts at the end of the frame that asked
// for it; the new scene is entered (onEnter) then; each later frame adds its dt; in
// the frame in which the duration is reached the old scene exits (onExit) and the
// new one gets onEnterTransitionDidFinish. At 1/60 s a 0.5 s transition ends in its
// 30th frame. Input is dropped while a transition runs.
class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return _inScene; }
    float getDuration() const { return _duration; }

    // Draws the change at progress 0..1; outScene may be null.
    virtual void drawTransition(RenderDevice& device, Scene* outScene, Scene* inScene, float progress) = 0;

protected:
    bool initWithDuration(float duration, Scene* inScene);
    static void drawScene(RenderDevice& device, Scene* scene, const AffineTransform& transform);

private:
    RefPtr<Scene> _inScene;
    float _duration = 0;
};

} // namespace mw
