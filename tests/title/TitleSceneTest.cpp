/*
 * Drives the title scene as a player would and checks what follows. A test builds the title with
 * its launch flag on or off, taps fixed points or presses back, runs frames, and then looks at the
 * panel state, the running scene, the stored switches, the played effects or the recorded host
 * calls. Items stand at the constants below only once their panel has reached the centre, so
 * startTitle and tapAndSettle run the panel move to its end. Effects and host calls pile up until
 * they are taken, so a test interested in one tap takes the earlier ones first.
 */
#include "title/TitleScene.h"

#include "SceneTestFixture.h"

#include "host/DesktopHost.h"
#include "shell/SettingsKeys.h"
#include "modes/ClassicModeScene.h"
#include "promo/LumoraAds.h"

#include "mw/Label.h"
#include "mw/MenuItemSprite.h"
#include "mw/Sprite.h"
#include "mw/SpriteFrameCache.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Where the items stand on the 480 x 800 design area with every panel at the
// centre (240, 400): panel centre + item offset.
constexpr mw::Vec2 kPlay{240, 500};
// These points repeat the offsets given to addItem in the title scene: the options item at (-150,
// -30) gives 240 - 150 = 90 and 400 - 30 = 370. Moving an item there means changing its point
// here.
constexpr mw::Vec2 kOptions{90, 370};
constexpr mw::Vec2 kMoreApps{390, 370};
constexpr mw::Vec2 kRate{240, 320};
constexpr mw::Vec2 kEndless{250, 530};
constexpr mw::Vec2 kPuzzle{250, 440};
constexpr mw::Vec2 kTimer{250, 350};
constexpr mw::Vec2 kGameTypeBack{360, 240};
constexpr mw::Vec2 kEasy{277, 490};
// Points of different panels can nearly coincide, as kTimer (250, 350) and kHard (277, 350) do.
// Which item gets the tap depends on the panel in front.
constexpr mw::Vec2 kHard{277, 350};
constexpr mw::Vec2 kDifficultyBack{360, 270};
constexpr mw::Vec2 kSound{310, 380};
constexpr mw::Vec2 kMusic{170, 380};
constexpr mw::Vec2 kOptionBack{360, 250};
constexpr mw::Vec2 kContinue{170, 335};
constexpr mw::Vec2 kContinueBack{360, 240};
// A panel move takes 0.3 s: 18 frames.
constexpr int kPanelMoveFrames = 18;
const std::string kButtonSound = "Audio/Button.wav";

// These match the tags that initDifficultNode gives the easy and hard items, and they also select
// the keys of a saved game.
constexpr int kEasyDifficulty = 0;
constexpr int kHardDifficulty = 2;

class TitleSceneTest : public SceneTestFixture {
protected:
    // A second call in the same test runs a new title, so the caller has to go on with the newly
    // returned pointer.
    TitleScene* startTitle(bool onLaunch)
    {
        mw::Director::getInstance()->runWithScene(TitleScene::createScene(onLaunch));
        settle();
        return runningLayer<TitleScene>();
    }

    // Lets the panel moves finish.
    void settle() { runFrames(kPanelMoveFrames + 1); }

    // Tapping again without settling could miss, because a panel on its way in is still small and
    // off the centre.
    void tapAndSettle(const mw::Vec2& point)
    {
        tap(point.x, point.y);
        settle();
    }

    // Writes the two values the title reads: the flag that makes a difficulty tap open the
    // continue prompt, and the score shown there. The keys depend on the difficulty, so the other
    // difficulties stay without a saved game.
    static void saveEndlessGame(int difficulty, int score)
    {
        mw::SettingsStore& store = Services::settings();
        store.setBoolForKey(SettingsKeys::gameSaved(difficulty).key, true);
        store.setIntegerForKey(SettingsKeys::gameSavedScore(difficulty).key, score);
        store.flush();
    }

