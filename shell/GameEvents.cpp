/*
 * Keeps the installed listener in one function-local slot and falls back to a do-nothing base
 * object while it is empty.
 */
#include "shell/GameEvents.h"

namespace {

std::unique_ptr<GameEvents>& installed()
{
    static std::unique_ptr<GameEvents> listener;
    return listener;
}

} // namespace

void GameEvents::install(std::unique_ptr<GameEvents> listener)
{
    installed() = std::move(listener);
}

GameEvents& GameEvents::current()
{
    static GameEvents ignoring;
    return installed() ? *installed() : ignoring;
}
