/*
 * Plays the endless mode scene frame by frame and checks its scoring, levels, danger countdown,
 * birds, panels and saved records. A test usually enters a scene through startClassic or enter,
 * forces a state through GameSceneTestAccess or ModeSceneTestAccess, advances with step or
 * stepUntil, and then reads the scene's state, label texts, stored settings and recorded sounds.
 * Settings that a scene should pick up are written before it is entered. Tests that loop over
 * cases call restartEngine at the end of a case and fetch a new scene pointer in the next, so
 * nothing may hold the old pointer across that call. Frame counts assume sixty steps to a second.
 */
#include "tests/modes/ModeSceneFixture.h"

#include "shell/AdvertisementWrapper.h"
#include "shell/HostBridge.h"

#include "mw/Label.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace modetest {
namespace {

class ClassicModeSceneTest : public ModeSceneFixture {};

// Difficulties 0, 1 and 2 give 3, 4 and 6 colours, and a number outside that range falls back to
// 3. The record key does not fall back with them: a score saved at difficulty 5 or -1 must be read
// back under that same number, not under 0.
TEST_F(ClassicModeSceneTest, DifficultySetsColoursAndEveryRecordKeyKeepsTheNumber)
{
    struct Case {
        int difficulty;
        int colors;
    };
    for (const Case c : {Case{0, 3}, Case{1, 4}, Case{2, 6}, Case{5, 3}, Case{-1, 3}}) {
        ClassicModeScene* mode = enter<ClassicModeScene>(
            ClassicModeScene::createScene({.mode = GameMode::Endless, .difficulty = c.difficulty}));
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->grid().colorCount, c.colors) << "difficulty " << c.difficulty;
        GameSceneTestAccess::counters(*mode).setScore(4321);
        // False is the lost-game result. It has to write the high score by itself, since no frame
        // is stepped between setting the score and reading the record.
        mode->saveResult(false);
        EXPECT_EQ(read(SettingsKeys::endlessHighScore(c.difficulty)), 4321) << "difficulty " << c.difficulty;
        restartEngine();
    }
}

TEST_F(ClassicModeSceneTest, SixthBurstingShotInARowMakesTheReserveSpecialAndDifficultyZeroNeverDealsAnArrow)
{
    // Find a seed whose next draw is the arrow (12), then play the sixth
    // bursting shot with it on difficulty 0 and on difficulty 2.
    long arrowSeed = 1;
    // The draw is lrand48() % 5 + 10, so it lies between 10 and 14, and a seed fits when the
    // remainder is 2. The search uses the same formula as the expected draw in the scene; if that
    // formula or its range changes, this loop must change with it, or the seed no longer stands
    // for an arrow.
    for (;; ++arrowSeed) {
        srand48(arrowSeed);
        if (lrand48() % 5 + 10 == Bubble::kArrow) break;
    }
    struct Case {
        int difficulty;
        int expected;
    };
    // Both cases use the same seed, so the draw is an arrow each time and only the difficulty can
    // make the outcome differ: 0 turns it into a bomb, 2 keeps it.
    for (const Case c : {Case{0, Bubble::kBomb}, Case{2, Bubble::kArrow}}) {
        ClassicModeScene* mode = startClassic(c.difficulty);
        prepareGroup(*mode, 5, 1, 2);
        // Five bursts are already counted, so the one launched below is the sixth. Awarding the
        // special bubble also sets the count back to 0, which is checked at the end.
        GameSceneTestAccess::setStreak(*mode, 5);
        launchUnder(*mode, 5, 1);
        // Seeding comes last before the frame, because entering the scene and preparing the board
        // may draw random numbers too and would move the sequence past the arrow.
        srand48(arrowSeed);
        step();
        ASSERT_TRUE(mode->shooter().nextBullet);
        EXPECT_EQ(mode->shooter().nextBullet->bubbleType, c.expected) << "difficulty " << c.difficulty;
        EXPECT_EQ(mode->counters().comboCount(), 0);
        EXPECT_TRUE(played(takeSounds(), "ReceiveSpecial"));
        restartEngine();
    }
}

