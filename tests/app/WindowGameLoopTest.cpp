/*
 * Steps a window game loop by hand and checks two things after each stretch: the frame counter and
 * whether step() says the game goes on. Background steps run no frame but still return true, while
 * steps after the director has ended return false. The platform is started before the app is
 * launched and before the loop is built on it.
 */
#include "app/WindowGameLoop.h"

#include "app/AppDelegate.h"
#include "tests/title/SceneTestFixture.h"

#include "mw/Director.h"
#include "mw/sdl/SdlPlatform.h"

#include <memory>
#include <string>

namespace {

// The loop stepped frame by frame, as the page's animation frames step it.
class WindowGameLoopTest : public SceneTestFixture {
protected:
    void SetUp() override
    {
        SceneTestFixture::SetUp();
        mw::Director::getInstance()->reset();
        std::string problem;
        platform = mw::sdl::SdlPlatform::start(mw::sdl::SdlPlatform::Options{}, problem);
        ASSERT_NE(platform, nullptr) << problem;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        loop = std::make_unique<WindowGameLoop>(*platform, nullptr);
    }

    void TearDown() override
    {
        // The loop was built on *platform, so it must be gone before the platform is.
        loop.reset();
        platform.reset();
        SceneTestFixture::TearDown();
    }

    // Steps n times; false if any step said the loop was over.
    bool steps(int n)
    {
        bool goesOn = true;
        // step() stands left of &&, so it still runs after an earlier false; swapped, the first
        // false would skip the remaining steps.
        for (int i = 0; i < n; ++i) goesOn = loop->step() && goesOn;
        return goesOn;
    }

    AppDelegate app;
    std::unique_ptr<mw::sdl::SdlPlatform> platform;
    std::unique_ptr<WindowGameLoop> loop;
};

TEST_F(WindowGameLoopTest, TheBackgroundStopsTheFramesUntilTheForegroundBringsThemBack)
{
    ASSERT_TRUE(steps(10));
    EXPECT_EQ(loop->frames(), 10u);

    loop->enterBackground();
    EXPECT_TRUE(steps(30)) << "a game in the background is paused, not over";
    EXPECT_EQ(loop->frames(), 10u);

    loop->enterForeground();
    ASSERT_TRUE(steps(5));
    EXPECT_EQ(loop->frames(), 15u);
}

TEST_F(WindowGameLoopTest, OnceTheGameEndsNoStepRunsAFrame)
{
    ASSERT_TRUE(steps(3));
    mw::Director::getInstance()->end();
    EXPECT_FALSE(loop->step());
    EXPECT_FALSE(loop->step());
    EXPECT_EQ(loop->frames(), 3u);
}

} // namespace
