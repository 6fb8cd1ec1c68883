#pragma once

#include "mw/ActionInstant.h"

#include <functional>

namespace mw {

// Calls a function once, when reached.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    bool init(const std::function<void()>& function);

protected:
    void execute() override;

private:
    std::function<void()> _function;
};

} // namespace mw
