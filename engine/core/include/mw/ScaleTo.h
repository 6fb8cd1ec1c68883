#pragma once

#include "mw/ActionInterval.h"

namespace mw {

// Scales the target to the given x and y scales.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;

protected:
    void update(float progress) override;

private:
    float _endX = 1, _endY = 1;
    float _startX = 1, _startY = 1;
};

} // namespace mw
