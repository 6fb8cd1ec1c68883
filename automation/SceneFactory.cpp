/*
 * Looks up the scenes a script can start. A table pairs each name with a function that turns a
 * SceneRequest into a new scene, passing on only the arguments that scene takes; the classic entry
 * passes continued inverted. Beside the table stands a separate list of names, so that a name the
 * grammar knows can be told from a scene that can be made.
 */
#include "automation/SceneFactory.h"

#include "title/LoadingScene.h"
#include "modes/ClassicModeScene.h"
#include "modes/TimerModeScene.h"
#include "puzzle/EditorScene.h"
#include "puzzle/LevelSelectScene.h"
#include "puzzle/PuzzleModeScene.h"
#include "title/TitleScene.h"
#include "promo/MoreAppContainer.h"

#include <algorithm>

namespace {

// One line per scene present in this build.
const SceneFactory::Entry kEntries[] = {
    {"loading", [](const SceneRequest&) { return LoadingScene::createScene(); }},
    {"title", [](const SceneRequest& request) { return TitleScene::createScene(request.launch); }},
    {"classic", [](const SceneRequest& r) { return ClassicModeScene::createScene(0, r.difficulty, !r.continued); }},
    {"timer", [](const SceneRequest& r) { return TimerModeScene::createScene(1, r.difficulty); }},
    {"puzzle", [](const SceneRequest& r) { return PuzzleModeScene::createScene(r.level); }},
    {"editor", [](const SceneRequest&) { return EditorScene::createScene(); }},
    {"levelselect", [](const SceneRequest&) { return LevelSelectScene::createScene(); }, true},
    {"moreapps", [](const SceneRequest&) { return MoreAppContainer::createScene(); }, true},
};

} // namespace

// Has to include every name in kEntries: the script parser asks isKnown first and would refuse a
// scene missing here as unknown.
const std::vector<std::string_view>& SceneFactory::knownNames()
{
    static const std::vector<std::string_view> names = {"loading", "title",  "classic",     "timer",
                                                        "puzzle",  "editor", "levelselect", "moreapps"};
    return names;
}

bool SceneFactory::isKnown(std::string_view name)
{
    const auto& names = knownNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

const SceneFactory::Entry* SceneFactory::find(std::string_view name)
{
    for (const Entry& entry : kEntries) {
        if (name == entry.name) {
            return &entry;
        }
    }
    // Null does not tell an unknown name from one without an entry; isKnown does.
    return nullptr;
}
