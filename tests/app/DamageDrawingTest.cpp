// The window's way of drawing, repainting only the rectangles that changed
// over the picture kept from the frame before, against drawing every changed
// frame whole: over a run of frames of real scenes they must give the same
// picture, pixel for pixel; and however the frames are drawn, the game's dumps
// stay the same. Drawn off screen by SDL's software renderer at 420 x 700,
// the window's default size.

#include "app/AppDelegate.h"
#include "tests/title/SceneTestFixture.h"

#include "modes/ClassicModeScene.h"
#include "shell/DumpWriter.h"
#include "title/TitleScene.h"

#include "mw/CallFunc.h"
#include "mw/Director.h"
#include "mw/FadeIn.h"
#include "mw/MoveTo.h"
#include "mw/NullRenderDevice.h"
#include "mw/RepeatForever.h"
#include "mw/RotateBy.h"
#include "mw/Sequence.h"
#include "mw/Sprite.h"
#include "mw/sdl/Letterbox.h"
#include "mw/sdl/SdlPlatform.h"
#include "mw/sdl/SdlRenderDevice.h"

#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr mw::Size kFrameSize{420, 700};

struct Scenario {
    const char* name;
    // Builds the scene; called again for the second run.
    std::function<void()> start;
    int frames;
    // Where the picture sits in the output from the start, and from frame `resizedAt` on.
    mw::sdl::Letterbox letterbox{};
    int resizedAt = -1;
    mw::sdl::Letterbox resized{};
};

std::ostream& operator<<(std::ostream& out, const Scenario& s)
{
    return out << s.name;
}

mw::Node* runningRoot()
{
    return mw::Director::getInstance()->getRunningScene();
}

void startTitle()
{
    mw::Director::getInstance()->runWithScene(TitleScene::createScene(false));
}

// An endless game whose first shot is fired up the left side, so it flies
// over the board while the board goes on descending.
void startGameWithAShot()
{
    auto* director = mw::Director::getInstance();
    director->runWithScene(ClassicModeScene::createScene({.mode = GameMode::Endless, .difficulty = 1}));
    for (int i = 0; i < 150; ++i) {
        director->mainLoop(kFrame);
    }
    director->dispatchTouchBegan(150, 600);
    director->mainLoop(kFrame);
    director->dispatchTouchEnded(150, 600);
}

void addFadingPanel()
{
    startTitle();
    auto* panel = mw::Sprite::create("Graphics/continuePromt.png");
    panel->setPosition(240, 400);
    panel->setOpacity(0);
    panel->runAction(mw::FadeIn::create(0.3f));
    runningRoot()->addChild(panel, 100);
}

// A picture that flies off the screen and goes on turning where nobody sees it.
void addNodeLeavingTheScreen()
{
    startTitle();
    auto* leaving = mw::Sprite::create("Graphics/target.png");
    leaving->setPosition(240, 300);
    leaving->runAction(
        mw::Sequence::create(mw::MoveTo::create(0.25f, mw::Vec2(-1000, -1000)), mw::CallFunc::create([leaving] {
                                 leaving->runAction(mw::RepeatForever::create(mw::RotateBy::create(0.2f, 90)));
                             })));
    runningRoot()->addChild(leaving, 100);
}

// The game headless over SDL's software renderer at 420 x 700.
class DrawnScenesTest : public SceneTestFixture {
protected:
    void SetUp() override
    {
        mw::sdl::SdlPlatform::Options options;
        options.frameSize = kFrameSize;
        options.headless = true;
        std::string error;
        _platform = mw::sdl::SdlPlatform::start(options, error);
        ASSERT_NE(_platform, nullptr) << error;
        SceneTestFixture::SetUp();
        AppDelegate::setUpView();
    }
    void TearDown() override
    {
        SceneTestFixture::TearDown();
        _platform.reset();
    }

    // A fresh start of the game's scenes, seeded.
    static void restart()
    {
        mw::Director::getInstance()->reset();
        AppDelegate::setUpView();
        StartUp::loadSpriteSheets();
        srand48(20240611);
    }

    std::unique_ptr<mw::sdl::SdlPlatform> _platform;
};

class DamageDrawingTest : public DrawnScenesTest, public ::testing::WithParamInterface<Scenario> {
protected:
    // The picture after each frame of the scenario, drawn as a window draws
    // (unchanged frames skipped), repainting damage only or whole frames.
    std::vector<std::vector<std::uint32_t>> run(const Scenario& scenario, bool damageOnly)
    {
        auto* director = mw::Director::getInstance();
        restart();
        mw::sdl::SdlRenderDevice& device = _platform->renderDevice();
        device.setSkipUnchangedFrames(true);
        device.setRedrawDamageOnly(damageOnly);
        device.setLetterbox(scenario.letterbox);
        device.invalidate();
        scenario.start();
        std::vector<std::vector<std::uint32_t>> pictures;
        _partialFrames = 0;
        for (int frame = 0; frame < scenario.frames; ++frame) {
            if (frame == scenario.resizedAt) {
                device.setLetterbox(scenario.resized);
            }
            const unsigned long drawn = device.framesDrawn();
            director->mainLoop(kFrame, true);
            long repainted = 0;
            for (const mw::sdl::PixelRect& r : device.lastRepainted()) {
                repainted += r.area();
            }
            if (device.framesDrawn() > drawn && repainted < kFrameSize.width * kFrameSize.height / 2) {
                ++_partialFrames;
            }
            pictures.push_back(device.readPicture().pixels);
        }
        return pictures;
    }

    int _partialFrames = 0;
};

