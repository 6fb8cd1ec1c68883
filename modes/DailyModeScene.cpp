#include "modes/DailyModeScene.h"

#include "modes/DailyBoard.h"
#include "shell/DailyChallenge.h"
#include "shell/DailyRuns.h"
#include "shell/DumpWriter.h"

#include <cmath>

namespace {

// The request of the day's game: its seed and the daily difficulty.
GameRequest dailyRequest(const GameRequest& request, const std::string& day)
{
    GameRequest daily = request;
    daily.mode = GameMode::Daily;
    daily.difficulty = DailyChallenge::kDifficulty;
    daily.seed = DailyChallenge::seedFor(day);
    return daily;
}

} // namespace

mw::Scene* DailyModeScene::createScene(const GameRequest& request)
{
    return sceneHolding(create(request));
}

DailyModeScene* DailyModeScene::create(const GameRequest& request)
{
    const std::string day = DailyChallenge::playedDay();
    DailyModeScene* scene = makeFor<DailyModeScene>(dailyRequest(request, day));
    if (scene != nullptr) {
        scene->_day = day;
    }
    return scene;
}

int DailyModeScene::clearFrames() const
{
    return static_cast<int>(std::lround(play().playTime * DailyChallenge::kFramesPerSecond));
}

void DailyModeScene::onEnterTransitionDidFinish()
{
    const bool first = !_recorder;
    TimerModeScene::onEnterTransitionDidFinish();
    if (!first) {
        return;
    }
    DailyRuns::opened();
    _recorder = RunRecorder::make({"day " + _day, "scene daily"});
    if (_recorder) {
        mw::Director::getInstance()->setInputObserver(
            [this](const mw::Director::DeliveredInput& input) { record(input); });
    }
}

void DailyModeScene::onExit()
{
    TimerModeScene::onExit();
    if (_recorder) {
        mw::Director::getInstance()->setInputObserver(nullptr);
    }
}

void DailyModeScene::record(const mw::Director::DeliveredInput& input)
{
    using Phase = mw::EventDispatcher::TouchPhase;
    if (_runKept) {
        return;
    }
    if (!input.isTouch) {
        _recorder->key(input.keyPressed, input.key, _frames);
    } else if (input.phase != Phase::Cancelled) {
        const RunRecorder::Touch touch = input.phase == Phase::Began   ? RunRecorder::Touch::Down
                                         : input.phase == Phase::Moved ? RunRecorder::Touch::Move
                                                                       : RunRecorder::Touch::Up;
        _recorder->touch(touch, input.location.x, input.location.y, _frames);
    }
}

void DailyModeScene::stepFrame(float dt)
{
    ++_frames;
    TimerModeScene::stepFrame(dt);
    if (play().gameOver && rows().rowsLeft == 0 && !_runKept && _recorder) {
        _runKept = true;
        DailyRuns::add(_day, clearFrames(), counters().score, _recorder->finish(_frames));
        showBoard();
    }
}

void DailyModeScene::showBoard()
{
    if (DailyBoard* board =
            DailyBoard::create(_day, visibleSize().width, visibleOrigin().y + visibleSize().height - 20)) {
        addChild(board, kBoardZOrder);
    }
}

ModeScene::FirstGameHints DailyModeScene::firstGameHints() const
{
    return {SettingsKeys::timerHintShown(), {}};
}

const char* DailyModeScene::dumpSceneName() const
{
    return "DailyModeScene";
}

void DailyModeScene::dumpState(DumpWriter& out) const
{
    TimerModeScene::dumpState(out);
    out.field("day", day());
    out.field("clearFrames", clearFrames());
}
