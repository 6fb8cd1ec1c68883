#pragma once

#include "mw/KeyCode.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A recorded run (the recorder's format, as RunRecorder writes it) read back
// as its inputs, each with the number of the game's frames run before it
// reaches the game, so that a mode can play the recorded game again frame by
// frame (a run watched). The opening lines (comments, `seed`, `day`, `scene`)
// are left to the caller, who knows which game the run is of. The automation
// supplies the reader (its script parser); installed once for the process.
class RunPlayback {
public:
    struct Input {
        enum class Kind { Down, Move, Up, KeyPressed, KeyReleased, Away };
        unsigned long frame = 0;
        Kind kind = Kind::Down;
        float x = 0;
        float y = 0;
        mw::KeyCode key = mw::KeyCode::None;
    };
    using Inputs = std::vector<Input>;
    // The inputs in the order they reach the game, and the frames the run lasts.
    struct Run {
        Inputs inputs;
        unsigned long frames = 0;
    };
    // The run, or nullopt with problem set (a line that is no input after the
    // opening, unreadable text).
    using Reader = std::function<std::optional<Run>(const std::string& recording, std::string& problem)>;

    static void install(Reader reader);
    // The run of a recording; nullopt with problem set when it is none, or
    // when no reader is installed.
    static std::optional<Run> read(const std::string& recording, std::string& problem);
};
