#include "mw/CallFunc.h"

#include "mw/Create.h"

namespace mw {

CallFunc* CallFunc::create(const std::function<void()>& function)
{
    return makeObject<CallFunc>(function);
}

bool CallFunc::init(const std::function<void()>& function)
{
    _function = function;
    return true;
}

void CallFunc::execute()
{
    if (_function) {
        // The call may stop this action and release what holds it.
        std::function<void()> function = _function;
        function();
    }
}

} // namespace mw