// With no reserve bubble to change, the sixth burst must not spend the streak: the count stays at
// 6 instead of returning to 0, so the reward is still due at a later burst.
TEST_F(ClassicModeSceneTest, StreakWithoutAReserveBubbleWaitsForTheNextBurst)
{
    ClassicModeScene* mode = startClassic(1);
    mode->shooter().nextBullet->removeFromParent();
    // Removing the bubble from its parent only takes it off the scene tree. The shooter's own
    // pointer has to be cleared as well, or the scene would still find a reserve to turn special.
    GameSceneTestAccess::shooter(*mode).nextBullet = nullptr;
    prepareGroup(*mode, 5, 1, 2);
    GameSceneTestAccess::setStreak(*mode, 5);
    launchUnder(*mode, 5, 1);
    step();
    EXPECT_EQ(mode->counters().comboCount(), 6);
    EXPECT_FALSE(played(takeSounds(), "ReceiveSpecial"));
}

TEST_F(ClassicModeSceneTest, BuffsMultiplyTheBurstPointsUpToTwenty)
{
    struct Case {
        std::vector<int> tags;
        int multiplier;
    };
    // The factors are multiplied together and then capped: 2 and 3 give 6, 4 twice gives 16, and 3
    // * 4 * 2 = 24 is cut to 20. A tag of 5 is no score factor and leaves the multiplier at 1, the
    // same as having no buffs.
    const std::vector<Case> cases = {{{}, 1}, {{2, 3}, 6}, {{3, 4, 2}, 20}, {{4, 4}, 16}, {{5}, 1}};
    for (const Case& c : cases) {
        ClassicModeScene* mode = startClassic(2);
        for (int tag : c.tags) {
            mw::Node* buff = mw::Node::create();
            buff->setTag(tag);
            GameSceneTestAccess::play(*mode).activeBuffs.emplace_back(buff);
        }
        prepareGroup(*mode, 5, 1, 2);
        // Read after the group is prepared and before the shot, so the difference covers this
        // burst alone. With the capped multiplier it comes to 4 * 10 * 20 = 800.
        const int before = mode->counters().score();
        launchUnder(*mode, 5, 1);
        step();
        EXPECT_EQ(mode->counters().scoreMultiplier(), c.multiplier);
        // Three bubbles of the group and the shot itself burst.
        EXPECT_EQ(mode->counters().score() - before, 4 * 10 * c.multiplier) << "buffs " << c.tags.size();
        restartEngine();
    }
}

// The targets lie 20000 apart, so going from 19900 to 41000 passes both 20000 and 40000. That must
// give one panel, for the higher level: level 2 is reported complete, level 3 becomes current, and
// its target is 60000.
TEST_F(ClassicModeSceneTest, BurstPassingTwoTargetsCompletesOneLevelAndSkipsTheNext)
{
    ClassicModeScene* mode = startClassic(0);
    GameSceneTestAccess::counters(*mode).setScore(19900);
    // The shown score is moved along with the real one, so the frame that follows has no gap to
    // count up and starts from a settled state just under the first target.
    GameSceneTestAccess::scoreboard(*mode).shownScore = 19900;
    step();
    GameSceneTestAccess::counters(*mode).setScore(41000);
    // The panel waits for the shown score, not the real one, so it appears only after the
    // count-up; by then the shown score must have reached 41000 in full.
    ASSERT_TRUE(stepUntil([mode] { return mode->hud().winLayer->isVisible(); }, 120));
    EXPECT_EQ(mode->scoreboard().shownScore, 41000);
    EXPECT_EQ(mode->progress().level, 3);
    EXPECT_TRUE(mode->play().paused);
    EXPECT_EQ(labelText(*mode->hud().winLayer, "TargetCompleteLabel"), "Level 2 Completed");
    EXPECT_EQ(labelText(*mode->hud().winLayer, "TargetLabel"), "Target Level 3:    60000");
    EXPECT_EQ(mode->hud().secondaryLabel->getString(), "3");
    EXPECT_EQ(read(SettingsKeys::endlessHighScore(0)), 41000);
    EXPECT_EQ(read(SettingsKeys::endlessHighLevel(0)), 3);
    EXPECT_TRUE(played(takeSounds(), "WinSound"));

    // The next-level button plays on with the same board.
    mode->menuNextLevelCallback(nullptr);
    EXPECT_FALSE(mode->hud().winLayer->isVisible());
    EXPECT_FALSE(mode->play().paused);
    EXPECT_TRUE(mode->hud().hudMenu->isEnabled());
}