TEST_P(DamageDrawingTest, RepaintingTheDamageGivesTheWholeFramesPicture)
{
    const Scenario& scenario = GetParam();
    const auto inParts = run(scenario, true);
    const int partial = _partialFrames;
    const auto whole = run(scenario, false);
    ASSERT_EQ(inParts.size(), whole.size());
    for (std::size_t frame = 0; frame < whole.size(); ++frame) {
        ASSERT_FALSE(whole[frame].empty());
        ASSERT_EQ(inParts[frame].size(), whole[frame].size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < whole[frame].size(); ++i) {
            differing += inParts[frame][i] != whole[frame][i];
        }
        ASSERT_EQ(differing, 0u) << "frame " << frame << ": pixels differ";
    }
    // Otherwise the comparison above would show nothing.
    EXPECT_GT(partial, 0) << "no frame was repainted in part";
}

const mw::sdl::Letterbox kIdentity{};
const mw::sdl::Letterbox kBars = mw::sdl::Letterbox::fit(kFrameSize, mw::Size(420 * 1.25f, 700));

INSTANTIATE_TEST_SUITE_P(Scenes, DamageDrawingTest,
                         ::testing::Values(Scenario{"title", startTitle, 40, kIdentity},
                                           Scenario{"shot in flight", startGameWithAShot, 40, kIdentity},
                                           Scenario{"panel fading in", addFadingPanel, 30, kIdentity},
                                           Scenario{"resized window", startGameWithAShot, 30, kIdentity, 12,
                                                    mw::sdl::Letterbox{0.8f, mw::Vec2(42, 70)}},
                                           Scenario{"letterboxed", startGameWithAShot, 30,
                                                    mw::sdl::Letterbox{0.8f, mw::Vec2(42, 70)}},
                                           Scenario{"node leaving the screen", addNodeLeavingTheScreen, 40, kIdentity}),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// The game's state never depends on how it is drawn: positions rounded to
// whole pixels on screen only, however the frames are drawn or not at all.
TEST_F(DrawnScenesTest, HowFramesAreDrawnChangesNoDump)
{
    struct Drawing {
        const char* what;
        bool skipUnchanged;
        bool damageOnly;
    };
    const std::vector<Drawing> drawings = {
        {"whole frames", false, false}, {"changed frames only", true, false}, {"damage only", true, true}};
    const auto dumpsOfAGame = [] {
        restart();
        startGameWithAShot();
        std::vector<std::string> dumps;
        for (int frame = 0; frame < 120; ++frame) {
            mw::Director::getInstance()->mainLoop(kFrame, true);
            if (frame % 10 == 0) {
                DumpWriter out;
                runningLayer<Dumpable>()->dumpState(out);
                dumps.push_back(out.str());
            }
        }
        return dumps;
    };
    std::vector<std::vector<std::string>> dumps;
    for (const Drawing& drawing : drawings) {
        _platform->renderDevice().setSkipUnchangedFrames(drawing.skipUnchanged);
        _platform->renderDevice().setRedrawDamageOnly(drawing.damageOnly);
        dumps.push_back(dumpsOfAGame());
        ASSERT_NE(runningLayer<Dumpable>(), nullptr);
    }
    // Last, not drawn at all: the quads as the scenes made them.
    mw::Director::getInstance()->setRenderDevice(std::make_unique<mw::NullRenderDevice>());
    const std::vector<std::string> undrawn = dumpsOfAGame();
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        EXPECT_EQ(dumps[i], undrawn) << drawings[i].what;
    }
    EXPECT_NE(undrawn.front(), undrawn.back()) << "the game went on";
}

} // namespace

namespace {

// Each whole-pixel step of the descending board moves every bubble over a
// background that stays: nearly every pixel under the bubbles changes, so no
// picture of the board moved or scrolled could repaint less than they cover.
// A step repaints those pixels (the rectangles round them: about 1.5 times
// as many, with the rows hidden under the top bar), not the whole frame.
TEST_F(DrawnScenesTest, ABoardStepRepaintsLittleMoreThanThePixelsItChanges)
{
    auto* director = mw::Director::getInstance();
    restart();
    mw::sdl::SdlRenderDevice& device = _platform->renderDevice();
    device.setSkipUnchangedFrames(true);
    device.setRedrawDamageOnly(true);
    device.invalidate();
    director->runWithScene(ClassicModeScene::createScene({.mode = GameMode::Endless, .difficulty = 1}));
    for (int i = 0; i < 150; ++i) {
        director->mainLoop(kFrame, true);
    }
    std::vector<std::uint32_t> before = device.readPicture().pixels;
    const long picture = static_cast<long>(kFrameSize.width * kFrameSize.height);
    int steps = 0;
    for (int frame = 0; frame < 50; ++frame) { // while the board alone moves
        const unsigned long wholeBefore = device.statistics().wholeFrames;
        director->mainLoop(kFrame, true);
        std::vector<std::uint32_t> after = device.readPicture().pixels;
        ASSERT_EQ(after.size(), before.size());
        long changed = 0;
        for (std::size_t i = 0; i < after.size(); ++i) {
            changed += after[i] != before[i];
        }
        long repainted = 0;
        for (const mw::sdl::PixelRect& r : device.lastRepainted()) {
            repainted += r.area();
        }
        if (changed > picture / 10) { // the board stepped
            ++steps;
            EXPECT_EQ(device.statistics().wholeFrames, wholeBefore) << "frame " << frame << ": drawn whole";
            EXPECT_LE(repainted, 2 * changed) << "frame " << frame << ": " << changed << " pixels changed";
        }
        before.swap(after);
    }
    EXPECT_GT(steps, 5) << "the board hardly moved";
}

} // namespace
