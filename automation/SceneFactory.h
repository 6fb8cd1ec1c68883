#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mw {
class Scene;
}

// What the automation's `scene` command asks for, already checked: the scene's
// name and its arguments. difficulty is 0 to 2, level a 0-based puzzle level
// index 0 to 99; launch is the title scene's launch flag and continued the
// endless mode's continued game.
struct SceneRequest {
    std::string name;
    int difficulty = 0;
    int level = 0;
    bool launch = false;
    bool continued = false;
};

// The scenes the automation can start, by name: loading, title, classic, timer,
// puzzle, editor, levelselect and moreapps. Every name is known to the script
// grammar; a name whose scene this build does not have yet has no entry, and
// asking for it is refused before the script runs. levelselect and moreapps
// are pushed over a fresh title scene, as the game pushes them.
class SceneFactory {
public:
    using Maker = mw::Scene* (*)(const SceneRequest& request);

    struct Entry {
        const char* name;
        Maker make;
        // Whether the game shows this scene pushed over the title scene.
        bool pushedOverTitle = false;
    };

    // Every scene name the script grammar accepts, present in this build or not.
    static const std::vector<std::string_view>& knownNames();
    static bool isKnown(std::string_view name);
    // The entry of a scene this build has, or null.
    static const Entry* find(std::string_view name);
};
