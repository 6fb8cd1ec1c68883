#pragma once

#include "mw/ActionInterval.h"

#include <cstdint>

namespace mw {

// Fades the target's opacity from its current value to a given one.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;

protected:
    void update(float progress) override;

private:
    std::uint8_t _endOpacity = 255;
    std::uint8_t _startOpacity = 255;
};

} // namespace mw