    // The texts of every label under the running scene, in drawing order.
    static std::vector<std::string> labelTexts()
    {
        std::vector<std::string> texts;
        // The lambda calls itself for the children, so it needs a named std::function that it can
        // capture by reference.
        std::function<void(const mw::Node*)> collect = [&](const mw::Node* node) {
            if (const auto* label = dynamic_cast<const mw::Label*>(node)) {
                texts.push_back(label->getString());
            }
            for (const auto& child : node->getChildren()) {
                collect(child.get());
            }
        };
        collect(mw::Director::getInstance()->getRunningScene());
        return texts;
    }

    // Compares the item's picture with the cached frame by pointer. An item whose normal image is
    // not a sprite counts as not showing the frame.
    static bool showsFrame(const mw::MenuItemSprite* item, const char* frameName)
    {
        const auto* picture = dynamic_cast<const mw::Sprite*>(item->getNormalImage());
        return picture != nullptr &&
               picture->getSpriteFrame() == mw::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    }
};

TEST_F(TitleSceneTest, LaunchShowsTheMainMenuAndAReturnFromAGameTheGameTypePanel)
{
    TitleScene* launched = startTitle(true);
    ASSERT_NE(launched, nullptr);
    EXPECT_EQ(launched->getMenuState(), 0);

    TitleScene* returned = startTitle(false);
    ASSERT_NE(returned, nullptr);
    EXPECT_EQ(returned->getMenuState(), 1);
}

// ElementsAre checks the order too and fails on an extra call, so entering the title must make
// exactly these two host calls.
TEST_F(TitleSceneTest, EnteringHidesTheBannerTracksTheScreenAndTagsIt)
{
    startTitle(false);
    EXPECT_THAT(AdvertisementWrapper::takeHostCalls(),
                ElementsAre("setVisibleAdmobBannerJNI(false)", "sendTracker(HomeScene)"));
    EXPECT_EQ(GlobalConfig::getInstance()->getSceneTag(), "HomeScene0");
}

// The four taps (play, timer, back, endless) give four button sounds. The way back from the
// difficulty panel shows that a second choice of type replaces the first.
TEST_F(TitleSceneTest, TheMenusWalkFromPlayThroughGameTypeToDifficultyWithAButtonSoundEach)
{
    TitleScene* title = startTitle(true);
    tapAndSettle(kPlay);
    EXPECT_EQ(title->getMenuState(), 1);
    tapAndSettle(kTimer);
    EXPECT_EQ(title->getMenuState(), 2);
    EXPECT_EQ(title->getSelectedGameType(), GameMode::Timer);
    tapAndSettle(kDifficultyBack);
    tapAndSettle(kEndless);
    EXPECT_EQ(title->getSelectedGameType(), GameMode::Endless);
    EXPECT_THAT(audio->takePlayedEffects(), ElementsAre(kButtonSound, kButtonSound, kButtonSound, kButtonSound));
}

struct BackCase {
    const char* panel;
    // Takes a pointer to a member function; std::function then calls it with the title as its
    // argument.
    std::function<void(TitleScene&)> show;
    int state;
    mw::Vec2 backItem;
    int stateAfterBack;
};

// The cases share one title. That works because each show method places all the panels, whatever
// panel was in front before.
TEST_F(TitleSceneTest, BackItemAndBackKeyLeadEachPanelToItsParent)
{
    const BackCase cases[] = {
        {"option", &TitleScene::showOptionMenu, -1, kOptionBack, 0},
        {"game type", &TitleScene::showGameTypeSelect, 1, kGameTypeBack, 0},
        {"difficulty", &TitleScene::showDifficultSelect, 2, kDifficultyBack, 1},
        {"continue prompt", &TitleScene::showContinuePromt, 3, kContinueBack, 2},
    };
    TitleScene* title = startTitle(true);
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.panel);
        c.show(*title);
        settle();
        ASSERT_EQ(title->getMenuState(), c.state);
        tapAndSettle(c.backItem);
        EXPECT_EQ(title->getMenuState(), c.stateAfterBack) << "back item";

        // The back item has already left the panel, so it is shown again for the key.
        c.show(*title);
        settle();
        pressBack();
        EXPECT_EQ(title->getMenuState(), c.stateAfterBack) << "back key";
        // Only the main menu may end the application, so a back key on any of these panels must
        // not request it.
        EXPECT_FALSE(mw::Director::getInstance()->isEndRequested());
    }
}

