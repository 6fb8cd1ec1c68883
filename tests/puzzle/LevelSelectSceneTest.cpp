/*
 * Opens the level select over a root scene and checks which levels are open, their stars, the page
 * shown and where taps and the back key lead. A test writes its completion records before calling
 * open(), since the scene takes its states from them. The depth of the scene stack tells the
 * outcomes apart: two scenes while the level select is up, the root alone after going back, and
 * one new scene after a level starts. Levels count from 0 in the code, while the player sees them
 * from 1.
 */
#include "PuzzleSceneFixture.h"

#include "puzzle/LevelSelectScene.h"
#include "puzzle/PuzzleModeScene.h"

#include "shell/DumpWriter.h"

#include "mw/MenuItemSprite.h"
#include "mw/SpriteFrameCache.h"

#include <set>

namespace {

// The level select pushed over a plain scene standing in for the title scene,
// built from whatever records the test wrote first.
class LevelSelectSceneTest : public PuzzleSceneFixture {
protected:
    // The root must be running before the push, so that there is a scene to return to. Each call
    // makes a new root, and the frame lets the pushed scene take over before its layer is looked
    // up.
    LevelSelectScene* open()
    {
        auto* director = mw::Director::getInstance();
        root = mw::Scene::create();
        director->runWithScene(root);
        director->pushScene(LevelSelectScene::createScene());
        frames(1);
        return runningLayer<LevelSelectScene>();
    }

    static std::set<int> openLevels(const LevelSelectScene* scene)
    {
        std::set<int> levels;
        for (int i = 0; i < LevelSelectScene::kLevelCount; ++i) {
            if (scene->getLevelStates()[static_cast<std::size_t>(i)].open) levels.insert(i);
        }
        return levels;
    }

    // The tag of a button is its 0-based level. The result is null if there is no such child or it
    // is of another class.
    static mw::MenuItemSprite* button(const LevelSelectScene* scene, int level)
    {
        return dynamic_cast<mw::MenuItemSprite*>(scene->getLevelGrid()->getItemMenu()->getChildByTag(level));
    }

    // The star picture's frame of an open level's button.
    static mw::SpriteFrame* starFrame(const LevelSelectScene* scene, int level)
    {
        // The star picture is recognised by its scale of exactly 1.1, so this must change along
        // with that scale in the scene. A locked level has no such child and gives null.
        for (const auto& child : button(scene, level)->getChildren()) {
            auto* sprite = dynamic_cast<mw::Sprite*>(child.get());
            if (sprite && sprite->getScale() == 1.1f) return sprite->getSpriteFrame();
        }
        return nullptr;
    }