// The shown score keeps counting after the game is lost and here passes the first target of 20000
// on its way to 30000. The gameOver flag has to stop that from raising the level or opening the
// win panel over a finished game.
TEST_F(ClassicModeSceneTest, LostGameNeverCompletesALevelWhenItsShownScoreCatchesUp)
{
    ClassicModeScene* mode = startClassic(0);
    GameSceneTestAccess::play(*mode).gameOver = true;
    GameSceneTestAccess::counters(*mode).setScore(30000);
    step(120);
    EXPECT_EQ(mode->scoreboard().shownScore, 30000);
    EXPECT_FALSE(mode->hud().winLayer->isVisible());
    EXPECT_EQ(mode->progress().level, 1);
}

TEST_F(ClassicModeSceneTest, ContinuedGameStartsFromTheSavedScoreAndCountsUpWithoutAPanel)
{
    settings().setIntegerForKey(SettingsKeys::gameSavedScore(1).key, 45000);
    // False makes startClassic continue the saved game. A score of 45000 is past 20000 and 40000,
    // so the level is 3 at once, before the shown score has caught up.
    ClassicModeScene* mode = startClassic(1, false);
    EXPECT_EQ(mode->counters().score(), 45000);
    EXPECT_EQ(mode->progress().level, 3);
    EXPECT_EQ(mode->hud().secondaryLabel->getString(), "3");
    ASSERT_TRUE(stepUntil([mode] { return mode->scoreboard().shownScore == 45000; }, 200));
    // A few more frames after the count-up ends, so a panel opened one frame late would be noticed
    // too.
    step(10);
    EXPECT_FALSE(mode->hud().winLayer->isVisible());
    EXPECT_FALSE(mode->play().paused);
}

// Saving needs both level 2 or higher and no running danger countdown. When either fails, the
// saved flag ends up false but the older score of 12345 stays untouched; only the last case
// replaces it with 23456.
TEST_F(ClassicModeSceneTest, QuitAndSaveKeepsTheScoreOnlyFromLevelTwoAndOutsideTheWarning)
{
    struct Case {
        int level;
        bool warning;
        bool saved;
    };
    for (const Case c : {Case{1, false, false}, Case{2, true, false}, Case{2, false, true}}) {
        // The flag starts as true, so reading false afterwards shows that it was really cleared
        // and not just never set.
        settings().setBoolForKey(SettingsKeys::gameSaved(2).key, true);
        settings().setIntegerForKey(SettingsKeys::gameSavedScore(2).key, 12345);
        ClassicModeScene* mode = startClassic(2);
        ModeSceneTestAccess::progress(*mode).level = c.level;
        GameSceneTestAccess::counters(*mode).setScore(23456);
        GameSceneTestAccess::danger(*mode).countdownRunning = c.warning;
        mode->menuQuitAndSaveCallback(nullptr);
        EXPECT_EQ(read(SettingsKeys::gameSaved(2)), c.saved) << "level " << c.level << " warning " << c.warning;
        EXPECT_EQ(read(SettingsKeys::gameSavedScore(2)), c.saved ? 23456 : 12345);
        restartEngine();
    }
}

