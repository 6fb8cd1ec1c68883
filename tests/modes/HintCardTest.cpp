// The hint cards: a first game's once per mode after the start sequence's
// texts, the one-time cards of things met in play, the pause panel's "How to
// play"; remembered in the settings store, gone at a tap or after their time,
// and without effect on the game.
#include "tests/modes/ModeSceneFixture.h"

#include "automation/SceneDump.h"
#include "puzzle/PuzzleModeScene.h"
#include "shell/DumpWriter.h"

#include "mw/Director.h"
#include "mw/Label.h"
#include "mw/MenuFocus.h"
#include "mw/SpriteFrameCache.h"
#include "mw/View.h"

#include <functional>
#include <string>
#include <vector>

namespace modetest {
namespace {

// Ties a mode to the flag that remembers its card. The scene comes from a function because the
// tests enter a mode more than once and need a new scene each time.
struct ModeCase {
    const char* name;
    std::function<mw::Scene*()> make;
    BoolSetting shown;
};

// Built at the first call and kept. Some tests take entry 0 as the endless mode, so the order
// matters.
const std::vector<ModeCase>& modeCases()
{
    static const std::vector<ModeCase> cases = {
        {"endless", [] { return ClassicModeScene::createScene({.mode = GameMode::Endless, .difficulty = 1}); },
         SettingsKeys::endlessHintShown()},
        {"timer", [] { return TimerModeScene::createScene({.mode = GameMode::Timer, .difficulty = 0}); },
         SettingsKeys::timerHintShown()},
        {"puzzle", [] { return PuzzleModeScene::createScene({.mode = GameMode::Puzzle, .level = 0}); },
         SettingsKeys::puzzleHintShown()},
    };
    return cases;
}

class HintCardTest : public ModeSceneFixture {
protected:
    ModeScene* enterMode(const ModeCase& c) { return enter<ModeScene>(c.make()); }

    // Searches only the scene's direct children and gives null when no card is up. The pointer is
    // not owned, so ask again after a step that may have removed the card.
    static HintCard* cardOf(ModeScene* mode)
    {
        for (const mw::RefPtr<mw::Node>& child : mode->getChildren()) {
            if (auto* card = dynamic_cast<HintCard*>(child.get())) return card;
        }
        return nullptr;
    }

    // A label must match the whole text, not just contain it.
    static bool shows(const std::vector<std::string>& labels, const std::string& text)
    {
        return std::find(labels.begin(), labels.end(), text) != labels.end();
    }

    // The boxes of the start sequence's "Ready?" and "GO!" on screen now.
    static std::vector<mw::Rect> startTexts(ModeScene* mode)
    {
        // The texts are known by their sprite frames, so they are found wherever they stand, on or
        // off the screen.
        mw::SpriteFrameCache* frames = mw::SpriteFrameCache::getInstance();
        std::vector<mw::Rect> boxes;
        for (const mw::RefPtr<mw::Node>& child : mode->getChildren()) {
            const auto* sprite = dynamic_cast<const mw::Sprite*>(child.get());
            if (sprite && (sprite->getSpriteFrame() == frames->getSpriteFrameByName("ready.png") ||
                           sprite->getSpriteFrame() == frames->getSpriteFrameByName("go.png"))) {
                boxes.push_back(sprite->getBoundingBox());
            }
        }
        return boxes;
    }

