/*
 * Creates a touch listener, which needs onTouchBegan set to claim touches.
 */
#include "mw/EventListenerTouchOneByOne.h"

#include "mw/Create.h"

namespace mw {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    return makeObject<EventListenerTouchOneByOne>();
}

} // namespace mw
