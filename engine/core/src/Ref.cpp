/*
 * Counts references by hand: release deletes the object when the count reaches zero, while
 * autorelease leaves it to the pool.
 */
#include "mw/Ref.h"

#include "mw/AutoreleasePool.h"

namespace mw {

Ref::~Ref() = default;

void Ref::retain()
{
    ++_referenceCount;
}

void Ref::release()
{
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

unsigned Ref::getReferenceCount() const
{
    return _referenceCount;
}

} // namespace mw
