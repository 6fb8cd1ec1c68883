/*
 * Checks which calls reach the host while a mode scene is entered, covered by another scene,
 * uncovered and replaced. Each case empties the call log, drives the Director and compares the
 * next reading as a whole list, so the order of the calls counts too.
 */
#include "tests/modes/ModeSceneFixture.h"

#include "shell/AdvertisementWrapper.h"

#include <functional>
#include <string>
#include <vector>

namespace modetest {
namespace {

class ModeHostCallsTest : public ModeSceneFixture {};

struct ModeCase {
    const char* mode;
    std::function<mw::Scene*()> create;
    const char* trackingName;
};

// The host calls come from the events the game raises, as AdPolicy answers them.
TEST_F(ModeHostCallsTest, TheBannerIsUpExactlyWhileTheGameIsOnScreen)
{
    const std::vector<ModeCase> cases = {
        {"endless", [] { return ClassicModeScene::createScene({.mode = GameMode::Endless, .difficulty = 2}); },
         "sendTracker(ClassicModeScene-2-1)"},
        {"timer", [] { return TimerModeScene::createScene({.mode = GameMode::Timer, .difficulty = 1}); },
         "sendTracker(TimerModeScene-1)"},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        // Taking the calls empties the log, so nothing logged before this case can slip into its
        // first comparison.
        AdvertisementWrapper::takeHostCalls();
        enter<GameScene>(c.create());
        EXPECT_EQ(AdvertisementWrapper::takeHostCalls(),
                  (std::vector<std::string>{c.trackingName, "setVisibleAdmobBannerJNI(true)"}));
        // The log is not read between push and pop, so one list must hold the hiding first and the
        // showing second.
        mw::Director::getInstance()->pushScene(mw::Scene::create());
        step(2);
        mw::Director::getInstance()->popScene();
        step(2);
        EXPECT_EQ(AdvertisementWrapper::takeHostCalls(),
                  (std::vector<std::string>{"setVisibleAdmobBannerJNI(false)", "setVisibleAdmobBannerJNI(true)"}));
        mw::Director::getInstance()->replaceScene(mw::Scene::create());
        step(2);
        EXPECT_EQ(AdvertisementWrapper::takeHostCalls(), std::vector<std::string>{"setVisibleAdmobBannerJNI(false)"});
        restartEngine();
    }
}

} // namespace
} // namespace modetest
