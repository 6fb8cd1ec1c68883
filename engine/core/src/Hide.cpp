/*
 * Hides the target node when executed, if there is one.
 */
#include "mw/Hide.h"

#include "mw/Create.h"
#include "mw/Node.h"

namespace mw {

Hide* Hide::create()
{
    return makeObject<Hide>();
}

void Hide::execute()
{
    if (_target) _target->setVisible(false);
}

} // namespace mw