TEST_F(ClassicModeSceneTest, ShotBirdDropsItsBubbleAndTheNextBirdClimbsFaster)
{
    ClassicModeScene* mode = startClassic(2);
    // This key calls a bird at once, without waiting for its timer. The first one climbs at 2, and
    // after one hit the next climbs at 2.5.
    keyRelease(mw::KeyCode::Spare45);
    step();
    ASSERT_TRUE(mode->bird().upgradeBubble);
    EXPECT_TRUE(played(takeSounds(), "BirdSound"));
    EXPECT_FLOAT_EQ(mode->bird().birdVelocity.y, 2);
    step(100);
    // The bubble's position is relative to the bird that carries it, so it is converted to world
    // space. No frame may pass between this and the launch, because the bird would move away from
    // the computed point.
    const mw::Vec2 carried = mode->bird().upgradeBird->convertToWorldSpace(mode->bird().upgradeBubble->getPosition());
    launchAt(*mode, carried, 1, {0, 1});
    const int before = mode->counters().score();
    step();
    EXPECT_EQ(mode->bird().upgradeBubble, nullptr);
    EXPECT_EQ(mode->bird().birdsHit, 1);
    // The shot is used up by the hit and does not fly on to the board. The hit is worth 10 points
    // and, unlike an escaped bird, adds no colour.
    EXPECT_TRUE(mode->flyingBubbles().empty());
    EXPECT_EQ(mode->counters().score() - before, 10);
    EXPECT_EQ(mode->grid().colorCount, 6);

    keyRelease(mw::KeyCode::Spare45);
    step();
    EXPECT_FLOAT_EQ(mode->bird().birdVelocity.y, 2.5f);
}

TEST_F(ClassicModeSceneTest, EscapedBirdsAddColoursUntilNineAndThenNoBirdComes)
{
    ClassicModeScene* mode = startClassic(2);
    // Two hits are set in advance so that the first escape has something to reset. Starting from 6
    // colours, three escapes lead to 7, 8 and 9.
    ModeSceneTestAccess::bird(*mode).birdsHit = 2;
    for (int expected = 7; expected <= 9; ++expected) {
        keyRelease(mw::KeyCode::Spare45);
        step();
        ASSERT_TRUE(mode->bird().upgradeBubble);
        ASSERT_TRUE(stepUntil([mode] { return !mode->bird().upgradeBubble; }, 1000));
        EXPECT_EQ(mode->grid().colorCount, expected);
        EXPECT_EQ(mode->bird().birdsHit, 0);
    }
    // Throws away the sounds of the three birds above; otherwise the last check would find their
    // BirdSound.
    takeSounds();
    keyRelease(mw::KeyCode::Spare45);
    step();
    EXPECT_EQ(mode->bird().upgradeBubble, nullptr);
    EXPECT_FALSE(played(takeSounds(), "BirdSound"));
}

TEST_F(ClassicModeSceneTest, SevenSecondsBelowTheLineLoseAndAPushBackResetsTheCountdown)
{
    ClassicModeScene* mode = startClassic(0);
    ModeSceneTestAccess::progress(*mode).boardY = 150;
    // At sixty frames a second, 180 frames take 3 seconds from the countdown of 7 and leave 4. The
    // tolerance of 0.05 allows for about three frames, since the countdown need not begin on the
    // very first one.
    step(180);
    EXPECT_TRUE(mode->danger().countdownRunning);
    EXPECT_NEAR(mode->danger().dangerCountdown, 4, 0.05);
    // A push-back lifts the danger at once: the next frame stops the countdown and restores the
    // full 7 seconds rather than holding it at 4.
    GameSceneTestAccess::play(*mode).pushBackTime = 1;
    step();
    EXPECT_FALSE(mode->danger().countdownRunning);
    EXPECT_FLOAT_EQ(mode->danger().dangerCountdown, 7);
    step(80);

    // The push-back moves the board, so after the frames that let it finish the board is put below
    // the line again. A full countdown takes 420 frames, which fits within the limit of 500.
    ModeSceneTestAccess::progress(*mode).boardY = 150;
    ASSERT_TRUE(stepUntil([mode] { return mode->play().gameOver; }, 500));
    EXPECT_TRUE(mode->hud().loseLayer->isVisible());
    EXPECT_FALSE(mode->hud().hudMenu->isEnabled());
    EXPECT_TRUE(played(takeSounds(), "LoseSound"));
    EXPECT_EQ(labelText(*mode->hud().loseLayer, "LoseLabel"), "Endless Puzzle");
}

