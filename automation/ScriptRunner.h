#pragma once

#include "automation/ScriptPlayer.h"
#include "automation/ScriptCommand.h"

#include <ostream>
#include <vector>

class ScriptHost;
class ScriptRecorder;
class SoundRecorder;

// Runs checked script commands against the engine, one frame being exactly
// 1/60 s. `dump` and `settings` print one line of JSON each to out, flushed at
// once (a rig reading the lines as they come sees each). HTTP completions are
// dispatched before every frame. The run stops after the last
// command, at `quit`, when the game ends itself, or when the host's window is
// closed. A command that cannot be carried out (a screenshot that cannot be
// written, autoplay without a player) gives a log line, the run goes on, and
// the run's status becomes 1. With a recorder, the run's seeds, scenes, touches,
// keys, texts and lifecycle events (the script's own and the automatic
// player's) are written down as they reach the game, so that the recording
// replays the same game.
class ScriptRunner final : private AutoPlayContext {
public:
    static constexpr float kFrameTime = 1.0f / 60;
    // The most frames wait-http runs.
    static constexpr int kHttpWaitFrames = 600;

    // sounds, when given, supplies the dump's sound names.
    ScriptRunner(ScriptHost& host, std::ostream& out, SoundRecorder* sounds, ScriptRecorder* recorder = nullptr);

    // The exit status: 0, or 1 when a command failed.
    int run(const std::vector<ScriptCommand>& commands);

    unsigned long framesRun() const override { return _frames; }

private:
    void execute(const ScriptCommand& command);
    void startScene(const SceneRequest& request);
    void changeLifecycle(const ScriptCommand& command);
    void waitForHttp();
    void autoplay(const ScriptCommand& command);
    void writeSetting(const ScriptCommand& command);
    void printDump();
    void printSettings();
    void record(const ScriptCommand& command);
    void pressKey(mw::KeyCode key);
    void releaseKey(mw::KeyCode key);
    void fail(const ScriptCommand& command, const char* format, ...) __attribute__((format(printf, 3, 4)));

    void runFrame() override;
    void touchDown(float x, float y) override;
    void touchMove(float x, float y) override;
    void touchUp(float x, float y) override;
    bool isStopped() const override;

    ScriptHost& _host;
    std::ostream& _out;
    SoundRecorder* _sounds;
    ScriptRecorder* _recorder;
    unsigned long _frames = 0;
    bool _loadingWorkDone = false;
    bool _quit = false;
    int _status = 0;
};
