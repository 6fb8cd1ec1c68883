/*
 * Puts the score and the combo count back to zero.
 */
#include "board/GameCounters.h"

void GameCounters::reset()
{
    _score = 0;
    _comboCount = 0;
}
