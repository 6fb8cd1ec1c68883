#include "board/GameCounters.h"

void GameCounters::reset()
{
    _score = 0;
    _comboCount = 0;
    _needBurst = false;
    _needDropCheck = false;
    _needSpread = false;
}

void GameCounters::shotBurst()
{
    _comboCount += 1;
    _needBurst = true;
}

void GameCounters::requestSpread(int colour)
{
    _needSpread = true;
    _spreadColor = colour;
}

void GameCounters::burstServed()
{
    _needDropCheck = true;
    _needBurst = false;
}
