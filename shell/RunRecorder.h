#pragma once

#include "mw/KeyCode.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What writes one game's inputs down as a script that replays it (the
// recorder's format): its opening lines (`day`, `scene`), then every touch and
// key with the number of the game's frames run before it. The automation
// supplies the recorder (its ScriptRecorder); a build or test without one
// records nothing. Installed once for the process.
class RunRecorder {
public:
    enum class Touch { Down, Move, Up };
    using Factory = std::function<std::unique_ptr<RunRecorder>(const std::vector<std::string>& opening)>;

    virtual ~RunRecorder() = default;

    virtual void touch(Touch phase, float x, float y, unsigned long frame) = 0;
    virtual void key(bool pressed, mw::KeyCode code, unsigned long frame) = 0;
    // The script, its last frames up to frame included.
    virtual std::string finish(unsigned long frame) = 0;

    static void install(Factory factory);
    // A new recorder, or null when none is installed.
    static std::unique_ptr<RunRecorder> make(const std::vector<std::string>& opening);
};
