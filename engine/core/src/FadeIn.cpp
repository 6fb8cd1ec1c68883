/*
 * Creates a fade from its duration alone, without an opacity argument.
 */
#include "mw/FadeIn.h"

#include "mw/Create.h"

namespace mw {

FadeIn* FadeIn::create(float duration)
{
    return makeObject<FadeIn>(duration);
}

} // namespace mw