TEST_F(ClassicModeSceneTest, LossComesAfterSevenSecondsOfDangerAndNotBefore)
{
    ClassicModeScene* mode = startClassic(0);
    ModeSceneTestAccess::progress(*mode).boardY = 150;
    step(2); // the first frame of danger
    ASSERT_TRUE(mode->danger().countdownRunning);
    // Seven seconds are 420 frames. After 402 the game must still run, and after 432 it must be
    // lost; this brackets the limit without depending on the exact frame.
    step(400);
    EXPECT_FALSE(mode->play().gameOver);
    step(30);
    EXPECT_TRUE(mode->play().gameOver);
}

TEST_F(ClassicModeSceneTest, ShownScoreEasesByATenthOfTheGapAndJumpsTheLastTen)
{
    ClassicModeScene* mode = startClassic(0);
    GameSceneTestAccess::counters(*mode).setScore(mode->scoreboard().shownScore + 15);
    std::vector<int> gaps;
    for (int i = 0; i < 5; ++i) {
        step();
        gaps.push_back(mode->counters().score() - mode->scoreboard().shownScore);
    }
    // A tenth of the gap in whole numbers is 1 for gaps from 15 down to 11, so the gap shrinks by
    // one a frame. The fifth frame would leave 10, and a remainder that small is closed in the
    // same frame, hence 0 and not 10.
    EXPECT_EQ(gaps, (std::vector<int>{14, 13, 12, 11, 0}));
    EXPECT_EQ(mode->hud().scoreLabel->getString(), std::to_string(mode->counters().score()));
}

// The bar shows what is left to the target of 20000. Its fill is 129 long when full, so 10000
// leaves half, 64.5, and 18000 leaves a tenth, 12.9. Below a tenth the fill is gone and the
// stretched end pieces show the rest: at 19000 half of that tenth remains and they are scaled to
// 1.5, and at 20000 they are back to 1.
TEST_F(ClassicModeSceneTest, TargetBarEmptiesAndBelowATenthShrinksItsEnds)
{
    ClassicModeScene* mode =
        enter<ClassicModeScene>(ClassicModeScene::createScene({.mode = GameMode::Endless, .difficulty = 0}));
    struct Case {
        int shown;
        float fillLength;
        float endScale;
    };
    const float fillWidth = mode->targetBar().targetBarFill->getContentSize().width;
    const float leftWidth = mode->targetBar().targetBarLeft->getContentSize().width;
    const float leftX = mode->targetBar().targetBarLeft->getPositionX();
    for (const Case c :
         {Case{0, 129, 1}, Case{10000, 64.5f, 1}, Case{18000, 12.9f, 1}, Case{19000, 0, 1.5f}, Case{20000, 0, 1}}) {
        GameSceneTestAccess::counters(*mode).setScore(c.shown);
        // Both scores are set to the same value and updateHUD is called directly, so no easing
        // changes the number that the bar is drawn from.
        GameSceneTestAccess::scoreboard(*mode).shownScore = c.shown;
        mode->updateHUD();
        EXPECT_NEAR(fillWidth * mode->targetBar().targetBarFill->getScaleX(), c.fillLength, 1e-3) << c.shown;
        EXPECT_NEAR(mode->targetBar().targetBarLeft->getScaleX(), c.endScale, 1e-4) << c.shown;
        EXPECT_NEAR(mode->targetBar().targetBarRight->getScaleX(), c.endScale, 1e-4) << c.shown;
        // The right end follows whatever is drawn to its left, overlapping it by 4. That is the
        // left end plus the fill while there is a fill, and the stretched left end alone once it
        // is gone.
        const float rightX =
            c.fillLength > 0 ? leftX + leftWidth + c.fillLength - 4 : leftX + leftWidth * c.endScale - 4;
        EXPECT_NEAR(mode->targetBar().targetBarRight->getPositionX(), rightX, 1e-3) << c.shown;
    }
}

