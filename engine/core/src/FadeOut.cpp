/*
 * Creates the opposite fade, likewise from nothing but a duration.
 */
#include "mw/FadeOut.h"

#include "mw/Create.h"

namespace mw {

FadeOut* FadeOut::create(float duration)
{
    return makeObject<FadeOut>(duration);
}

} // namespace mw
