#pragma once

#include "mw/ActionInterval.h"

namespace mw {

// Turns the target to an angle (degrees clockwise) the short way round, ending on
// exactly that angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;

protected:
    void update(float progress) override;

private:
    float _endAngle = 0;
    float _startAngle = 0;
    float _delta = 0;
};

} // namespace mw
