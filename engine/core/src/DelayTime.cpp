/*
 * Creates an action that sets up nothing but its duration.
 */
#include "mw/DelayTime.h"

#include "mw/Create.h"

namespace mw {

DelayTime* DelayTime::create(float duration)
{
    return makeObject<DelayTime>(duration);
}

bool DelayTime::init(float duration)
{
    return initWithDuration(duration);
}

} // namespace mw
