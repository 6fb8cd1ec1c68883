#include "modes/DailyModeScene.h"

#include "shell/DailyChallenge.h"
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
    return static_cast<int>(std::lround(playTime * DailyChallenge::kFramesPerSecond));
}

const char* DailyModeScene::dumpSceneName() const
{
    return "DailyModeScene";
}

void DailyModeScene::dumpState(DumpWriter& out) const
{
    TimerModeScene::dumpState(out);
    out.field("day", _day);
    out.field("clearFrames", clearFrames());
}
