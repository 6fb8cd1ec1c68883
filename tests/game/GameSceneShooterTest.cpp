/*
 * Checks how touches and keys become an aim, a guide line and a shot, and how the launcher swaps
 * and reloads its two bullets. Input is queued by the harness helpers and takes effect in the next
 * step(), so nearly every touch or key is followed by one. Tests that compare raw Bubble pointers
 * take them before the shot or swap, to prove that the same bubble moved from reserve to launcher
 * or from launcher into flight. A shot or swap leaves the launcher not ready for up to 25 frames,
 * and tests that shoot again wait for that first.
 */
#include "GameSceneHarness.h"

#include <cmath>

namespace {

using gametest::GameSceneHarness;

const float kStraightUp = static_cast<float>(-3.141592653589793 / 2 * 180 / 3.14);

class GameSceneShooterTest : public GameSceneHarness {
protected:
    void SetUp() override
    {
        GameSceneHarness::SetUp();
        if (HasFatalFailure()) return;
        startGame();
    }

    int visibleDots() const
    {
        // A hidden guide parks its dots at x -1000, so a dot counts only when it is both visible
        // and away from that spot.
        int shown = 0;
        for (const auto& dot : scene->shooter().guideDots)
            if (dot->isVisible() && dot->getPositionX() > -1000) ++shown;
        return shown;
    }

    // Shows the guide for the aim and draws it once, its dots not yet crept forward.
    int guideDotsFor(float aim)
    {
        GameSceneTestAccess::shooter(*scene).guideFrame = -1;
        GameSceneTestAccess::shooter(*scene).aimAngle = aim;
        GameSceneTestAccess::shooter(*scene).showGuide = true;
        // Called directly instead of through step(), so that one guide is drawn for exactly the
        // given aim and no other part of a frame runs.
        scene->updateShootArrow();
        return visibleDots();
    }
};

TEST_F(GameSceneShooterTest, TouchesSetTheAimWithItsClamps)
{
    struct Case {
        float x, y, angle;
    };
    // The launcher is at (240, 100). A touch at (440, 300) is 200 right and 200 up, which is 45
    // degrees, or 45.0228 with 3.14 for pi. Touches level with the launcher would aim flat and are
    // held at -15 and -165, and one straight below it still aims straight up.
    const Case cases[] = {
        {240, 400, kStraightUp}, {240, 60, kStraightUp}, {400, 100, -15}, {30, 100, -165}, {440, 300, -45.0228f},
    };
    for (const Case& c : cases) {
        touchDown(c.x, c.y);
        step();
        EXPECT_TRUE(scene->shooter().aiming);
        EXPECT_TRUE(scene->shooter().showGuide);
        EXPECT_NEAR(scene->shooter().aimAngle, c.angle, 1e-3) << c.x << "," << c.y;
        // The first press shows the guide at any of these heights, but after a drag it depends on
        // the finger being above y 100. So moving back to (240, 60) or (400, 100) leaves it
        // hidden, while (440, 300) brings it back.
        touchMove(c.x, 40);
        step();
        EXPECT_FALSE(scene->shooter().showGuide) << "dragged down to the launcher";
        touchMove(c.x, c.y);
        step();
        EXPECT_EQ(scene->shooter().showGuide, c.y > 100) << "the guide shows while the finger is above the launcher";
        // Releasing at y 40 keeps the bullet in the launcher, so the next case starts with a ready
        // one.
        touchUp(c.x, 40);
        step();
        EXPECT_FALSE(scene->shooter().showGuide);
        EXPECT_TRUE(scene->flyingBubbles().empty()) << "a release below y 100 never shoots";
        EXPECT_TRUE(scene->shooter().bulletReady);
    }
}

TEST_F(GameSceneShooterTest, TouchesAreRefusedBeforePlayAndAfterTheEnd)
{
    // One value drives both flags: false is a game not yet started, true is one that was started
    // and is over.
    for (bool startedFlag : {false, true}) {
        GameSceneTestAccess::play(*scene).started = startedFlag;
        GameSceneTestAccess::play(*scene).gameOver = startedFlag;
        touchDown(300, 400);
        step();
        touchUp(300, 400);
        step();
        EXPECT_FALSE(scene->shooter().aiming);
        EXPECT_TRUE(scene->flyingBubbles().empty());
    }
}

TEST_F(GameSceneShooterTest, ReleasingAboveTheLauncherShootsAlongTheAim)
{
    Bubble* loaded = scene->shooter().currentBullet;
    Bubble* reserve = scene->shooter().nextBullet;
    shootAt(440, 300);
    step();
    ASSERT_EQ(scene->flyingBubbles().size(), 1u);
    EXPECT_EQ(scene->flyingBubbles()[0].get(), loaded);
    // Read after the step, because the aim is set by the touch that step handled.
    const mw::Vec2 expected = ShotPhysics::direction(scene->shooter().aimAngle);
    EXPECT_EQ(loaded->velocity, expected);
    EXPECT_EQ(loaded->getLocalZOrder(), 3);
    EXPECT_EQ(scene->shooter().currentBullet.get(), reserve);
    EXPECT_NE(scene->shooter().nextBullet, nullptr);
    EXPECT_FALSE(scene->shooter().bulletReady);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"Shoot"});
    EXPECT_TRUE(stepUntil([this] { return scene->shooter().bulletReady; }, 25));
}