TEST_F(TitleSceneTest, BackKeyOnTheMainMenuEndsTheApplicationOnceAndIgnoresASecondPress)
{
    TitleScene* title = startTitle(true);
    pressBack();
    EXPECT_TRUE(title->isQuitRequested());
    EXPECT_TRUE(mw::Director::getInstance()->isEndRequested());

    AdvertisementWrapper::takeHostCalls();
    // Puts a panel in front that the back key would normally leave for state 0. If the state stays
    // 1, the second press was dropped before walkBack.
    title->showGameTypeSelect();
    pressBack();
    EXPECT_EQ(title->getMenuState(), 1) << "the second press walked the panels";
    EXPECT_THAT(AdvertisementWrapper::takeHostCalls(), IsEmpty());
}

struct ContinueCase {
    int savedScore;
    const char* score;
    const char* level;
};

TEST_F(TitleSceneTest, ContinuePromptShowsTheSavedHardGamesScoreAndLevel)
{
    // The scores stand on both sides of a level boundary: 39999 / 20000 + 1 = 2 and 40000 / 20000
    // + 1 = 3. The saved score 0 shows that the prompt depends on the saved flag and not on the
    // score.
    const ContinueCase cases[] = {{39999, "39999", "2"}, {40000, "40000", "3"}, {0, "0", "1"}};
    for (const ContinueCase& c : cases) {
        SCOPED_TRACE(c.savedScore);
        saveEndlessGame(kHardDifficulty, c.savedScore);
        TitleScene* title = startTitle(false);
        tapAndSettle(kEndless);
        tapAndSettle(kHard);
        EXPECT_EQ(title->getMenuState(), 3);
        EXPECT_EQ(title->getContinueDifficulty(), kHardDifficulty);
        const std::vector<std::string> texts = labelTexts();
        ASSERT_GE(texts.size(), 2u);
        // The continue panel is built last and its score and level labels are added last, in that
        // order, so they are the final two texts.
        EXPECT_THAT(std::vector<std::string>(texts.end() - 2, texts.end()), ElementsAre(c.score, c.level));
    }
}

TEST_F(TitleSceneTest, ContinueItemResumesTheSavedHardGame)
{
    saveEndlessGame(kHardDifficulty, 45000);
    startTitle(false);
    tapAndSettle(kEndless);
    tapAndSettle(kHard);
    // A plain tap without settling keeps the 0.5 s fade in progress, which the transition check
    // below relies on.
    tap(kContinue.x, kContinue.y);
    EXPECT_EQ(runningSceneName(), "ClassicModeScene");
    EXPECT_TRUE(mw::Director::getInstance()->isTransitionRunning());
    const GameRequest& request = runningLayer<ClassicModeScene>()->request();
    EXPECT_EQ(request.difficulty, kHardDifficulty);
    EXPECT_TRUE(request.continued);
}

TEST_F(TitleSceneTest, ADifficultyWithoutASavedGameStartsANewEndlessGame)
{
    // The save belongs to the hard difficulty only, so tapping easy must skip the prompt and start
    // a game that is not continued.
    saveEndlessGame(kHardDifficulty, 45000);
    startTitle(false);
    tapAndSettle(kEndless);
    tap(kEasy.x, kEasy.y);
    EXPECT_EQ(runningSceneName(), "ClassicModeScene");
    const GameRequest& request = runningLayer<ClassicModeScene>()->request();
    EXPECT_EQ(request.difficulty, kEasyDifficulty);
    EXPECT_FALSE(request.continued);
}

TEST_F(TitleSceneTest, TimerAndPuzzleItemsLeadToTheirScenes)
{
    startTitle(false);
    tapAndSettle(kTimer);
    tap(kHard.x, kHard.y);
    EXPECT_EQ(runningSceneName(), "TimerModeScene");

    startTitle(false);
    // Puzzle has no difficulty step, so this one tap already leaves the title.
    tap(kPuzzle.x, kPuzzle.y);
    EXPECT_EQ(runningSceneName(), "LevelSelectScene");
    EXPECT_EQ(mw::Director::getInstance()->getSceneStackSize(), 2u) << "the level select is pushed";
}

