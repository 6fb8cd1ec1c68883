/*
 * Runs a classic game frame by frame and checks that the countdown's figure, screen-edge strips,
 * danger line and tick sound agree with the game's state. The tests set boardY to 150 to bring the
 * countdown on, then mostly advance through one helper that steps a frame, compares view and
 * state, and takes the sounds of that frame. It returns the second that began, so a test can
 * gather these into a list and compare the whole run. Sounds left over from steps made outside the
 * helper must be taken first, or they count towards its next frame.
 */
#include "ModeSceneFixture.h"

#include "modes/DangerCountdownView.h"

#include "mw/Director.h"
#include "mw/View.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using modetest::ModeSceneFixture;

class DangerCountdownTest : public ModeSceneFixture {
protected:
    // What the player should see of the countdown in the frame just run.
    static int expectedSeconds(const ModeScene& mode)
    {
        // Zero stands for "nothing on screen", both when no countdown runs and when it has run
        // out.
        if (!mode.danger().countdownRunning || mode.danger().dangerCountdown <= 0) {
            return 0;
        }
        // Rounding up keeps a second on show until it is used up: 6.2 gives 7, 6.0 gives 6, and
        // 0.1 still gives 1.
        return static_cast<int>(std::ceil(mode.danger().dangerCountdown));
    }

    // At rest means that the line and both caps are white; one tinted piece is enough to count as
    // flashing.
    static bool lineAtRest(const ModeScene& mode)
    {
        const mw::Color3B white{255, 255, 255};
        return mode.danger().dangerLine->getColor() == white && mode.danger().dangerLineLeftCap->getColor() == white &&
               mode.danger().dangerLineRightCap->getColor() == white;
    }

    // Each strip lies along one side of the screen and spans it: left, right, top, bottom.
    static void expectEdgesAlongTheScreen(const DangerCountdownView& view, const mw::Rect& screen)
    {
        // Guards the fixed indexes below. A fatal assertion needs a void function and leaves only
        // this helper, not the calling test.
        ASSERT_EQ(view.edges().size(), 4u);
        std::vector<mw::Rect> boxes;
        for (const mw::RefPtr<mw::Sprite>& edge : view.edges()) {
            boxes.push_back(edge->getBoundingBox());
        }
        EXPECT_NEAR(boxes[0].getMinX(), screen.getMinX(), 0.5f);
        EXPECT_NEAR(boxes[1].getMaxX(), screen.getMaxX(), 0.5f);
        EXPECT_NEAR(boxes[2].getMaxY(), screen.getMaxY(), 0.5f);
        EXPECT_NEAR(boxes[3].getMinY(), screen.getMinY(), 0.5f);
        EXPECT_NEAR(boxes[0].size.height, screen.size.height, 0.5f);
        EXPECT_NEAR(boxes[2].size.width, screen.size.width, 0.5f);
        for (const mw::Rect& box : boxes) {
            // The shorter side is the strip's thickness, whichever way it lies; on a screen 480
            // wide it must stay under 120.
            EXPECT_LT(std::min(box.size.width, box.size.height), screen.size.width / 4) << "a strip, not a veil";
        }
    }

    // Runs one frame and checks the sight and sound of the countdown against the game's state; gives the
    // whole second whose tick sounded in it (0 for none).
    int stepAndCheck(const ModeScene& mode)
    {
        // Read before the step, because the view holds the new second afterwards and the change
        // could no longer be seen.
        const int before = mode.dangerCountdownView()->shownSeconds();
        step();
        const DangerCountdownView& view = *mode.dangerCountdownView();
        const int seconds = expectedSeconds(mode);
        EXPECT_EQ(view.shownSeconds(), seconds) << "countdown " << mode.danger().dangerCountdown;
        EXPECT_EQ(view.digit()->isVisible(), seconds > 0);
        if (seconds > 0) {
            EXPECT_EQ(view.digit()->getOpacity(), 255) << "the figure is never see-through";
        }
        EXPECT_EQ(view.edges().size(), 4u);
        for (const mw::RefPtr<mw::Sprite>& edge : view.edges()) {
            EXPECT_EQ(edge->isVisible(), seconds > 0);
        }
        // Checked both ways: the view's flag must match the colours really on the line, lit or
        // not.
        EXPECT_EQ(view.lineFlashing(), !lineAtRest(mode));
        if (seconds == 0) {
            EXPECT_FALSE(view.lineFlashing());
        }
        const std::vector<std::string> sounds = takeSounds();
        const auto ticks = std::count(sounds.begin(), sounds.end(), DangerCountdownView::kTickSound);
        // From 0 to 7 and from 7 to 6 a second begins; staying at 7 or dropping to 0 begins none
        // and must be silent.
        const bool newSecond = seconds > 0 && seconds != before;
        EXPECT_EQ(ticks, newSecond ? 1 : 0) << "countdown " << mode.danger().dangerCountdown;
        return newSecond ? seconds : 0;
    }
};

TEST_F(DangerCountdownTest, EachWholeSecondIsShownAndTickedOnceUntilTheGameIsLost)
{
    ClassicModeScene* mode = startClassic(0);
    ASSERT_NE(mode->dangerCountdownView(), nullptr);
    EXPECT_EQ(mode->dangerCountdownView()->shownSeconds(), 0);
    ModeSceneTestAccess::progress(*mode).boardY = 150;
    std::vector<int> ticked;
    bool flashed = false;
    // 500 frames are a little over eight seconds at 60 a second, enough for a countdown from
    // seven; the bound ends the loop if the game is never lost.
    for (int frame = 0; frame < 500 && !mode->play().gameOver; ++frame) {
        if (const int seconds = stepAndCheck(*mode)) {
            ticked.push_back(seconds);
        }
        flashed = flashed || mode->dangerCountdownView()->lineFlashing();
    }
    ASSERT_TRUE(mode->play().gameOver);
    // The exact list shows that no second is skipped, repeated or out of order.
    EXPECT_EQ(ticked, (std::vector<int>{7, 6, 5, 4, 3, 2, 1}));
    EXPECT_TRUE(flashed);
    EXPECT_FALSE(mode->dangerCountdownView()->digit()->isVisible());
    EXPECT_TRUE(lineAtRest(*mode));
}

