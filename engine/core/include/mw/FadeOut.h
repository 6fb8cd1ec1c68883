#pragma once

#include "mw/ActionInterval.h"

#include <cstdint>

namespace mw {

// Fades the target's opacity from its current value to 0.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    bool init(float duration);

    void startWithTarget(Node* target) override;

protected:
    void update(float progress) override;

private:
    std::uint8_t _startOpacity = 255;
};

} // namespace mw
