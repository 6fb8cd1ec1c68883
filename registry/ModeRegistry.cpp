#include "registry/ModeRegistry.h"

#include "modes/ClassicModeScene.h"
#include "modes/TimerModeScene.h"
#include "puzzle/PuzzleModeScene.h"

#include "mw/Log.h"

#include <algorithm>

namespace {

constexpr ModeRegistry::Entry kModes[] = {
    {GameMode::Endless, "classic", {.takesDifficulty = true, .continuable = true}, &ClassicModeScene::createScene},
    {GameMode::Timer, "timer", {.takesDifficulty = true}, &TimerModeScene::createScene},
    {GameMode::Puzzle, "puzzle", {.levelCount = PuzzleModeScene::kLevelCount}, &PuzzleModeScene::createScene},
};

} // namespace

std::span<const ModeRegistry::Entry> ModeRegistry::all()
{
    return kModes;
}

const ModeRegistry::Entry* ModeRegistry::find(GameMode mode)
{
    const auto found =
        std::find_if(std::begin(kModes), std::end(kModes), [mode](const Entry& e) { return e.mode == mode; });
    return found != std::end(kModes) ? &*found : nullptr;
}

const ModeRegistry::Entry* ModeRegistry::findByScriptName(std::string_view name)
{
    const auto found =
        std::find_if(std::begin(kModes), std::end(kModes), [name](const Entry& e) { return e.scriptName == name; });
    return found != std::end(kModes) ? &*found : nullptr;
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