// On a phone held upright the screen shows more above and below the game's band: the strips lie along the
// whole screen, not the band.
TEST_F(DangerCountdownTest, OnATallScreenTheEdgesLieAlongTheWholeScreen)
{
    mw::View* phone = mw::View::create("Marblewick", {390, 844});
    phone->setDesignResolutionSize(480, 800, mw::ResolutionPolicy::FitDesign);
    // The view is set before the game starts, so the scene is built for this screen. With 480
    // units across 390 pixels, 844 pixels are about 1039 units high, well over the design's 800.
    mw::Director::getInstance()->setView(phone);
    ClassicModeScene* mode = startClassic(0);
    ModeSceneTestAccess::progress(*mode).boardY = 150;
    ASSERT_TRUE(stepUntil([&] { return mode->danger().countdownRunning; }));
    const mw::Rect screen(mw::Director::getInstance()->getVisibleOrigin(),
                          mw::Director::getInstance()->getVisibleSize());
    ASSERT_GT(screen.size.height, mode->visibleSize().height + 100) << "a screen taller than the game's band";
    expectEdgesAlongTheScreen(*mode->dangerCountdownView(), screen);
}

TEST_F(DangerCountdownTest, TheScreensEdgesFlareRedAsEachSecondBeginsAndFadeWithIt)
{
    ClassicModeScene* mode = startClassic(0);
    ModeSceneTestAccess::progress(*mode).boardY = 150;
    ASSERT_TRUE(stepUntil([&] { return mode->danger().countdownRunning; }));
    const DangerCountdownView& view = *mode->dangerCountdownView();
    expectEdgesAlongTheScreen(view, mw::Rect(mode->visibleOrigin(), mode->visibleSize()));
    // Brightest in the frame its second begins, dimmer each frame after.
    ASSERT_TRUE(stepUntil([&] { return view.shownSeconds() == 5; }));
    std::vector<int> opacities;
    // The opacity is read before each step, so the first sample is from the frame in which 5
    // began. The loop ends with the next second already showing, which the last check relies on.
    while (view.shownSeconds() == 5) {
        opacities.push_back(view.edges()[0]->getOpacity());
        step();
    }
    ASSERT_GT(opacities.size(), 50u);
    // Sorted upwards when read from the back means never brighter from one frame to the next;
    // equal neighbours pass.
    EXPECT_TRUE(std::is_sorted(opacities.rbegin(), opacities.rend()));
    EXPECT_GT(opacities.front(), 230);
    EXPECT_LT(opacities.back(), 90);
    EXPECT_GT(view.edges()[0]->getOpacity(), 230) << "and flares again with the next second";
}

TEST_F(DangerCountdownTest, AResetCountdownLeavesTheScreenInTheSameFrameAndStartsAgainAtSeven)
{
    ClassicModeScene* mode = startClassic(0);
    ModeSceneTestAccess::progress(*mode).boardY = 150;
    std::vector<int> ticked;
    // 150 frames are two and a half seconds: 7, 6 and 5 begin, 4 does not.
    for (int frame = 0; frame < 150; ++frame) {
        if (const int seconds = stepAndCheck(*mode)) {
            ticked.push_back(seconds);
        }
    }
    EXPECT_EQ(ticked, (std::vector<int>{7, 6, 5}));
    // Catch the frame in which the line is lit, so the reset has something to put out.
    ASSERT_TRUE(stepUntil([mode] { return mode->dangerCountdownView()->lineFlashing(); }, 30));
    takeSounds();

    GameSceneTestAccess::play(*mode).pushBackTime = 1;
    stepAndCheck(*mode);
    EXPECT_FALSE(mode->danger().countdownRunning);
    EXPECT_EQ(mode->dangerCountdownView()->shownSeconds(), 0);
    EXPECT_TRUE(lineAtRest(*mode));

    // Cleared before the push back is run out, so a tick during it would also spoil the list
    // below.
    ticked.clear();
    while (mode->play().pushBackTime > 0) {
        stepAndCheck(*mode);
    }
    ModeSceneTestAccess::progress(*mode).boardY = 150;
    // 70 frames reach just past one second, so 7 and 6 begin; a countdown resumed from where it
    // stopped would give other figures.
    for (int frame = 0; frame < 70; ++frame) {
        if (const int seconds = stepAndCheck(*mode)) {
            ticked.push_back(seconds);
        }
    }
    EXPECT_EQ(ticked, (std::vector<int>{7, 6}));
}

TEST_F(DangerCountdownTest, APausedGameHoldsTheSecondWithoutTicking)
{
    ClassicModeScene* mode = startClassic(0);
    ModeSceneTestAccess::progress(*mode).boardY = 150;
    ASSERT_TRUE(stepUntil([mode] { return mode->dangerCountdownView()->shownSeconds() == 6; }, 120));
    mode->menuPauseCallback(nullptr);
    takeSounds();
    // Two seconds of frames, in which a running countdown would have left 6.
    for (int frame = 0; frame < 120; ++frame) {
        EXPECT_EQ(stepAndCheck(*mode), 0);
    }
    EXPECT_EQ(mode->dangerCountdownView()->shownSeconds(), 6);
}

} // namespace
