#pragma once

#include "mw/ActionInterval.h"

namespace mw {

// Turns the target by an angle (degrees, positive clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;

protected:
    void update(float progress) override;

private:
    float _delta = 0;
    float _startAngle = 0;
};

} // namespace mw
