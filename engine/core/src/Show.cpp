/*
 * Makes the target node visible at once, and does nothing without a target.
 */
#include "mw/Show.h"

#include "mw/Create.h"
#include "mw/Node.h"

namespace mw {

Show* Show::create()
{
    return makeObject<Show>();
}

void Show::execute()
{
    if (_target) _target->setVisible(true);
}

} // namespace mw