// Saving twice must replace the labels instead of stacking new ones over the old, so each name is
// counted as well as read. The second win, at 45000, has to show level 2 where the first, at
// 25000, was past level 1 only.
TEST_F(ClassicModeSceneTest, SecondSaveResultReplacesThePanelTexts)
{
    ClassicModeScene* mode =
        enter<ClassicModeScene>(ClassicModeScene::createScene({.mode = GameMode::Endless, .difficulty = 1}));
    GameSceneTestAccess::counters(*mode).setScore(25000);
    mode->saveResult(true);
    GameSceneTestAccess::counters(*mode).setScore(45000);
    mode->saveResult(true);
    EXPECT_EQ(countChildrenNamed(*mode->hud().winLayer, "TargetLabel"), 1);
    EXPECT_EQ(countChildrenNamed(*mode->hud().winLayer, "TargetCompleteLabel"), 1);
    EXPECT_EQ(labelText(*mode->hud().winLayer, "TargetCompleteLabel"), "Level 2 Completed");
    mode->saveResult(false);
    mode->saveResult(false);
    for (const char* name : {"LoseLabel", "BestScoreLabel", "BestLevelLabel", "ScoreLabel"}) {
        EXPECT_EQ(countChildrenNamed(*mode->hud().loseLayer, name), 1) << name;
    }
    EXPECT_EQ(labelText(*mode->hud().loseLayer, "BestScoreLabel"), "Best Score :      45000");
    EXPECT_EQ(labelText(*mode->hud().loseLayer, "BestLevelLabel"), "Best Level  :      3");
}

TEST_F(ClassicModeSceneTest, TheGameOverPanelShowsThisGamesScoreUnderTheRecords)
{
    // The record is far above this game's 1230, so the panel must show two different numbers; if
    // the rows were mixed up or the record overwritten, the texts would tell.
    settings().setIntegerForKey(SettingsKeys::endlessHighScore(0).key, 50000);
    ClassicModeScene* mode = startClassic(0);
    GameSceneTestAccess::counters(*mode).setScore(1230);
    ModeSceneTestAccess::progress(*mode).boardY = 150;
    ASSERT_TRUE(stepUntil([mode] { return mode->hud().loseLayer->isVisible(); }, 500));
    EXPECT_EQ(labelText(*mode->hud().loseLayer, "BestScoreLabel"), "Best Score :      50000");
    EXPECT_EQ(labelText(*mode->hud().loseLayer, "ScoreLabel"), "Score          :      1230");
    const mw::Node* best = mode->hud().loseLayer->getChildByName("BestLevelLabel");
    const mw::Node* own = mode->hud().loseLayer->getChildByName("ScoreLabel");
    ASSERT_TRUE(best && own);
    EXPECT_EQ(own->getPositionX(), best->getPositionX()) << "the rows start at one edge";
    EXPECT_LT(own->getPositionY(), best->getPositionY());
    EXPECT_TRUE(own->isVisible());
}

// Returning from a pushed scene enters this one again, and that must not run the opening a second
// time. The scene tag has to change all the same, while still beginning with the class name.
TEST_F(ClassicModeSceneTest, ComingBackFromAPushedSceneOnlyShowsTheBannerAndTakesAFreshTag)
{
    ClassicModeScene* mode = startClassic(0);
    const std::string tagBefore = GlobalConfig::getInstance()->getSceneTag();
    mw::Director::getInstance()->pushScene(mw::Scene::create());
    step(2);
    mw::Director::getInstance()->popScene();
    step(2);
    const std::string tagAfter = GlobalConfig::getInstance()->getSceneTag();
    EXPECT_NE(tagAfter, tagBefore);
    EXPECT_EQ(tagAfter.rfind("ClassicModeScene", 0), 0u);
    const float boardY = mode->boardNode()->getPositionY();
    // Four seconds, during which a repeated opening would play its sound and move the board up;
    // the board must instead have gone on sinking from where it was.
    step(240);
    EXPECT_FALSE(played(takeSounds(), "ReadyGo1"));
    // No second slide to y 500 and no second first bullet.
    EXPECT_LT(mode->boardNode()->getPositionY(), boardY);
    EXPECT_TRUE(mode->play().started);
}