TEST_F(GameSceneShooterTest, APressWhileTheNextBulletLoadsAimsOnceReadyAndItsReleaseShoots)
{
    shootAt(440, 300);
    step();
    // This is the former reserve, already in the launcher's slot but not ready to shoot.
    Bubble* loading = scene->shooter().currentBullet;
    ASSERT_FALSE(scene->shooter().bulletReady);
    touchDown(100, 500);
    step();
    touchMove(380, 420);
    step();
    EXPECT_FALSE(scene->shooter().aiming) << "nothing to aim with yet";
    ASSERT_TRUE(stepUntil([this] { return scene->shooter().bulletReady; }, 25));
    EXPECT_TRUE(scene->shooter().aiming);
    EXPECT_TRUE(scene->shooter().showGuide);
    EXPECT_FLOAT_EQ(scene->shooter().aimAngle, ShotPhysics::aimAngleForTouch({380, 420}, loading->getPosition()))
        << "aimed where the finger is now, not where it pressed";
    touchMove(300, 500);
    step();
    const float finalAim = ShotPhysics::aimAngleForTouch({300, 500}, loading->getPosition());
    touchUp(300, 500);
    step();
    ASSERT_FALSE(scene->flyingBubbles().empty());
    // The first shot may still be flying, so the new one is looked up at the back of the list.
    EXPECT_EQ(scene->flyingBubbles().back().get(), loading);
    EXPECT_EQ(loading->velocity, ShotPhysics::direction(finalAim));
}

TEST_F(GameSceneShooterTest, APressDuringTheLoadThatEndsEarlyOrAimsAtTheSwapDoesNotShoot)
{
    struct Case {
        const char* what;
        float x, y;
        bool releaseBeforeReady;
    };
    const Case cases[] = {
        {"released before the bullet was ready", 300, 500, true},
        {"pressed on the reserve bubble", 140, 130, false},
        {"pressed on the loading bubble", 240, 100, false},
    };
    // Each case rebuilds the same state: fresh bullets, a launcher still loading and nothing in
    // flight, so one case cannot affect the next.
    for (const Case& c : cases) {
        setBullets(3, 4);
        GameSceneTestAccess::shooter(*scene).bulletReady = false;
        scene->clearShots();
        touchDown(c.x, c.y);
        step();
        if (c.releaseBeforeReady) {
            touchUp(c.x, c.y);
            step();
        }
        // Ends the load at a chosen moment instead of waiting for it. This is where a press still
        // being held would turn into an aim, which none of these three may do.
        scene->setBulletReady();
        EXPECT_FALSE(scene->shooter().aiming) << c.what;
        touchUp(c.x, c.y);
        step();
        EXPECT_TRUE(scene->flyingBubbles().empty()) << c.what;
    }
}

