#pragma once

#include "mw/ActionInstant.h"

namespace mw {

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

protected:
    void execute() override;
};

} // namespace mw
