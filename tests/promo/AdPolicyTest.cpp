/*
 * Raises game events by hand and checks which host calls AdPolicy makes in answer. SetUp hands the
 * policy to a session, events reaches it through GameEvents::current, and takeHostCalls returns
 * the logged calls and empties the log. The full-screen ad also depends on the time of its last
 * showing, kept in GlobalConfig, which the second test moves into the past.
 */
#include "promo/AdPolicy.h"
#include "shell/AdvertisementWrapper.h"
#include "shell/GameSession.h"
#include "shell/GlobalConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A session whose game events AdPolicy answers, with no host: the call log
// shows what the host is asked.
class AdPolicyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameSession::Setup setup;
        setup.events = std::make_unique<AdPolicy>();
        session.emplace(std::move(setup));
    }

    static GameEvents& events() { return GameEvents::current(); }

    // The policy is handed over to the session, so the session has to exist before a test raises
    // an event.
    std::optional<GameSession> session;
};

struct EventCase {
    const char* event;
    std::function<void()> raise;
    std::vector<std::string> calls;
};

TEST_F(AdPolicyTest, EachEventAsksTheHostForItsCalls)
{
    const std::vector<EventCase> cases = {
        {"title shown", [] { events().titleShown(); }, {"setVisibleAdmobBannerJNI(false)", "sendTracker(HomeScene)"}},
        {"screen shown", [] { events().screenShown("TimerModeScene-2"); }, {"sendTracker(TimerModeScene-2)"}},
        {"play began", [] { events().playBegan(); }, {"setVisibleAdmobBannerJNI(true)"}},
        {"play left", [] { events().playLeft(); }, {"setVisibleAdmobBannerJNI(false)"}},
        {"level won", [] { events().levelWon("ClassicModeScene-1-4"); }, {"sendTracker(ClassicModeScene-1-4)"}},
        {"rating asked", [] { events().ratingAsked(); }, {"voteApp()"}},
    };
    // All cases share one session, and reading the log after an event keeps its calls out of the
    // next comparison.
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.event);
        c.raise();
        EXPECT_EQ(AdvertisementWrapper::takeHostCalls(), c.calls);
    }
}

TEST_F(AdPolicyTest, AGameEndingOffersTheFullScreenAdAtMostOncePerDelay)
{
    GlobalConfig* config = GlobalConfig::getInstance();
    // Two delays back is long enough for the first ending to show the ad. That showing starts the
    // delay again, so the second ending, raised at once, adds no call.
    config->setAdmobLastShow(config->getCurrentTime() - 2 * AdvertisementWrapper::getAdmobFullDelayTime());
    events().gameEnded();
    events().gameEnded();
    EXPECT_EQ(AdvertisementWrapper::takeHostCalls(), std::vector<std::string>{"showAdmobFullScreen()"});
    config->resetFullScreenAdPacing();
    events().gameEnded();
    EXPECT_TRUE(AdvertisementWrapper::takeHostCalls().empty()) << "the title's reset starts the delay again";
}

} // namespace