// A pushed scene leaves the title on the stack. The same pointer and panel state after the pop
// prove that it was not rebuilt.
TEST_F(TitleSceneTest, PoppingAPushedSceneReturnsToTheSamePanel)
{
    TitleScene* title = startTitle(true);
    tapAndSettle(kMoreApps);
    runFrames(30);
    EXPECT_EQ(runningSceneName(), "MoreAppContainer");
    mw::Director::getInstance()->popScene();
    runFrames(1);
    EXPECT_EQ(runningLayer<TitleScene>(), title);
    EXPECT_EQ(title->getMenuState(), 0);
}

TEST_F(TitleSceneTest, RateItemOpensTheHostsRatingPage)
{
    startTitle(true);
    // Takes the calls made while the title was entered, so that only the tap's own call is left to
    // compare.
    AdvertisementWrapper::takeHostCalls();
    tap(kRate.x, kRate.y);
    EXPECT_THAT(AdvertisementWrapper::takeHostCalls(), ElementsAre("voteApp()"));
}

TEST_F(TitleSceneTest, WithoutARatingPageTheRateItemIsHiddenAndATapThereDoesNothing)
{
    DesktopHost::Settings desktop;
    desktop.writablePath = dataDir;
    desktop.headless = true;
    // The host has to be in place before the title is built, because the rate item's visibility is
    // decided once, in initMainMenuNode.
    AdvertisementWrapper::setHost(std::make_unique<DesktopHost>(desktop));
    startTitle(true);
    AdvertisementWrapper::takeHostCalls();
    tap(kRate.x, kRate.y);
    EXPECT_THAT(AdvertisementWrapper::takeHostCalls(), IsEmpty());
}

TEST_F(TitleSceneTest, TogglesMuteSilentlyAndTheSwitchesSurviveARestart)
{
    TitleScene* title = startTitle(true);
    tapAndSettle(kOptions);
    // Drops the button sound of the options tap; otherwise the check for silent toggles would see
    // it.
    audio->takePlayedEffects();
    tapAndSettle(kSound);
    tapAndSettle(kMusic);
    EXPECT_TRUE(showsFrame(title->getSoundItem(), "btn_soundoff.png"));
    EXPECT_TRUE(showsFrame(title->getMusicItem(), "btn_musicoff.png"));
    EXPECT_EQ(audio->effectsVolume(), 0.0f);
    EXPECT_EQ(audio->backgroundMusicVolume(), 0.0f);
    EXPECT_THAT(audio->takePlayedEffects(), IsEmpty()) << "the toggles play no button sound";

    // A restart: the store is read afresh from its file, the audio engine is new.
    mw::Director::getInstance()->reset();
    reopenSettings();
    auto engine = std::make_unique<mw::SilentAudioEngine>();
    // The plain pointer is taken before the move, since engine is null afterwards.
    audio = engine.get();
    Services::setAudio(std::move(engine));
    // The title looks its button pictures up by frame name, so the sheets must be loaded before it
    // is created. No loading scene runs here to do that.
    StartUp::loadSpriteSheets();
    // Building the title is enough to bring the stored switches back, because init ends with
    // updateSetting.
    title = startTitle(true);
    EXPECT_TRUE(showsFrame(title->getSoundItem(), "btn_soundoff.png"));
    EXPECT_TRUE(showsFrame(title->getMusicItem(), "btn_musicoff.png"));
    EXPECT_EQ(audio->effectsVolume(), 0.0f);
    EXPECT_EQ(audio->backgroundMusicVolume(), 0.0f);

    tapAndSettle(kOptions);
    // Only the sound is switched back on. The music volume staying at 0 shows that the two
    // switches are independent.
    tapAndSettle(kSound);
    EXPECT_TRUE(showsFrame(title->getSoundItem(), "btn_soundon.png"));
    EXPECT_EQ(audio->effectsVolume(), 1.0f);
    EXPECT_EQ(audio->backgroundMusicVolume(), 0.0f);
}