TEST_F(ClassicModeSceneTest, SpecialKeyTurnsTheReserveIntoASpecialAndNeedsOne)
{
    ClassicModeScene* mode = startClassic(0);
    keyRelease(mw::KeyCode::Spare44);
    step();
    ASSERT_TRUE(mode->shooter().nextBullet);
    // The draw can be any of the five special types, 10 to 14, so only the range is checked. With
    // the reserve removed, the same key must do nothing and not create a bubble.
    EXPECT_GE(mode->shooter().nextBullet->bubbleType, 10);
    EXPECT_LE(mode->shooter().nextBullet->bubbleType, 14);

    mode->shooter().nextBullet->removeFromParent();
    GameSceneTestAccess::shooter(*mode).nextBullet = nullptr;
    keyRelease(mw::KeyCode::Spare44);
    step();
    EXPECT_EQ(mode->shooter().nextBullet, nullptr);
}

TEST_F(ClassicModeSceneTest, BackKeyPausesAndOnTheLevelPanelPlaysOn)
{
    ClassicModeScene* mode = startClassic(0);
    keyRelease(mw::KeyCode::Back);
    step();
    EXPECT_TRUE(mode->play().paused);
    EXPECT_TRUE(mode->hud().pauseLayer->isVisible());
    const std::vector<std::string> sounds = takeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Button"), 2);
    const float boardY = mode->progress().boardY;
    const float birdTimer = mode->bird().birdTimer;
    // Neither the board nor the bird timer may advance at all while paused, hence the exact
    // comparisons.
    step(30);
    EXPECT_EQ(mode->progress().boardY, boardY);
    EXPECT_EQ(mode->bird().birdTimer, birdTimer);
    keyRelease(mw::KeyCode::Back);
    step();
    EXPECT_FALSE(mode->play().paused);

    // Ten points past the first target opens the level panel. There the back key acts like the
    // next-level button, closing the panel and resuming, where during play it would open the pause
    // panel.
    GameSceneTestAccess::counters(*mode).setScore(20010);
    ASSERT_TRUE(stepUntil([mode] { return mode->hud().winLayer->isVisible(); }, 120));
    keyRelease(mw::KeyCode::Back);
    step();
    EXPECT_FALSE(mode->hud().winLayer->isVisible());
    EXPECT_FALSE(mode->play().paused);
}

TEST_F(ClassicModeSceneTest, MoreAppsButtonPushesTheGalleryOverTheGame)
{
    ClassicModeScene* mode = startClassic(0);
    mw::Scene* game = mw::Director::getInstance()->getRunningScene();
    mode->menuPauseCallback(nullptr);
    mode->menuMoreAppCallback(nullptr);
    step(40);
    EXPECT_NE(mw::Director::getInstance()->getRunningScene(), game);
    mw::Director::getInstance()->popScene();
    // Popping must bring back the very same scene object, still paused with its panel open, and
    // not a newly built game.
    step(2);
    EXPECT_EQ(mw::Director::getInstance()->getRunningScene(), game);
    EXPECT_TRUE(mode->hud().pauseLayer->isVisible());
}

// A host that has a rating page or none, as told.
class RatingHost : public HostBridge {
public:
    explicit RatingHost(bool ratingPage) : _ratingPage(ratingPage) {}
    bool hasRatingPage() const override { return _ratingPage; }

private:
    bool _ratingPage;
};

