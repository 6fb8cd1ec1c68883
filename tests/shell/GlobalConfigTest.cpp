/*
 * Checks the process-wide configuration object: its initial values, scene tags, audio paths, clock
 * arithmetic and the pacing of full-screen ads. The object is a lazily made singleton, so the
 * fixture destroys it around each test to keep state from leaking. The pacing tests set the last
 * show and the delay, then offer an ad and read the log of host calls to see whether the host was
 * asked.
 */
#include "shell/GlobalConfig.h"
#include "shell/AdvertisementWrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GlobalConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dropping the instance makes the test's first getInstance() build a new one with default
        // values.
        GlobalConfig::destroyInstance();
        AdvertisementWrapper::takeHostCalls();
    }
    void TearDown() override
    {
        GlobalConfig::destroyInstance();
        // The provider is static and outlives the instance, so it has to be cleared separately or
        // the next test would inherit this path.
        GlobalConfig::setWritablePathProvider(nullptr);
    }
};

TEST_F(GlobalConfigTest, StartsAfreshWithItsInitialValues)
{
    // Set before the first getInstance(), because the new instance takes its writable path from
    // the provider.
    GlobalConfig::setWritablePathProvider([] { return std::string("/data/marblewick/"); });
    GlobalConfig* config = GlobalConfig::getInstance();
    EXPECT_EQ(GlobalConfig::getInstance(), config);
    EXPECT_EQ(config->languageSuffix, "");
    EXPECT_EQ(config->writablePath, "/data/marblewick/");
    EXPECT_EQ(config->cachedAdAppUrl, "");
    EXPECT_EQ(config->cachedAdThumbnailUrl, "");
    EXPECT_FALSE(config->adCached);
    EXPECT_EQ(config->getSceneTag(), "");
    EXPECT_EQ(config->sceneTagCounter, 0);
    EXPECT_FLOAT_EQ(config->getAdmobDelay(), 2.0f);
    EXPECT_FLOAT_EQ(config->getAdmobLastShow(), 0.0f);
}

TEST_F(GlobalConfigTest, DestroyingTheInstanceLetsTheNextUseStartAfresh)
{
    GlobalConfig::getInstance()->setSceneTag("LoadingScene");
    GlobalConfig::destroyInstance();
    GlobalConfig* after = GlobalConfig::getInstance();
    EXPECT_EQ(after->getSceneTag(), "");
    // The counter belongs to the instance, so it starts again at 0 along with the tag.
    EXPECT_EQ(after->sceneTagCounter, 0);
}

TEST_F(GlobalConfigTest, SceneTagsCarryACounterThatNeverRepeats)
{
    GlobalConfig* config = GlobalConfig::getInstance();
    // Each tag is the scene's name followed by the counter's value before it goes up. HomeScene is
    // visited twice and gets 1, then 3, so two visits to one scene can be told apart.
    const std::vector<std::pair<std::string, std::string>> visits = {
        {"LoadingScene", "LoadingScene0"},
        {"HomeScene", "HomeScene1"},
        {"ClassicModeScene", "ClassicModeScene2"},
        {"HomeScene", "HomeScene3"},
    };
    for (const auto& [scene, tag] : visits) {
        config->setSceneTag(scene);
        EXPECT_EQ(config->getSceneTag(), tag);
    }
    EXPECT_EQ(config->sceneTagCounter, 4);
}

TEST_F(GlobalConfigTest, ShortEffectsAreWavAndMusicAndLongEffectsOggVorbis)
{
    EXPECT_EQ(GlobalConfig::getAudioFilePath("Button"), "Audio/Button.wav");
    EXPECT_EQ(GlobalConfig::getAudioFilePath("Break"), "Audio/Break.wav");
    EXPECT_EQ(GlobalConfig::getAudioFilePath("ReadyGo1"), "Audio/ReadyGo1.ogg");
    EXPECT_EQ(GlobalConfig::getAudioFilePath("PlayMusic"), "Audio/PlayMusic.ogg");
    EXPECT_EQ(GlobalConfig::getAudioFilePath("DangerMusic"), "Audio/DangerMusic.ogg");
    // A name with no entry of its own falls back to the .wav form.
    EXPECT_EQ(GlobalConfig::getAudioFilePath("SomethingNew"), "Audio/SomethingNew.wav");
}