    // Holds a reference, so the pointer compared after going back still belongs to a living scene.
    mw::RefPtr<mw::Scene> root;
};

TEST_F(LevelSelectSceneTest, OpensCompletedLevelsAndThreeMore)
{
    struct Case {
        std::vector<int> completed;
        std::set<int> open;
        int page;
    };
    // Besides the completed levels, the first three that are not completed are open. With 1 and 4
    // completed those are 0, 2 and 3, which makes 0 to 4. Completing level 99 opens nothing next
    // to it but moves the opening page to the fifth.
    for (const Case& c : {
             Case{{}, {0, 1, 2}, 1},
             Case{{0}, {0, 1, 2, 3}, 1},
             Case{{1, 4}, {0, 1, 2, 3, 4}, 1},
             Case{{99}, {0, 1, 2, 99}, 5},
         }) {
        // A reset director and a fresh store in memory keep one case's records from opening levels
        // in the next.
        mw::Director::getInstance()->reset();
        Services::setSettings(std::make_unique<mw::SettingsStore>("", ":memory:"));
        for (int level : c.completed) setCompleted(level);
        LevelSelectScene* scene = open();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(openLevels(scene), c.open);
        for (int level = 0; level < LevelSelectScene::kLevelCount; ++level) {
            EXPECT_EQ(button(scene, level)->isEnabled(), c.open.count(level) == 1) << "level " << level;
        }
        // The grid counts its pages from 0, the case and the indicator from 1.
        EXPECT_EQ(scene->getLevelGrid()->getCurrentPage() + 1, c.page);
        frames(1);
        EXPECT_EQ(scene->getShownPage(), c.page);
    }
}

TEST_F(LevelSelectSceneTest, OpensOnThePageOfTheLastOpenLevel)
{
    for (int level = 0; level < 22; ++level) setCompleted(level); // 22 to 24 are the free ones
    LevelSelectScene* scene = open();
    EXPECT_TRUE(scene->getLevelStates()[24].open);
    EXPECT_FALSE(scene->getLevelStates()[25].open);
    EXPECT_EQ(scene->getLevelGrid()->getCurrentPage(), 1);
}

TEST_F(LevelSelectSceneTest, StarFramesOnOpenLevelsOnly)
{
    // The second argument is the number of stars. Three stars use picture 004 and none uses 001.
    setCompleted(0, 3);
    setCompleted(1, 7); // a damaged record shows as the most stars there are
    LevelSelectScene* scene = open();
    auto* frames = mw::SpriteFrameCache::getInstance();
    EXPECT_EQ(starFrame(scene, 0), frames->getSpriteFrameByName("level_star_004.png"));
    EXPECT_EQ(starFrame(scene, 1), frames->getSpriteFrameByName("level_star_004.png"));
    EXPECT_EQ(starFrame(scene, 2), frames->getSpriteFrameByName("level_star_001.png"));
    // Level 5 is still locked, so its button carries no star picture.
    EXPECT_EQ(starFrame(scene, 5), nullptr);
    EXPECT_EQ(scene->getLevelStates()[1].stars, 3);
}

TEST_F(LevelSelectSceneTest, PageIndicatorsFollowTheGrid)
{
    LevelSelectScene* scene = open();
    EXPECT_EQ(scene->getShownPage(), 1);
    // Dragging 300 to the left turns to the next page.
    touch({400, 400}, {100, 400});
    EXPECT_EQ(scene->getShownPage(), 2);
    DumpWriter out;
    scene->dumpState(out);
    // rfind with position 0 tests for a prefix, so the rest of the levels need not be spelled out.
    // Both fields name the same page, one counted from 1 and the other from 0.
    EXPECT_EQ(out.str().rfind(R"({"shownPage":2,"currentPage":1,"levels":[{"index":0,"open":true,"stars":0},)", 0), 0u);
}

TEST_F(LevelSelectSceneTest, BackKeyAndBackButtonReturnToTheTitle)
{
    open();
    mw::Director::getInstance()->dispatchKeyReleased(mw::KeyCode::Back);
    frames(1);
    EXPECT_EQ(mw::Director::getInstance()->getRunningScene(), root.get());
    EXPECT_EQ(audio->takePlayedEffects(), std::vector<std::string>{"Audio/Button.wav"});

    // Going back has closed the first level select, so the button is tried on a newly opened one.
    LevelSelectScene* scene = open();
    scene->menuBackCallback(nullptr);
    frames(1);
    EXPECT_EQ(mw::Director::getInstance()->getRunningScene(), root.get());
}

TEST_F(LevelSelectSceneTest, TapOnAnOpenLevelStartsItInPlaceOfTheTitle)
{
    open();
    tap({195, 650}); // level 2, the second button of the first row
    // The level select and the scene under it are both gone from the stack, so leaving the level
    // later cannot return to them.
    EXPECT_EQ(mw::Director::getInstance()->getSceneStackSize(), 1u);
    EXPECT_EQ(audio->takePlayedEffects(), std::vector<std::string>{"Audio/Button.wav"});
    frames(31);
    auto* puzzle = runningLayer<PuzzleModeScene>();
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->request().level, 1);
}

TEST_F(LevelSelectSceneTest, TapOnALockedLevelDoesNothing)
{
    open();
    tap({375, 650}); // level 4, locked
    frames(1);
    // Still the root and the level select: nothing was pushed or replaced.
    EXPECT_EQ(mw::Director::getInstance()->getSceneStackSize(), 2u);
    EXPECT_TRUE(audio->takePlayedEffects().empty());
}

} // namespace
