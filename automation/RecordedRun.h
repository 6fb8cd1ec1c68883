#pragma once

#include "automation/ScriptRecorder.h"
#include "shell/RunRecorder.h"

// The run recorder of the game: a ScriptRecorder behind the RunRecorder seam,
// so that a mode can write down its own game in the recorder's format.
class RecordedRun final : public RunRecorder {
public:
    explicit RecordedRun(const std::vector<std::string>& opening) : _script(opening) {}

    void touch(Touch phase, float x, float y, unsigned long frame) override;
    void key(bool pressed, mw::KeyCode code, unsigned long frame) override;
    std::string finish(unsigned long frame) override;

    // Makes this the process's run recorder.
    static void install();

private:
    ScriptRecorder _script;
};