TEST_F(TitleSceneTest, TogglingRestartsTheFullScreenAdPacing)
{
    startTitle(true);
    GlobalConfig* config = GlobalConfig::getInstance();
    // Set after the title has started, because building it already resets the pacing and would
    // overwrite these values.
    config->setAdmobDelay(30);
    config->setAdmobLastShow(-500);
    tapAndSettle(kOptions);
    tapAndSettle(kMusic);
    EXPECT_EQ(config->getAdmobDelay(), AdvertisementWrapper::getAdmobFullDelayTime());
    // The tolerance covers the frames that tapAndSettle runs after the reset.
    EXPECT_NEAR(config->getAdmobLastShow(), config->getCurrentTime(), 1.0f);
}

TEST_F(TitleSceneTest, TheLaunchAdStartsOnlyOnLaunchAndOnlyOnline)
{
    networkOnline = true;
    EXPECT_EQ(startTitle(false)->getLumoraAds(), nullptr) << "returning from a game";

    networkOnline = false;
    TitleScene* title = startTitle(true);
    EXPECT_EQ(title->getLumoraAds(), nullptr) << "offline";
    EXPECT_TRUE(title->isLaunchAdDue()) << "the check waits for the next entry";

    networkOnline = true;
    // Going online does not start the ad by itself, since only onEnter checks for it. The push and
    // pop below make the title enter again.
    tapAndSettle(kPlay);
    tap(kPuzzle.x, kPuzzle.y);
    runFrames(30);
    mw::Director::getInstance()->popScene();
    runFrames(1);
    ASSERT_NE(title->getLumoraAds(), nullptr) << "online again when the level select was popped";
    EXPECT_FALSE(title->isLaunchAdDue());
}

TEST_F(TitleSceneTest, QuittingAGameLandsOnTheGameTypePanelWithoutALaunchAd)
{
    startTitle(true); // offline: the launch ad is still due
    tapAndSettle(kPlay);
    tapAndSettle(kEndless);
    tap(kEasy.x, kEasy.y);
    // The 0.5 s fade takes 30 frames, so 40 are enough to finish it.
    runFrames(40);
    auto* game = runningLayer<ClassicModeScene>();
    ASSERT_NE(game, nullptr);

    // Online now, so a missing ad can only come from the new title's launch flag being off, not
    // from the network.
    networkOnline = true;
    game->menuQuitCallback(game);
    runFrames(40);
    TitleScene* title = runningLayer<TitleScene>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getMenuState(), 1);
    EXPECT_EQ(title->getLumoraAds(), nullptr);
}

TEST_F(TitleSceneTest, BackKeyFirstHidesAShownLaunchAd)
{
    GlobalConfig* config = GlobalConfig::getInstance();
    config->adCached = true;
    config->cachedAdAppUrl = "http://127.0.0.1:9/app";
    config->cachedAdThumbnailUrl = "http://127.0.0.1:9/thumbnail.png";
    // The back key hides the ad only while the network is up and the ad is ready, so both are
    // arranged before the title enters.
    networkOnline = true;
    TitleScene* title = startTitle(true);
    ASSERT_NE(title->getLumoraAds(), nullptr);
    ASSERT_TRUE(title->getLumoraAds()->isShowingLauchAd());

    pressBack();
    EXPECT_FALSE(title->getLumoraAds()->isShowingLauchAd());
    EXPECT_FALSE(title->isQuitRequested());
    pressBack();
    EXPECT_TRUE(title->isQuitRequested());
}

TEST_F(TitleSceneTest, DumpWritesTheMenuFieldsAndTheHouseAdsLayer)
{
    TitleScene* title = startTitle(false);
    DumpWriter withoutAds;
    title->dumpState(withoutAds);
    // The whole string is compared, so the order of the fields counts as well. GameMode::None is
    // written as 0.
    EXPECT_EQ(withoutAds.str(),
              R"({"menuState":1,"selectedGameType":0,"continueDifficulty":0,"quitRequested":false,"lumoraAds":null})");

    GlobalConfig::getInstance()->adCached = true;
    networkOnline = true;
    title = startTitle(true);
    DumpWriter withAds;
    title->dumpState(withAds);
    EXPECT_THAT(withAds.str(), ::testing::HasSubstr(R"("lumoraAds":{"visible":true,"adReady":true})"));
}

} // namespace
