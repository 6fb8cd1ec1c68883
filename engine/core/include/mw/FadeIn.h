#pragma once

#include "mw/ActionInterval.h"

#include <cstdint>

namespace mw {

// Fades the target's opacity from its current value to 255.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    bool init(float duration);

    void startWithTarget(Node* target) override;

protected:
    void update(float progress) override;

private:
    std::uint8_t _startOpacity = 0;
};

} // namespace mw