TEST_F(ClassicModeSceneTest, ThePauseRowHasARateButtonOnlyWhenTheHostHasARatingPage)
{
    float soundX[2] = {0, 0};
    for (const bool ratingPage : {false, true}) {
        // The host is in place before the scene is created, so the pause row is laid out for it.
        AdvertisementWrapper::setHost(std::make_unique<RatingHost>(ratingPage));
        ClassicModeScene* mode =
            enter<ClassicModeScene>(ClassicModeScene::createScene({.mode = GameMode::Endless, .difficulty = 0}));
        const mw::Node* row = mode->hud().soundToggleItem->getParent();
        // Only visible items are counted, so a rate button that is kept in the row but hidden does
        // not count as shown.
        const auto shown = std::count_if(row->getChildren().begin(), row->getChildren().end(),
                                         [](const mw::RefPtr<mw::Node>& item) { return item->isVisible(); });
        EXPECT_EQ(shown, ratingPage ? 7 : 6)
            << "resume, restart, home, more apps, sound, how to play and the rate button";
        soundX[ratingPage] = mode->hud().soundToggleItem->getPositionX();
        restartEngine();
    }
    EXPECT_FLOAT_EQ(soundX[1] - soundX[0], 50) << "without the rate button the other two close up";
    // The host is set through a static call and is not tied to a scene, so the test takes its own
    // away again before other tests run.
    AdvertisementWrapper::setHost(nullptr);
}

TEST_F(ClassicModeSceneTest, SoundButtonShowsOffOnlyWhenBothSwitchesAreOff)
{
    struct Case {
        bool sound;
        bool music;
        const char* frame;
    };
    for (const Case c : {Case{false, false, "btn_soundoff.png"}, Case{true, false, "btn_soundon.png"},
                         Case{false, true, "btn_soundon.png"}}) {
        settings().setBoolForKey(SettingsKeys::soundEnable().key, c.sound);
        settings().setBoolForKey(SettingsKeys::musicEnable().key, c.music);
        ClassicModeScene* mode =
            enter<ClassicModeScene>(ClassicModeScene::createScene({.mode = GameMode::Endless, .difficulty = 0}));
        const auto* picture = dynamic_cast<const mw::Sprite*>(mode->hud().soundToggleItem->getNormalImage());
        ASSERT_NE(picture, nullptr);
        // Frames come from the shared cache, so comparing pointers is enough to tell which picture
        // the button uses.
        EXPECT_EQ(picture->getSpriteFrame(), mw::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.frame))
            << c.sound << c.music;
        restartEngine();
    }
}

// The points and the streak rise from bursts near the top rows into the top
// bar's band: they pass under the bar, so its score stays readable.
TEST_F(ClassicModeSceneTest, BurstTextsRiseUnderTheTopBar)
{
    ClassicModeScene* mode = startClassic(0);
    prepareGroup(*mode, 5, 1, 2);
    // One burst is already counted, so this shot makes the streak 2 and a combo text appears
    // beside the points.
    GameSceneTestAccess::setStreak(*mode, 1);
    launchUnder(*mode, 5, 1);
    step();
    ASSERT_EQ(mode->counters().comboCount(), 2);
    ASSERT_TRUE(mode->hud().topBar);
    int texts = 0;
    for (const mw::RefPtr<mw::Node>& child : mode->getChildren()) {
        const auto* label = dynamic_cast<const mw::Label*>(child.get());
        // The texts are recognised by how they begin, a plus sign for points and "Combo" for the
        // streak; other labels of the scene are passed over.
        if (!label || (label->getString().rfind('+', 0) != 0 && label->getString().rfind("Combo", 0) != 0)) {
            continue;
        }
        ++texts;
        EXPECT_LT(label->getLocalZOrder(), mode->hud().topBar->getLocalZOrder()) << label->getString();
    }
    // Without this count the test would pass when no text was found at all, since the order is
    // checked only inside the loop.
    EXPECT_GE(texts, 2) << "the burst's points and the streak";
}

} // namespace
} // namespace modetest
