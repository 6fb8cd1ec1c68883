/*
 * Flags the work owed to the board; a served burst leaves a drop check owed.
 */
#include "board/FrameRequests.h"

void FrameRequests::reset()
{
    _needBurst = false;
    _needDropCheck = false;
    _needSpread = false;
}

void FrameRequests::requestSpread(int colour)
{
    _needSpread = true;
    _spreadColor = colour;
}

void FrameRequests::burstServed()
{
    _needDropCheck = true;
    _needBurst = false;
}
