/*
 * Maps scene names to functions that build the scenes. One list, put together on first use from a
 * fixed table and the mode registry, serves every lookup here: find searches it, isKnown asks
 * find, and knownNames copies its names. A caller finds an entry by name and then calls its make
 * with a SceneRequest.
 */
#include "automation/SceneFactory.h"

#include "modes/DailyPanelScene.h"
#include "title/LoadingScene.h"
#include "puzzle/EditorScene.h"
#include "puzzle/LevelSelectScene.h"
#include "registry/ModeRegistry.h"
#include "title/TitleScene.h"
#include "promo/MoreAppContainer.h"

#include <algorithm>

namespace {

// The scenes that are not modes.
const SceneFactory::Entry kOtherScenes[] = {
    {"loading", [](const SceneRequest&) { return LoadingScene::createScene(); }},
    {"title", [](const SceneRequest& request) { return TitleScene::createScene(request.launch); }},
    {"editor", [](const SceneRequest&) { return EditorScene::createScene(); }},
    {"levelselect", [](const SceneRequest&) { return LevelSelectScene::createScene(); }, true},
    {"moreapps", [](const SceneRequest&) { return MoreAppContainer::createScene(); }, true},
    {"dailyboard", [](const SceneRequest&) { return DailyPanelScene::createScene(); }, true},
};

// The other scenes, then the modes.
const std::vector<SceneFactory::Entry>& entries()
{
    // Built once and not changed afterwards, so the pointers that find gives out stay valid.
    static const std::vector<SceneFactory::Entry> all = [] {
        std::vector<SceneFactory::Entry> list(std::begin(kOtherScenes), std::end(kOtherScenes));
        for (const ModeRegistry::Entry& mode : ModeRegistry::all()) {
            // Maker is a plain function pointer, so the lambda can capture nothing, not even the
            // mode. It relies on request.game, whose mode must be set before make is called.
            list.push_back(
                {mode.scriptName, [](const SceneRequest& request) { return ModeRegistry::makeScene(request.game); }});
        }
        return list;
    }();
    return all;
}

} // namespace

const std::vector<std::string_view>& SceneFactory::knownNames()
{
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const Entry& entry : entries()) {
            list.push_back(entry.name);
        }
        return list;
    }();
    return names;
}

bool SceneFactory::isKnown(std::string_view name)
{
    return find(name) != nullptr;
}

const SceneFactory::Entry* SceneFactory::find(std::string_view name)
{
    const auto& all = entries();
    // The first match wins, so a mode that shared a name with one of the other scenes could not be
    // reached.
    const auto found = std::find_if(all.begin(), all.end(), [name](const Entry& entry) { return entry.name == name; });
    return found != all.end() ? &*found : nullptr;
}
