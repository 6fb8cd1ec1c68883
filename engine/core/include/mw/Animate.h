#pragma once

#include "mw/Animation.h"
#include "mw/FiniteTimeAction.h"
#include "mw/RefPtr.h"

namespace mw {

// Plays an Animation on a Sprite target: frame i of a pass shows from i x delay
// seconds into the pass. A finite animation ends on its last frame after
// frames x delay x loops seconds; a forever one never finishes. Other targets are
// left alone.
class Animate : public FiniteTimeAction {
public:
    // Null for a null or empty animation.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return _animation; }
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    double advance(double dt) override;

private:
    void showFrame(std::size_t index);

    RefPtr<Animation> _animation;
    double _elapsed = 0;
    std::size_t _shownFrame = static_cast<std::size_t>(-1);
    bool _done = false;
};

} // namespace mw
