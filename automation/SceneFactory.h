#pragma once

#include "shell/GameRequest.h"

#include <string>
#include <string_view>
#include <vector>

namespace mw {
class Scene;
}

// What the automation's `scene` command asks for, already checked: the scene's
// name, the title scene's launch flag and, for a mode, the game it plays (its
// mode is the one the name stands for in the mode registry).
struct SceneRequest {
    std::string name;
    bool launch = false;
    GameRequest game{};
};

// The scenes the automation can start, by name: loading, title, editor,
// levelselect and moreapps, and every mode of the mode registry
// (registry/ModeRegistry) by its script name. levelselect and moreapps are
// pushed over a fresh title scene, as the game pushes them.
class SceneFactory {
public:
    using Maker = mw::Scene* (*)(const SceneRequest& request);

    struct Entry {
        std::string_view name;
        Maker make;
        // Whether the game shows this scene pushed over the title scene.
        bool pushedOverTitle = false;
    };

    // Every scene name a script may start.
    static const std::vector<std::string_view>& knownNames();
    static bool isKnown(std::string_view name);
    // The entry of a scene name, or null.
    static const Entry* find(std::string_view name);
};
