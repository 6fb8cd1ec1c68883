/*
 * Creates a keyboard listener without arguments; its handlers are assigned separately.
 */
#include "mw/EventListenerKeyboard.h"

#include "mw/Create.h"

namespace mw {

EventListenerKeyboard* EventListenerKeyboard::create()
{
    return makeObject<EventListenerKeyboard>();
}

} // namespace mw