TEST_F(GlobalConfigTest, TimeOfDayIsMinutesSinceMidnight)
{
    struct Case {
        int hour, minute, second;
        float minutes;
    };
    // Hours count 60, minutes 1 and seconds a sixtieth: 12:48:00 is 12 * 60 + 48 = 768, and
    // 23:59:30 is 1439 + 0.5 = 1439.5.
    for (const Case& c :
         std::vector<Case>{{0, 0, 0, 0.0f}, {0, 0, 30, 0.5f}, {12, 48, 0, 768.0f}, {23, 59, 30, 1439.5f}}) {
        std::tm time{};
        time.tm_hour = c.hour;
        time.tm_min = c.minute;
        time.tm_sec = c.second;
        EXPECT_FLOAT_EQ(GlobalConfig::minutesSinceMidnight(time), c.minutes)
            << c.hour << ":" << c.minute << ":" << c.second;
    }
    const float now = GlobalConfig::getInstance()->getCurrentTime();
    EXPECT_GE(now, 0.0f);
    // A day has 1440 minutes, so the value stays below that and starts again at 0 at midnight.
    EXPECT_LT(now, 1440.0f);
}

TEST_F(GlobalConfigTest, FullScreenAdIsDueOnceWholeMinutesReachTheDelay)
{
    struct Case {
        float lastShow, now, delay;
        bool due;
    };
    // The gap is the absolute difference cut to whole minutes, and the ad is due when that is at
    // least the delay. From 100.0 to 97.5 the gap is 2.5, cut to 2, which reaches the delay; to
    // 98.5 it is 1.5, cut to 1, which doesn't. With a delay of 0 an ad is due at once.
    const std::vector<Case> cases = {
        {10.9f, 12.8f, 2.0f, false}, // 1.9 minutes truncate to 1
        {10.0f, 12.0f, 2.0f, true},   {10.0f, 11.99f, 2.0f, false},
        {1439.5f, 0.5f, 2.0f, true}, // across midnight: 1439 minutes
        {100.0f, 97.5f, 2.0f, true}, // a clock set back counts by its size
        {100.0f, 98.5f, 2.0f, false}, {0.0f, 0.0f, 2.0f, false},
        {5.0f, 5.0f, 0.0f, true},
    };
    GlobalConfig* config = GlobalConfig::getInstance();
    for (const Case& c : cases) {
        config->setAdmobLastShow(c.lastShow);
        config->setAdmobDelay(c.delay);
        EXPECT_EQ(config->isFullScreenAdDue(c.now), c.due) << c.lastShow << " -> " << c.now;
    }
}

TEST_F(GlobalConfigTest, OfferingAnAdTwiceWithinTheDelayAsksTheHostOnce)
{
    GlobalConfig* config = GlobalConfig::getInstance();
    const float now = config->getCurrentTime();
    // Five minutes is past the default delay of 2, so the first offer is due. That offer moves the
    // last show to the present, which leaves the second with a gap of about 0.
    config->setAdmobLastShow(now - 5.0f);
    config->offerFullScreenAd();
    config->offerFullScreenAd();
    EXPECT_EQ(AdvertisementWrapper::takeHostCalls(), std::vector<std::string>{"showAdmobFullScreen()"});
    // The clock may move between the two readings, so the times are compared to within a minute.
    EXPECT_NEAR(config->getAdmobLastShow(), now, 1.0f);
}

TEST_F(GlobalConfigTest, ResettingThePacingRestartsTheDefaultDelayFromNow)
{
    GlobalConfig* config = GlobalConfig::getInstance();
    // Both values are moved away from what the reset should give, so that a reset which left
    // either alone would show.
    config->setAdmobDelay(30.0f);
    config->setAdmobLastShow(0.0f);
    config->resetFullScreenAdPacing();
    EXPECT_FLOAT_EQ(config->getAdmobDelay(), 2.0f);
    EXPECT_NEAR(config->getAdmobLastShow(), config->getCurrentTime(), 1.0f);
    // Right after a reset the gap is about 0, under the 2-minute delay, so the offer must not
    // reach the host.
    config->offerFullScreenAd();
    EXPECT_TRUE(AdvertisementWrapper::takeHostCalls().empty());
}

} // namespace