TEST_F(GameSceneShooterTest, TouchingTheReserveSwapsTheBulletsThenWaitsAMoment)
{
    Bubble* loaded = scene->shooter().currentBullet;
    Bubble* reserve = scene->shooter().nextBullet;
    tap(140, 130);
    EXPECT_EQ(scene->shooter().currentBullet.get(), reserve);
    EXPECT_EQ(scene->shooter().nextBullet.get(), loaded);
    EXPECT_FALSE(scene->shooter().bulletReady);
    EXPECT_FALSE(scene->shooter().aiming);
    // This tap falls inside the wait after the swap. If it were accepted, the bullets would change
    // back and the current one would be the old loaded bubble again.
    tap(140, 130);
    EXPECT_EQ(scene->shooter().currentBullet.get(), reserve) << "no swap while the bullet is not ready";
    step(25);
    EXPECT_TRUE(scene->shooter().bulletReady);
    EXPECT_EQ(reserve->getPosition(), scene->launcherPosition());
    EXPECT_EQ(loaded->getPosition(), scene->reservePosition());
    tap(240, 100); // on the loaded bubble itself
    EXPECT_EQ(scene->shooter().currentBullet.get(), loaded);
}

TEST_F(GameSceneShooterTest, AStraightGuideStopsAtTheFirstBubble)
{
    drawBoard({"11111111111"}, 600);
    // The tenth dot is at 550; an eleventh would be at 600, beyond the contact line.
    EXPECT_EQ(guideDotsFor(-90), 10); // dots at y 100 + 50 k below the contact line 584
    EXPECT_FLOAT_EQ(scene->shooter().guideDots[0]->getPositionY(), 100);
    EXPECT_FLOAT_EQ(scene->shooter().guideDots[9]->getPositionY(), 550);
    EXPECT_FLOAT_EQ(scene->shooter().launcher->getRotation(), 0);
}

TEST_F(GameSceneShooterTest, ASlantedGuideEndsAtTheWallUnlessTheLongGuideIsOn)
{
    drawBoard({"11111111111"}, 600);
    EXPECT_EQ(guideDotsFor(-45), 5);
    // The launcher sprite turns by the aim plus 90, so -45 gives 45 and straight up gives 0.
    EXPECT_FLOAT_EQ(scene->shooter().launcher->getRotation(), 45);
    mw::Node* buff = mw::Node::create();
    buff->setTag(GameScene::kLongGuideBuffTag);
    GameSceneTestAccess::play(*scene).activeBuffs.emplace_back(buff);
    EXPECT_EQ(guideDotsFor(-45), 13);
    bool pastTheBounce = false;
    // Without a bounce, a 45 degree line from (240, 100) has x = y + 140, so above y 300 it would
    // be right of x 440. A dot that high but left of 400 can only be on the reflected part.
    for (const auto& dot : scene->shooter().guideDots)
        if (dot->isVisible() && dot->getPositionY() > 300 && dot->getPositionX() < 400) pastTheBounce = true;
    EXPECT_TRUE(pastTheBounce);
}

TEST_F(GameSceneShooterTest, AHiddenGuideParksItsDots)
{
    GameSceneTestAccess::shooter(*scene).showGuide = false;
    scene->updateShootArrow();
    for (const auto& dot : scene->shooter().guideDots) EXPECT_EQ(dot->getPosition(), mw::Vec2(-1000, -1000));
}

TEST_F(GameSceneShooterTest, AnArrowFiresFourCopiesThenItself)
{
    clearBoard(); // the arrows fly off the top
    setBullets(Bubble::kArrow, 3);
    Bubble* arrow = scene->shooter().currentBullet;
    // The arrow's tag holds the copies left: 3, 2, 1, 0 after the four shots. Until then the arrow
    // stays in the launcher, and what flies is another bubble of the same type.
    for (int shot = 1; shot <= 4; ++shot) {
        shootAt(300, 400);
        step();
        EXPECT_EQ(scene->shooter().currentBullet.get(), arrow);
        EXPECT_EQ(arrow->getTag(), 4 - shot);
        EXPECT_EQ(takeSounds(), std::vector<std::string>{"ArrowBubble"}) << shot;
        ASSERT_FALSE(scene->flyingBubbles().empty());
        EXPECT_NE(scene->flyingBubbles().back().get(), arrow);
        EXPECT_EQ(scene->flyingBubbles().back()->bubbleType, Bubble::kArrow);
        ASSERT_TRUE(stepUntil([this] { return scene->shooter().bulletReady; }, 25));
    }
    shootAt(300, 400);
    step();
    EXPECT_EQ(scene->flyingBubbles().back().get(), arrow);
    EXPECT_EQ(scene->shooter().currentBullet->bubbleType, 3);
    std::vector<std::string> sounds = takeSounds();
    // Earlier arrows may add sounds of their own in these frames, so only the presence of "Shoot"
    // is checked.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Shoot"), sounds.end());
}

