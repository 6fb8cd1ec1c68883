#pragma once

#include "shell/GameRequest.h"

#include <span>
#include <string_view>

namespace mw {
class Scene;
}

// The list of the game's modes, one entry each: the mode's number, the name
// and arguments a script starts it with (`scene NAME ...`), and the scene
// that plays a request of it. The navigation builds its games from it, the
// script runner's scene factory and parser read their mode names and
// arguments from it; a new mode is one entry here and its scene.
class ModeRegistry {
public:
    // What a script writes after the mode's name, in this order: a
    // difficulty 0 to GameRequest::kDifficultyCount - 1 when takesDifficulty,
    // a level 0 to levelCount - 1 when levelCount is not 0, then, when
    // continuable, the word `continue` or nothing.
    struct ScriptArguments {
        bool takesDifficulty = false;
        int levelCount = 0;
        bool continuable = false;
    };
    using Maker = mw::Scene* (*)(const GameRequest& request);

    struct Entry {
        GameMode mode;
        std::string_view scriptName;
        ScriptArguments arguments;
        Maker make;
    };

    // Every mode, in the order scripts document them.
    static std::span<const Entry> all();
    // The entry of a mode, or null.
    static const Entry* find(GameMode mode);
    // The entry a script names, or null.
    static const Entry* findByScriptName(std::string_view name);
    // The scene that plays the request; null (with a log line) for a mode
    // with no entry.
    static mw::Scene* makeScene(const GameRequest& request);
};
