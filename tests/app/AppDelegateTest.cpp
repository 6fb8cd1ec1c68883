/*
 * Drives AppDelegate's launch, background and foreground callbacks directly and checks their
 * effect on the director, the audio engine and the settings store. Time passes only through
 * runFrames, so the fade can be checked to the exact frame.
 */
#include "app/AppDelegate.h"

#include "tests/title/SceneTestFixture.h"

#include "title/LoadingScene.h"
#include "shell/SettingsKeys.h"
#include "title/TitleScene.h"

#include "mw/View.h"

namespace {

class AppDelegateTest : public SceneTestFixture {
protected:
    void SetUp() override
    {
        SceneTestFixture::SetUp();
        // Comes after the fixture's own set-up, so each test begins from a director that has just
        // been reset.
        mw::Director::getInstance()->reset();
    }

    AppDelegate app;
};

TEST_F(AppDelegateTest, LaunchSetsTheViewAndRunsTheLoadingScene)
{
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    auto* director = mw::Director::getInstance();
    ASSERT_NE(director->getView(), nullptr);
    EXPECT_EQ(director->getView()->getTitle(), "Marblewick");
    EXPECT_EQ(director->getFrameSize(), mw::Size(420, 700));
    // The scale is 700 / 800 = 0.875, and 420 / 0.875 gives the width of 480.
    EXPECT_EQ(director->getVisibleSize(), mw::Size(480, 800)) << "the design height fills the frame";
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_NE(runningLayer<LoadingScene>(), nullptr);
}

TEST_F(AppDelegateTest, TheBackgroundHoldsTheFadeAndTheMusicWhereTheyWere)
{
    app.applicationDidFinishLaunching();
    runFrames(45); // 15 frames into the fade to the title
    auto* director = mw::Director::getInstance();
    ASSERT_TRUE(director->isTransitionRunning());

    app.applicationDidEnterBackground();
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    // Far more than the 15 frames the fade has left, so it would end here if background frames
    // counted.
    runFrames(100);
    EXPECT_TRUE(director->isTransitionRunning()) << "no frame runs in the background";

    app.applicationWillEnterForeground();
    EXPECT_FALSE(audio->isBackgroundMusicPaused());
    // The fade resumes where it stopped: after 14 more frames it still runs, and the 15th ends it.
    runFrames(14);
    EXPECT_TRUE(director->isTransitionRunning());
    runFrames(1);
    EXPECT_FALSE(director->isTransitionRunning());
    EXPECT_NE(runningLayer<TitleScene>(), nullptr);
}

TEST_F(AppDelegateTest, TheBackgroundFlushesRecordsAProcessKillWouldLose)
{
    const BoolSetting saved = SettingsKeys::gameSaved(1);
    Services::settings().setBoolForKey(saved.key, true);
    app.applicationDidEnterBackground();

    // Only what was flushed survives reopening, so the record is found only if entering the
    // background wrote it out.
    reopenSettings(); // the process was killed in the background
    EXPECT_TRUE(Services::settings().getBoolForKey(saved.key, saved.defaultValue));
}

} // namespace