TEST_F(GameSceneShooterTest, ArrowKeysTurnTheAimFasterWhileHeldWithinTheRange)
{
    // Pressed and released before a single step, and the tap must still count.
    keyPress(mw::KeyCode::LeftArrow);
    keyRelease(mw::KeyCode::LeftArrow);
    step();
    EXPECT_FLOAT_EQ(scene->shooter().aimAngle, -91) << "a tap turns one degree";
    EXPECT_TRUE(scene->shooter().showGuide);

    keyPress(mw::KeyCode::RightArrow);
    std::vector<float> turns;
    float before = scene->shooter().aimAngle;
    // Forty frames turn at most 1 + 39 * 1.5 = 59.5 degrees of the 76 between -91 and -15, so the
    // range limit cannot cut the last measured turn short.
    for (int i = 0; i < 40; ++i) {
        step();
        turns.push_back(scene->shooter().aimAngle - before);
        before = scene->shooter().aimAngle;
    }
    // After the press's own degree, each frame turns at least as far as the one
    // before, smoothly, up to a degree and a half a frame.
    EXPECT_LT(turns[1], 1.0f) << "a short hold fine-tunes";
    // Starts at 2 because turns[0] is the press's own full degree, which is larger than the first
    // held turn after it.
    for (std::size_t i = 2; i < turns.size(); ++i) {
        EXPECT_GE(turns[i], turns[i - 1]) << i;
        EXPECT_LE(turns[i] - turns[i - 1], 0.1f) << i;
        EXPECT_LE(turns[i], 1.5f + 1e-4f) << i;
    }
    EXPECT_NEAR(turns.back(), 1.5f, 1e-4f);
    for (int i = 0; i < 60; ++i) step();
    EXPECT_FLOAT_EQ(scene->shooter().aimAngle, -15);
    keyRelease(mw::KeyCode::RightArrow);
    step(59);
    EXPECT_TRUE(scene->shooter().showGuide) << "the guide stays a second after the key is let go";
    step(2);
    EXPECT_FALSE(scene->shooter().showGuide);

    // The whole sweep takes well over a second.
    keyPress(mw::KeyCode::LeftArrow);
    // From -15 to -165 is 150 degrees. Ninety frames cover at most 1 + 89 * 1.5 = 134.5, so the
    // limit cannot be reached yet; 120 frames are enough.
    step(90);
    EXPECT_GT(scene->shooter().aimAngle, -165);
    step(30);
    keyRelease(mw::KeyCode::LeftArrow);
    step();
    EXPECT_FLOAT_EQ(scene->shooter().aimAngle, -165);
}

TEST_F(GameSceneShooterTest, FireShootsAtTheCurrentAim)
{
    GameSceneTestAccess::shooter(*scene).aimAngle = -60;
    Bubble* loaded = scene->shooter().currentBullet;
    keyPress(mw::KeyCode::Space);
    keyRelease(mw::KeyCode::Space);
    step();
    ASSERT_EQ(scene->flyingBubbles().size(), 1u);
    EXPECT_EQ(loaded->velocity, ShotPhysics::direction(-60));
    EXPECT_FALSE(scene->shooter().bulletReady);
    // The second bullet is still loading, so this press must add no shot; the one after the wait
    // does.
    keyPress(mw::KeyCode::Enter);
    step();
    EXPECT_EQ(scene->flyingBubbles().size(), 1u) << "not ready yet";
    ASSERT_TRUE(stepUntil([this] { return scene->shooter().bulletReady; }, 25));
    keyPress(mw::KeyCode::Enter);
    step();
    EXPECT_EQ(scene->flyingBubbles().size(), 2u);
}

TEST_F(GameSceneShooterTest, KeysDoNothingWhilePaused)
{
    // The aim is still the starting -90 at the end, so neither the turn nor the shot got through.
    GameSceneTestAccess::play(*scene).paused = true;
    keyPress(mw::KeyCode::LeftArrow);
    keyRelease(mw::KeyCode::LeftArrow);
    keyPress(mw::KeyCode::Space);
    step();
    EXPECT_FLOAT_EQ(scene->shooter().aimAngle, -90);
    EXPECT_TRUE(scene->flyingBubbles().empty());
}

} // namespace
