#pragma once

#include "mw/ActionInstant.h"

namespace mw {

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }

protected:
    void execute() override;
};

} // namespace mw
