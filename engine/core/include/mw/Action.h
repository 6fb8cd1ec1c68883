#pragma once

#include "mw/Ref.h"

namespace mw {

class Node;

// Something a node does over time, run with Node::runAction and stepped once a
// frame by the action manager while its node runs and is not paused. Timing rule:
// every frame adds that frame's dt to the action's elapsed time (the first step
// comes in the first frame's action phase after runAction); an action of duration
// d finishes in the first frame in which its elapsed time reaches d (within a
// microsecond, so float rounding of dt never costs a frame). At dt = 1/60 a 0.5 s
// action finishes on its 30th frame. An action object runs on one node at a time.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    Node* getTarget() const { return _target; }

    virtual bool isDone() const = 0;
    // Engine use: begin on target (resets the action's progress).
    virtual void startWithTarget(Node* target);
    // Engine use: the action is over or was stopped; it lets go of its target.
    virtual void stop();
    // Engine use: one frame of dt seconds.
    virtual void step(float dt) = 0;

protected:
    Action() = default;

    Node* _target = nullptr;

private:
    int _tag = INVALID_TAG;
};

} // namespace mw
