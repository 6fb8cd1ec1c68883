// The hint cards of a first game: once per mode, remembered in the settings
// store, gone at a tap or when play starts, and without effect on the game.
#include "tests/modes/ModeSceneFixture.h"

#include "automation/SceneDump.h"
#include "puzzle/PuzzleModeScene.h"
#include "shell/DumpWriter.h"

#include <functional>
#include <string>
#include <vector>

namespace modetest {
namespace {

struct ModeCase {
    const char* name;
    std::function<mw::Scene*()> make;
    BoolSetting shown;
};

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

    static HintCard* cardOf(ModeScene* mode)
    {
        for (const mw::RefPtr<mw::Node>& child : mode->getChildren()) {
            if (auto* card = dynamic_cast<HintCard*>(child.get())) return card;
        }
        return nullptr;
    }

    static bool shows(const std::vector<std::string>& labels, const std::string& text)
    {
        return std::find(labels.begin(), labels.end(), text) != labels.end();
    }
};

TEST_F(HintCardTest, EachModeShowsItsCardOnceUntilPlayStartsAndRemembersIt)
{
    for (const ModeCase& c : modeCases()) {
        ModeScene* mode = enterMode(c);
        ASSERT_NE(mode, nullptr) << c.name;
        HintCard* card = cardOf(mode);
        ASSERT_NE(card, nullptr) << c.name << ": the first game shows its card";
        EXPECT_TRUE(shows(SceneDump::visibleLabels(mode), "Tap the squirrel to swap the two bubbles")) << c.name;
        EXPECT_EQ(mode->currentBullet, nullptr) << "the card comes before the first bullet";
        EXPECT_TRUE(Services::settings().getBoolForKey(c.shown.key, false)) << c.name;

        ASSERT_TRUE(stepUntil([mode] { return mode->started; }, 400)) << c.name;
        EXPECT_EQ(cardOf(mode), nullptr) << c.name << ": gone when play starts";
        EXPECT_FALSE(shows(SceneDump::visibleLabels(mode), "Tap the squirrel to swap the two bubbles"));

        mode = enterMode(c);
        EXPECT_EQ(cardOf(mode), nullptr) << c.name << ": the second game shows none";
    }

    // Kept by the store: a store opened afresh on the folder knows every card was shown.
    mw::Director::getInstance()->reset();
    Services::settings().flush();
    mw::SettingsStore reopened(dataDir);
    for (const ModeCase& c : modeCases()) {
        EXPECT_TRUE(reopened.getBoolForKey(c.shown.key, false)) << c.name;
    }
}

TEST_F(HintCardTest, ATapOnTheCardDismissesItAndStillReachesTheGame)
{
    ModeScene* mode = enterMode(modeCases()[0]);
    HintCard* card = cardOf(mode);
    ASSERT_NE(card, nullptr);
    // Play opened early so that the touch is one the game would take for a shot.
    mode->loadBubbleBullet(mode->launcherPosition());
    mode->started = true;
    ASSERT_TRUE(stepUntil([mode] { return mode->bulletReady; }, 60));
    const mw::Vec2 onCard = card->getPosition();
    touchDown(onCard.x, onCard.y);
    step();
    EXPECT_EQ(cardOf(mode), nullptr);
    EXPECT_TRUE(mode->aiming) << "the game took the touch";
    touchUp(onCard.x, onCard.y);
    step();
    EXPECT_EQ(mode->flyingBubbles.size(), 1u);
}

// The same seeded game, once with the cards of a first game and once without:
// the game's state is the same frame for frame.
TEST_F(HintCardTest, TheCardChangesNothingOfTheGame)
{
    for (const ModeCase& c : modeCases()) {
        std::vector<std::string> runs[2];
        for (int run = 0; run < 2; ++run) {
            restartEngine();
            Services::settings().setBoolForKey(c.shown.key, run == 1);
            ModeScene* mode = enterMode(c);
            ASSERT_EQ(cardOf(mode) != nullptr, run == 0) << c.name;
            std::vector<std::string>& states = runs[run];
            const auto record = [&] {
                DumpWriter out;
                mode->dumpState(out);
                states.push_back(out.str());
            };
            tap(300, 320); // on the card, during the start sequence
            for (int i = 0; i < 200; ++i) {
                step();
                record();
            }
            for (const mw::Vec2 aim : {mw::Vec2(300, 500), mw::Vec2(150, 450), mw::Vec2(250, 600)}) {
                ASSERT_TRUE(stepUntil([mode] { return mode->canAim(); }, 120)) << c.name;
                tap(aim.x, aim.y);
                for (int i = 0; i < 30; ++i) {
                    step();
                    record();
                }
            }
        }
        EXPECT_EQ(runs[0], runs[1]) << c.name;
    }
}

} // namespace
} // namespace modetest
