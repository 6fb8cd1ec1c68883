#pragma once

#include "automation/SceneFactory.h"
#include "mw/KeyCode.h"

#include <string>
#include <string_view>

// One checked line of an automation script. Which fields mean something
// depends on kind: count for seed, frames, hold and autoplay (hasCount tells
// whether autoplay was given one), x and y for the touch commands, key for key
// and hold, text for text, screenshot (the file) and set (the key), value for
// set, scene and text (the line as written) for scene, text (YYYY-MM-DD) for day. line is the 1-based line number in the script.
struct ScriptCommand {
    enum class Kind {
        Seed,
        Day,
        Scene,
        Frames,
        Down,
        Move,
        Up,
        Tap,
        Key,
        Hold,
        Text,
        Detach,
        Background,
        Foreground,
        FocusLost,
        Set,
        Autoplay,
        WaitHttp,
        Dump,
        Settings,
        Screenshot,
        Quit,
    };
    enum class ValueType { Boolean, Integer };

    Kind kind = Kind::Quit;
    int line = 0;
    long count = 0;
    bool hasCount = false;
    float x = 0;
    float y = 0;
    mw::KeyCode key = mw::KeyCode::None;
    std::string text;
    ValueType valueType = ValueType::Integer;
    int value = 0;
    SceneRequest scene;

    // The script name of a key (back, special, bird, left, right, fire), or
    // KeyCode::None; and back.
    static mw::KeyCode keyCodeFor(std::string_view name);
    static const char* keyNameFor(mw::KeyCode code);
};
