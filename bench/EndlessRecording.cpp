/*
 * Lets the automatic player play a seeded endless game and writes its touches down as a script
 * that can be replayed. The recording context stands between the player and the Director: it
 * counts the frames run, stamps each touch with that count and passes it on to the game. The
 * finished script is plain text, which can then be cut at regular intervals to take in screenshot
 * commands without changing the number of frames played.
 */
#include "bench/EndlessRecording.h"

#include "bench/BenchWorld.h"

#include "shell/StartUp.h"
#include "automation/SceneFactory.h"
#include "automation/ScriptPlayer.h"
#include "automation/ScriptRecorder.h"
#include "game/GameScene.h"

#include "mw/Director.h"
#include "mw/Scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// Frames and touches of the automatic player, run on the Director and written
// down, until the frame limit.
class RecordingContext final : public AutoPlayContext {
public:
    RecordingContext(ScriptRecorder& recorder, unsigned long limit) : _recorder(recorder), _limit(limit) {}

    void runFrame() override
    {
        mw::Director::getInstance()->mainLoop(BenchWorld::kFrame);
        ++_frames;
    }
    void touchDown(float x, float y) override
    {
        // Each touch is written down before it is dispatched, stamped with the number of frames
        // already run: a touch after 120 frames carries 120 and comes ahead of the next frame.
        touch(ScriptRecorder::TouchPhase::Down, x, y);
        mw::Director::getInstance()->dispatchTouchBegan(x, y);
    }
    void touchMove(float x, float y) override
    {
        touch(ScriptRecorder::TouchPhase::Move, x, y);
        mw::Director::getInstance()->dispatchTouchMoved(x, y);
    }
    void touchUp(float x, float y) override
    {
        touch(ScriptRecorder::TouchPhase::Up, x, y);
        mw::Director::getInstance()->dispatchTouchEnded(x, y);
    }
    unsigned long framesRun() const override { return _frames; }
    // An end asked of the Director stops the player too, even with frames left.
    bool isStopped() const override { return _frames >= _limit || mw::Director::getInstance()->isEndRequested(); }

    unsigned long lastEventFrame() const { return _lastEvent; }
    int touchesUp() const { return _touchesUp; }

private:
    void touch(ScriptRecorder::TouchPhase phase, float x, float y)
    {
        _recorder.touch(phase, x, y, _frames);
        // Remembered so that record can tell how many frames follow the last touch.
        _lastEvent = _frames;
        _touchesUp += phase == ScriptRecorder::TouchPhase::Up ? 1 : 0;
    }

    ScriptRecorder& _recorder;
    unsigned long _limit;
    unsigned long _frames = 0;
    unsigned long _lastEvent = 0;
    int _touchesUp = 0;
};

// Looks only at the direct children of the running scene; null when no scene runs or none of them
// is a game.
GameScene* runningGame()
{
    mw::Scene* scene = mw::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (const mw::RefPtr<mw::Node>& child : scene->getChildren()) {
        if (auto* game = dynamic_cast<GameScene*>(child.get())) {
            return game;
        }
    }
    return nullptr;
}

} // namespace

EndlessRecording::Result EndlessRecording::record(unsigned long frames)
{
    Result result;
    const SceneFactory::Entry* classic = SceneFactory::find("classic");
    ScriptPlayer* player = ScriptPlayer::instance();
    if (classic == nullptr || player == nullptr) {
        result.problem = "this build has no endless mode or no automatic player";
        return result;
    }
    const std::string sceneArguments = "classic " + std::to_string(kDifficulty);
    ScriptRecorder recorder(sceneArguments, kGameSeed);
    // As the script runner starts a scene other than the loading scene.
    StartUp::doLoadingWork();
    SceneRequest request{"classic"};
    request.game = {.mode = GameMode::Endless, .difficulty = kDifficulty};
    mw::Director::getInstance()->runWithScene(classic->make(request));
    // Seeding here restarts the generator, so numbers drawn while the scene was being made do not
    // shift those drawn from now on. The recorder was given the same seed.
    srand48(kGameSeed);

    RecordingContext context(recorder, frames);
    while (!context.isStopped()) {
        // When the player fails, it leaves its reason in the result, and the script, score and
        // shots are not filled in.
        if (!player->play(context, std::nullopt, result.problem)) {
            return result;
        }
        // The game ended before the limit: the rest of the frames run as they come.
        if (!context.isStopped()) {
            // Running one frame here moves the count towards the limit even if the player returns
            // at once, so the loop ends.
            context.runFrame();
        }
    }
    const GameScene* game = runningGame();
    result.finalScore = game != nullptr ? game->counters().score() : 0;
    result.shots = context.touchesUp();
    result.script = recorder.text();
    // The frames after the last touch have no event to carry them, so they are added as a closing
    // line: with 18000 frames and the last touch at 17950, that is "frames 50". Without a touch it
    // covers the whole length.
    if (frames > context.lastEventFrame()) {
        result.script += "frames " + std::to_string(frames - context.lastEventFrame()) + "\n";
    }
    return result;
}

std::string EndlessRecording::withScreenshots(const std::string& script, unsigned long interval, const std::string& dir)
{
    std::istringstream lines(script);
    std::string out;
    std::string line;
    // Counts frames across the whole script, not per line, so the intervals run on over the
    // touches between.
    unsigned long frame = 0;
    int shot = 0;
    auto screenshot = [&] {
        char name[32];
        std::snprintf(name, sizeof name, "/shot-%03d.png", ++shot);
        out += "screenshot " + dir + name + "\n";
    };
    while (std::getline(lines, line)) {
        unsigned long count = 0;
        if (std::sscanf(line.c_str(), "frames %lu", &count) != 1) {
            out += line + "\n";
            continue;
        }
        while (count > 0) {
            // With an interval of 600, "frames 1000" becomes 600, a screenshot and 400; a
            // following "frames 300" becomes 200, a screenshot and 100. The interval must be above
            // zero, as it divides here.
            const unsigned long toNext = interval - frame % interval;
            const unsigned long run = std::min(count, toNext);
            out += "frames " + std::to_string(run) + "\n";
            frame += run;
            count -= run;
            if (frame % interval == 0) {
                screenshot();
            }
        }
    }
    return out;
}
