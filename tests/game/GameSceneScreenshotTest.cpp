#include "GameSceneHarness.h"

#include "mw/sdl/SdlPlatform.h"

#include <filesystem>

namespace {

using gametest::GameSceneHarness;

// A board mid-game drawn off screen through SDL's software renderer: the
// board, the launcher, the mascot, the guide of a held touch and a shot in flight.
class GameSceneScreenshotTest : public GameSceneHarness {
protected:
    void SetUp() override
    {
        mw::sdl::SdlPlatform::Options options;
        options.frameSize = mw::Size(480, 800);
        options.headless = true;
        std::string error;
        platform = mw::sdl::SdlPlatform::start(options, error);
        ASSERT_NE(platform, nullptr) << error;
        GameSceneHarness::SetUp();
    }
    void TearDown() override
    {
        GameSceneHarness::TearDown();
        platform.reset();
    }

    std::unique_ptr<mw::sdl::SdlPlatform> platform;
};

TEST_F(GameSceneScreenshotTest, ABoardMidGame)
{
    startGame(5);
    step(200);         // the board slides down into view
    shootAt(440, 160); // a low shot that bounces between the walls
    step();
    ASSERT_TRUE(stepUntil([this] { return scene->shooter().bulletReady; }, 30));
    touchDown(150, 520); // aiming the next shot, the guide showing
    step(3);
    ASSERT_EQ(scene->flyingBubbles().size(), 1u);
    ASSERT_TRUE(scene->shooter().showGuide);

    const char* binary = std::getenv("MW_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    const std::filesystem::path dir = std::filesystem::path(binary) / "screenshots";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "gameplay-midgame.png").string();
    std::filesystem::remove(path);
    ASSERT_TRUE(platform->saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

} // namespace
