/*
 * Tests a navigation that wraps another one and, until a callback reports that the files have
 * arrived, gives a waiting scene in place of the one asked for. The inner CountingNavigation
 * counts its builds, which shows when and how often the wrapper turns to it, and its BuiltLayer
 * tells the result from the waiting scene. Each test steers this through the fixture's flags,
 * changing them between runs of frames.
 */
#include "app/AwaitingNavigation.h"

#include "tests/title/SceneTestFixture.h"

#include "title/TitleScene.h"

#include "mw/Create.h"
#include "mw/TransitionFade.h"

namespace {

// The scene a navigation built, told apart from the others.
class BuiltLayer : public mw::Layer {};

// Builds a scene holding a BuiltLayer for every way past the title (or none,
// when told to fail), and counts what it built.
class CountingNavigation : public Navigation {
public:
    CountingNavigation(int& built, bool& fails) : _built(built), _fails(fails) {}

    mw::Scene* title(bool onLaunch) override { return TitleScene::createScene(onLaunch); }
    mw::Scene* game(const GameRequest&) override { return build(); }
    mw::Scene* levelSelect() override { return build(); }
    mw::Scene* gallery() override { return build(); }
    mw::Scene* daily() override { return build(); }

private:
    mw::Scene* build()
    {
        if (_fails) {
            return nullptr;
        }
        ++_built;
        auto* scene = mw::Scene::create();
        scene->addChild(mw::makeObject<BuiltLayer>());
        return scene;
    }

    // References to the fixture's members, so a test can still change or read them after the
    // navigation has taken ownership of this object.
    int& _built;
    bool& _fails;
};

class AwaitingNavigationTest : public SceneTestFixture {
protected:
    void SetUp() override
    {
        SceneTestFixture::SetUp();
        mw::Director::getInstance()->reset();
    }

    // The members below are not initialised yet at this point. Binding references to them and
    // capturing this is fine, but nothing may read their values during this construction.
    AwaitingNavigation navigation{std::make_unique<CountingNavigation>(built, fails), [this] { return arrived; }};
    bool arrived = false;
    bool fails = false;
    int built = 0;
};

TEST_F(AwaitingNavigationTest, EachWayPastTheTitleWaitsWithFramesRunningAndBuildsItsSceneOnceTheFilesArrive)
{
    const std::vector<std::function<mw::Scene*()>> ways = {
        [this] { return navigation.game(GameRequest{GameMode::Endless, 1}); },
        [this] { return navigation.levelSelect(); },
        [this] { return navigation.gallery(); },
        [this] { return navigation.daily(); },
    };
    for (const auto& way : ways) {
        // The round before left arrived true, so it must be cleared before way() is called to get
        // a waiting scene again.
        arrived = false;
        built = 0;
        mw::Director::getInstance()->runWithScene(way());
        runFrames(120);
        EXPECT_EQ(built, 0) << "a scene was built before its files arrived";
        ASSERT_NE(runningLayer<AwaitedFilesLayer>(), nullptr);
        // A single child shows that the waiting scene holds the waiting layer and nothing else.
        EXPECT_EQ(mw::Director::getInstance()->getRunningScene()->getChildren().size(), 1u);

        arrived = true;
        runFrames(2);
        EXPECT_EQ(built, 1);
        EXPECT_NE(runningLayer<BuiltLayer>(), nullptr) << "the awaited scene did not take the waiting one's place";
        // arrived stays true here, so a wrapper that built again on later frames would push the
        // count above 1.
        runFrames(60);
        EXPECT_EQ(built, 1) << "the awaited scene was built more than once";
    }
}

TEST_F(AwaitingNavigationTest, OnceTheFilesHaveArrivedEveryWayIsTheInnerNavigations)
{
    arrived = true;
    mw::Director::getInstance()->runWithScene(navigation.levelSelect());
    EXPECT_EQ(built, 1);
    EXPECT_NE(runningLayer<BuiltLayer>(), nullptr);
    mw::Director::getInstance()->runWithScene(navigation.title(false));
    EXPECT_NE(runningLayer<TitleScene>(), nullptr);
    // title() does not go through build(), so the count stays at the 1 from levelSelect().
    EXPECT_EQ(built, 1);
}

TEST_F(AwaitingNavigationTest, TheAwaitedSceneWaitsForTheTransitionIntoTheWaitingOne)
{
    auto* director = mw::Director::getInstance();
    director->runWithScene(navigation.title(false));
    // game() is called while arrived is still false, so the fade leads into the waiting scene.
    director->replaceScene(mw::TransitionFade::create(0.5f, navigation.game(GameRequest{GameMode::Timer, 0})));
    arrived = true;
    runFrames(10);
    ASSERT_TRUE(director->isTransitionRunning());
    EXPECT_EQ(built, 0) << "built in the middle of the fade";
    // Together with the 10 frames before, this outlasts the fade, after which the swap may happen.
    runFrames(40);
    EXPECT_EQ(built, 1);
    EXPECT_NE(runningLayer<BuiltLayer>(), nullptr);
}

TEST_F(AwaitingNavigationTest, AnAwaitedSceneThatCannotBeBuiltLeadsBackToTheTitle)
{
    // Makes build() return null. As gallery() is called before the files arrive, the failure comes
    // up only when the waiting scene asks for its successor.
    fails = true;
    mw::Director::getInstance()->runWithScene(navigation.gallery());
    arrived = true;
    runFrames(2);
    EXPECT_NE(runningLayer<TitleScene>(), nullptr);
}

} // namespace
