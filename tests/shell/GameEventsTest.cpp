/*
 * Checks that game events reach the listener handed to a session, and that raising them is
 * harmless without one. The same seven events are raised with no listener, with one, and after its
 * session has ended. The recorded list and the log of host calls show what each round caused.
 */
#include "shell/AdvertisementWrapper.h"
#include "shell/GameEvents.h"
#include "shell/GameSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Writes each event it hears to a list the test keeps, and notes its end.
class RecordingEvents : public GameEvents {
public:
    // Both references belong to the test and must outlive the session, which destroys this object.
    RecordingEvents(std::vector<std::string>& heard, bool& destroyed) : _heard(heard), _destroyed(destroyed) {}
    ~RecordingEvents() override { _destroyed = true; }
    void screenShown(const std::string& trackingName) override { _heard.push_back("screen " + trackingName); }
    void gameEnded() override { _heard.push_back("ended"); }

private:
    std::vector<std::string>& _heard;
    bool& _destroyed;
};

void raiseEveryEvent()
{
    // The tests call this with no listener set and after a session has ended, so current() must
    // give a usable object then too.
    GameEvents& events = GameEvents::current();
    events.titleShown();
    events.screenShown("LevelSelectScene");
    events.playBegan();
    events.playLeft();
    events.gameEnded();
    events.levelWon("ClassicModeScene-0-2");
    events.ratingAsked();
}

TEST(GameEventsTest, WithoutAListenerEventsAskNothingOfTheHost)
{
    GameSession session{GameSession::Setup{}};
    // Taking the calls empties the log, so calls left by earlier tests don't count below.
    AdvertisementWrapper::takeHostCalls();
    raiseEveryEvent();
    EXPECT_TRUE(AdvertisementWrapper::takeHostCalls().empty());
}

TEST(GameEventsTest, TheSessionsListenerHearsTheEventsUntilTheSessionEnds)
{
    std::vector<std::string> heard;
    bool destroyed = false;
    {
        GameSession::Setup setup;
        setup.events = std::make_unique<RecordingEvents>(heard, destroyed);
        GameSession session(std::move(setup));
        raiseEveryEvent();
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
    raiseEveryEvent();
    // Two entries show that the round raised after the session's end added nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"screen LevelSelectScene", "ended"}));
}

} // namespace