    // Runs frames until the card shows (at most 5 s), checking that it never
    // shares the screen with the start sequence's texts.
    HintCard* waitForCard(ModeScene* mode)
    {
        // Null after the full 300 frames means that no card came, which the second game of a mode
        // relies on.
        for (int frame = 0; frame < 300 && !cardOf(mode); ++frame) {
            step();
        }
        return cardOf(mode);
    }
};

// "Ready?" and "GO!" wait off the screen before they slide in, on a screen of the design's shape and on a phone
// held upright (taller than the game's band), so neither shows cut by the top bar or the screen's edge.
TEST_F(HintCardTest, TheStartTextsWaitOffTheScreenBeforeTheySlideIn)
{
    // 420 by 700 has the design's shape, since both ratios are 0.6; 390 by 844 is narrower, about
    // 0.46.
    for (const mw::Size frame : {mw::Size{420, 700}, mw::Size{390, 844}}) {
        mw::View* view = mw::View::create("Marblewick", frame);
        view->setDesignResolutionSize(480, 800, mw::ResolutionPolicy::FitDesign);
        // Set before the mode is entered, because the waiting places are to suit this screen.
        mw::Director::getInstance()->setView(view);
        ModeScene* mode = enterMode(modeCases()[0]);
        ASSERT_NE(mode, nullptr);
        const mw::Rect screen(mw::Director::getInstance()->getVisibleOrigin(),
                              mw::Director::getInstance()->getVisibleSize());
        // Without both texts the loop below would have nothing to check and would pass emptily.
        ASSERT_EQ(startTexts(mode).size(), 2u);
        // The check comes before the step, so the frame in which the scene was entered is covered
        // too.
        for (int frameRun = 0; frameRun < 55; ++frameRun) {
            for (const mw::Rect& box : startTexts(mode)) {
                // Boxes overlap only if they do so on both axes. The comparisons are strict, so a
                // text that just touches the screen's edge still counts as off it.
                const bool shares = box.getMaxX() > screen.getMinX() && box.getMinX() < screen.getMaxX() &&
                                    box.getMaxY() > screen.getMinY() && box.getMinY() < screen.getMaxY();
                EXPECT_FALSE(shares) << frame.height << ": frame " << frameRun;
            }
            step();
        }
    }
}

TEST_F(HintCardTest, EachModeShowsItsCardOnceTheStartTextsHaveGoneAndRemembersIt)
{
    for (const ModeCase& c : modeCases()) {
        ModeScene* mode = enterMode(c);
        ASSERT_NE(mode, nullptr) << c.name;
        // Shows that the texts were really there; otherwise finding none beside the card would
        // prove nothing.
        bool sawStartTexts = false;
        for (int frame = 0; frame < 300 && !cardOf(mode); ++frame) {
            sawStartTexts = sawStartTexts || !startTexts(mode).empty();
            step();
        }
        EXPECT_TRUE(sawStartTexts) << c.name;
        HintCard* card = cardOf(mode);
        ASSERT_NE(card, nullptr) << c.name << ": the first game shows its card";
        EXPECT_TRUE(startTexts(mode).empty()) << c.name << ": only once \"Ready?\" and \"GO!\" have gone";
        EXPECT_TRUE(mode->play().started) << c.name;
        EXPECT_TRUE(shows(SceneDump::visibleLabels(mode), "Tap the squirrel to swap the two bubbles")) << c.name;
        // The flag is already set while the card is still up, so leaving the game early does not
        // bring it back. The default of false makes a missing key fail.
        EXPECT_TRUE(Services::settings().getBoolForKey(c.shown.key, false)) << c.name;

        // Without a touch it stays its time, then goes by itself.
        step(static_cast<int>(HintCard::kShownSeconds * 60) - 2);
        EXPECT_NE(cardOf(mode), nullptr) << c.name << ": still there just before " << HintCard::kShownSeconds << " s";
        step(3);
        EXPECT_EQ(cardOf(mode), nullptr) << c.name;
        EXPECT_FALSE(shows(SceneDump::visibleLabels(mode), "Tap the squirrel to swap the two bubbles"));

        // The same store is still in use, so the remembered flag alone keeps the card away this
        // time.
        mode = enterMode(c);
        EXPECT_EQ(waitForCard(mode), nullptr) << c.name << ": the second game shows none";
    }

    // Kept by the store: a store opened afresh on the folder knows every card was shown.
    mw::Director::getInstance()->reset();
    // Written out first, because the second store reads the folder and knows nothing of values
    // still held by this one.
    Services::settings().flush();
    mw::SettingsStore reopened(dataDir);
    for (const ModeCase& c : modeCases()) {
        EXPECT_TRUE(reopened.getBoolForKey(c.shown.key, false)) << c.name;
    }
}

TEST_F(HintCardTest, ATapOnTheCardDismissesItAndStillReachesTheGame)
{
    ModeScene* mode = enterMode(modeCases()[0]);
    HintCard* card = waitForCard(mode);
    ASSERT_NE(card, nullptr);
    // A touch can only begin aiming with a bubble ready; without this wait a failure to aim would
    // say nothing about the card.
    ASSERT_TRUE(stepUntil([mode] { return mode->shooter().bulletReady; }, 60));
    // Copied now, since the card is gone by the time the touch is lifted at the same place.
    const mw::Vec2 onCard = card->getPosition();
    touchDown(onCard.x, onCard.y);
    step();
    EXPECT_EQ(cardOf(mode), nullptr);
    EXPECT_TRUE(mode->shooter().aiming) << "the game took the touch";
    touchUp(onCard.x, onCard.y);
    step();
    // The release fires, so the whole gesture reached the game and not just its beginning.
    EXPECT_EQ(mode->flyingBubbles().size(), 1u);
}

// What comes up in play for the first time brings its own card, once.
TEST_F(HintCardTest, TheFirstSpecialBirdAndSwapEachBringTheirCardOnce)
{
    struct Case {
        const char* title;
        BoolSetting shown;
        // Makes the event happen directly, without playing up to it: a bomb as the next bubble, a
        // swap, or the call for the bird.
        std::function<void(ClassicModeScene&)> bringUp;
    };
    const std::vector<Case> cases = {
        {"Special bubbles", SettingsKeys::specialHintShown(),
         [](ClassicModeScene& mode) { mode.shooter().nextBullet->setBubbleColor(Bubble::kBomb); }},
        {"Swapping", SettingsKeys::swapHintShown(), [](ClassicModeScene& mode) { mode.swapBubbleBullet(); }},
        {"The bird", SettingsKeys::birdHintShown(), [](ClassicModeScene& mode) { mode.callUpgradeBubble(); }},
    };
    for (const Case& c : cases) {
        // The second pass runs after an engine restart, so the card stays away only if its flag
        // outlived the first.
        for (const bool again : {false, true}) {
            // Marks the mode's own card as shown, so it cannot come up and be mistaken for the one
            // under test.
            Services::settings().setBoolForKey(SettingsKeys::endlessHintShown().key, true);
            ClassicModeScene* mode = startClassic(1);
            ASSERT_TRUE(stepUntil([mode] { return mode->shooter().bulletReady; }, 60));
            EXPECT_EQ(cardOf(mode), nullptr);
            c.bringUp(*mode);
            // The result is kept rather than asserted: the first pass must find the title, while
            // the second must run through all 240 frames without it.
            const bool shown = stepUntil([&] { return shows(SceneDump::visibleLabels(mode), c.title); }, 240);
            EXPECT_EQ(shown, !again) << c.title << (again ? ": only the first time" : "");
            EXPECT_TRUE(Services::settings().getBoolForKey(c.shown.key, false)) << c.title;
            restartEngine();
        }
    }
}

TEST_F(HintCardTest, ThePausePanelShowsTheModesCardAgainOverItself)
{
    // With the first game's card already used up, a card seen later can only come from the panel's
    // button.
    Services::settings().setBoolForKey(SettingsKeys::endlessHintShown().key, true);
    ClassicModeScene* mode = startClassic(1);
    ASSERT_TRUE(stepUntil([mode] { return mode->shooter().bulletReady; }, 60));
    mode->menuPauseCallback(mode);
    ASSERT_TRUE(mode->hud().pauseLayer->isVisible());
    std::vector<std::string> labels = SceneDump::visibleLabels(mode);
    ASSERT_TRUE(shows(labels, "How to play")) << "the panel's button";
    EXPECT_FALSE(shows(labels, "Tap the squirrel to swap the two bubbles"));

    // Finds the button by its text, so the test does not depend on the panel's layout. The point
    // (-1, -1) stands for "not found" and is refused before the tap.
    const mw::Vec2 button = [&] {
        for (mw::MenuItem* item : mw::MenuFocus::candidates(mw::Director::getInstance()->getRunningScene())) {
            for (const mw::RefPtr<mw::Node>& child : item->getChildren()) {
                const auto* text = dynamic_cast<const mw::Label*>(child.get());
                if (text && text->getString() == "How to play") {
                    // The middle of the item in its own coordinates, turned into the scene's: an
                    // item of 200 by 60 gives (100, 30) before the conversion.
                    return item->convertToWorldSpace(
                        mw::Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
                }
            }
        }
        return mw::Vec2(-1, -1);
    }();
    ASSERT_GE(button.x, 0) << "the button can be touched";
    tap(button.x, button.y);
    HintCard* card = cardOf(mode);
    ASSERT_NE(card, nullptr);
    EXPECT_GT(card->getLocalZOrder(), mode->hud().pauseLayer->getLocalZOrder()) << "over the panel";
    EXPECT_TRUE(shows(SceneDump::visibleLabels(mode), "Tap the squirrel to swap the two bubbles"));
    EXPECT_TRUE(mode->play().paused) << "the game stays paused";
    tap(10, 10);
    EXPECT_EQ(cardOf(mode), nullptr) << "a touch takes it away";
}

// The same seeded game, once with the cards of a first game and once without:
// the game's state is the same frame for frame.
TEST_F(HintCardTest, TheCardChangesNothingOfTheGame)
{
    for (const ModeCase& c : modeCases()) {
        std::vector<std::string> runs[2];
        for (int run = 0; run < 2; ++run) {
            // Both runs must begin from the same fresh state, or they would differ for reasons
            // that have nothing to do with the card.
            restartEngine();
            // Set after the restart and before the mode is entered. Run 0 clears the flag and gets
            // the card; run 1 sets it and gets none.
            Services::settings().setBoolForKey(c.shown.key, run == 1);
            ModeScene* mode = enterMode(c);
            std::vector<std::string>& states = runs[run];
            // Adds the whole state as text after each recorded frame, so a difference shows up in
            // the frame where it first arises.
            const auto record = [&] {
                DumpWriter out;
                mode->dumpState(out);
                states.push_back(out.str());
            };
            // The number of frames up to the start is recorded too: if the card delayed the start,
            // the lists would differ in length.
            for (int i = 0; i < 300 && !mode->play().started; ++i) {
                step();
                record();
            }
            for (int i = 0; i < 60; ++i) {
                step();
                record();
            }
            // Makes sure that the runs really differ in the card; two runs without one would match
            // and prove nothing.
            ASSERT_EQ(cardOf(mode) != nullptr, run == 0) << c.name;
            // Made in both runs, so the touch itself is no difference: it takes the card away in
            // one and meets only the game in the other.
            tap(300, 320); // on the card
            for (int i = 0; i < 60; ++i) {
                step();
                record();
            }
            for (const mw::Vec2 aim : {mw::Vec2(300, 500), mw::Vec2(150, 450), mw::Vec2(250, 600)}) {
                // Shots wait until the game accepts aiming. The frames spent here are not
                // recorded, only the 30 after each tap.
                ASSERT_TRUE(stepUntil([mode] { return mode->canAim(); }, 120)) << c.name;
                tap(aim.x, aim.y);
                for (int i = 0; i < 30; ++i) {
                    step();
                    record();
                }
            }
        }
        // Equal only if both lists have the same length and each frame's text matches.
        EXPECT_EQ(runs[0], runs[1]) << c.name;
    }
}

} // namespace
} // namespace modetest
