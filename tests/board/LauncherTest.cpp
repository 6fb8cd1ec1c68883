// The launcher's bullet cycle on the model alone: reserve, load, ready after
// the delay, swap, shoot, the loaded arrow's extra arrows and the powers.
#include "board/Launcher.h"

#include <gtest/gtest.h>

namespace {

using enum BubbleKind;

// Frames until the launcher is ready, at most `limit`.
int framesUntilReady(Launcher& launcher, int limit = 100)
{
    // The limit keeps a launcher that never gets ready from hanging the test.
    for (int frame = 1; frame <= limit; ++frame) {
        if (launcher.tick()) {
            return frame;
        }
    }
    return -1;
}

// load() takes its bullet from the reserve, so the kind to be loaded goes in first and the reserve
// is filled again afterwards. The ticks then run out the ready delay, and the launcher comes back
// able to shoot.
Launcher loadedWith(BubbleKind loaded, BubbleKind reserve)
{
    Launcher launcher;
    launcher.makeReserve(BubbleKinds::id(loaded));
    launcher.load();
    launcher.makeReserve(BubbleKinds::id(reserve));
    framesUntilReady(launcher);
    return launcher;
}

TEST(LauncherTest, ALoadedBulletIsReadyAfterTheDelayInFrames)
{
    Launcher launcher;
    ASSERT_TRUE(launcher.makeReserve(3));
    ASSERT_TRUE(launcher.load());
    EXPECT_EQ(launcher.loaded()->kind, Colour3);
    EXPECT_FALSE(launcher.reserve());
    EXPECT_FALSE(launcher.bulletReady());
    EXPECT_EQ(framesUntilReady(launcher), FrameTimer::framesFor(Launcher::kReadySeconds));
    EXPECT_TRUE(launcher.bulletReady());
    // tick() gives true only in the frame the delay ends, so a further tick reports nothing.
    EXPECT_FALSE(launcher.tick());
}

TEST(LauncherTest, NoColourMakesNoReserveAndAnEmptyReserveEmptiesTheLauncher)
{
    Launcher launcher = loadedWith(Colour1, Colour2);
    // A refused colour leaves the reserve as it was.
    EXPECT_FALSE(launcher.makeReserve(-1));
    EXPECT_EQ(launcher.reserve()->kind, Colour2);
    ASSERT_EQ(launcher.shoot(), Launcher::Shot::Loaded);
    ASSERT_TRUE(launcher.load());
    // The first load() moved the Colour2 up and left the reserve empty. The second finds nothing
    // there, returns false and clears the loaded bullet as well.
    EXPECT_FALSE(launcher.load());
    EXPECT_FALSE(launcher.loaded());
    framesUntilReady(launcher);
    EXPECT_EQ(launcher.shoot(), Launcher::Shot::None);
    EXPECT_FALSE(launcher.bulletReady());
}

TEST(LauncherTest, TheNextReserveTakesThePendingPowerOnce)
{
    Launcher launcher;
    // The pending power goes to the next bullet made and drops to 0, so the bullet after it has
    // none.
    launcher.setPendingPower(5);
    launcher.makeReserve(2);
    EXPECT_EQ(launcher.reserve()->power, 5);
    EXPECT_EQ(launcher.pendingPower(), 0);
    launcher.makeReserve(4);
    EXPECT_EQ(launcher.reserve()->power, 0);
}

TEST(LauncherTest, ABulletTurnedSpecialLosesItsPower)
{
    Launcher launcher;
    launcher.setPendingPower(3);
    launcher.makeReserve(2);
    // A change from one plain colour to another keeps the power; the change to a special clears
    // it.
    launcher.setReserveKind(Colour5);
    EXPECT_EQ(launcher.reserve()->power, 3);
    launcher.setReserveKind(Bomb);
    EXPECT_EQ(launcher.reserve()->kind, Bomb);
    EXPECT_EQ(launcher.reserve()->power, 0);
}

TEST(LauncherTest, ASwapNeedsBothBulletsAndWaitsForTheDelay)
{
    Launcher launcher = loadedWith(Colour1, Colour2);
    ASSERT_TRUE(launcher.swap());
    EXPECT_EQ(launcher.loaded()->kind, Colour2);
    EXPECT_EQ(launcher.reserve()->kind, Colour1);
    EXPECT_FALSE(launcher.bulletReady());
    // Swapping starts the delay afresh, though both bullets were there before: 0.35 seconds are 21
    // frames.
    EXPECT_EQ(framesUntilReady(launcher), 21);

    Launcher single;
    single.makeReserve(1);
    single.load();
    framesUntilReady(single);
    // A refused swap starts no delay, so the bullet stays ready.
    EXPECT_FALSE(single.swap());
    EXPECT_TRUE(single.bulletReady());
}

TEST(LauncherTest, ALoadedArrowShootsFourExtraArrowsThenItself)
{
    Launcher launcher = loadedWith(Arrow, Colour2);
    ASSERT_EQ(launcher.loaded()->shotsLeft, Launcher::kArrowExtraShots);
    // Each extra arrow leaves the loaded one in place and starts the delay again. The fifth shot
    // is the loaded arrow itself, after which no delay is pending.
    for (int extra = 0; extra < Launcher::kArrowExtraShots; ++extra) {
        ASSERT_EQ(launcher.shoot(), Launcher::Shot::ExtraArrow) << extra;
        EXPECT_FALSE(launcher.bulletReady());
        EXPECT_EQ(framesUntilReady(launcher), 21);
    }
    EXPECT_EQ(launcher.shoot(), Launcher::Shot::Loaded);
    EXPECT_FALSE(launcher.readyPending());

    // An arrow swapped in, never loaded, has no extra arrows.
    Launcher swapped = loadedWith(Colour1, Arrow);
    // The extra arrows are given by load(), and a swap does not go through it.
    swapped.swap();
    framesUntilReady(swapped);
    EXPECT_EQ(swapped.shoot(), Launcher::Shot::Loaded);
}

} // namespace
