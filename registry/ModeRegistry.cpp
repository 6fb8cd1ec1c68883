/*
 * Keeps the constant table of game modes and answers lookups in it. find() and findByScriptName()
 * both go through firstWhere(), which walks the table from the top; makeScene() finds the entry by
 * mode and calls its factory function. The table has static storage and is constexpr, so the span
 * and entry pointers handed out stay valid for the whole run.
 */
#include "registry/ModeRegistry.h"

#include "modes/ClassicModeScene.h"
#include "modes/DailyModeScene.h"
#include "modes/TimerModeScene.h"
#include "puzzle/PuzzleModeScene.h"

#include "mw/Log.h"

#include <algorithm>

namespace {

// One line a mode, in the order scripts document them.
constexpr ModeRegistry::Entry kModes[] = {
    {GameMode::Endless, "classic", {.takesDifficulty = true, .continuable = true}, &ClassicModeScene::createScene},
    {GameMode::Timer, "timer", {.takesDifficulty = true}, &TimerModeScene::createScene},
    {GameMode::Puzzle, "puzzle", {.levelCount = PuzzleModeScene::kLevelCount}, &PuzzleModeScene::createScene},
    {GameMode::Daily, "daily", {}, &DailyModeScene::createScene},
};

// Where two entries match, the earlier one wins, so repeating a mode or a script name would hide
// the later entry.
template <class Matches>
const ModeRegistry::Entry* firstWhere(Matches matches)
{
    const auto found = std::find_if(std::begin(kModes), std::end(kModes), matches);
    return found != std::end(kModes) ? &*found : nullptr;
}

} // namespace

std::span<const ModeRegistry::Entry> ModeRegistry::all()
{
    return kModes;
}

const ModeRegistry::Entry* ModeRegistry::find(GameMode mode)
{
    return firstWhere([mode](const Entry& entry) { return entry.mode == mode; });
}

const ModeRegistry::Entry* ModeRegistry::findByScriptName(std::string_view name)
{
    return firstWhere([name](const Entry& entry) { return entry.scriptName == name; });
}

mw::Scene* ModeRegistry::makeScene(const GameRequest& request)
{
    const Entry* entry = find(request.mode);
    if (entry == nullptr) {
        mw::log("no game mode %d: cannot build its scene", static_cast<int>(request.mode));
        return nullptr;
    }
    return entry->make(request);
}
