/*
 * Checks what the loading scene does while it is built and how it hands over to the title. Cases
 * build the scene through launch(), which does the start-up work before any frame runs, then step
 * the director in frames of 1/60 s so that the hold and the fade can be counted in frames. The
 * random seed and the locale variables belong to the whole process, so they are put back around
 * the cases.
 */
#include "title/LoadingScene.h"

#include "SceneTestFixture.h"

#include "title/TitleScene.h"

#include "mw/SpriteFrameCache.h"

#include <cstdlib>

namespace {

class LoadingSceneTest : public SceneTestFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because it creates the session. The director is reset after
        // it so that launch() does not start from an earlier scene.
        SceneTestFixture::SetUp();
        StartUp::setFixedSeed(std::nullopt);
        mw::Director::getInstance()->reset();
    }
    void TearDown() override
    {
        StartUp::setFixedSeed(std::nullopt);
        SceneTestFixture::TearDown();
    }

    static void launch() { mw::Director::getInstance()->runWithScene(LoadingScene::createScene()); }
};

// Sets the locale variables for one case and puts them back afterwards.
class LocaleGuard {
public:
    explicit LocaleGuard(const char* lang)
    {
        // All three are cleared, since LC_ALL and LC_MESSAGES outrank LANG and would hide the
        // value under test.
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            _saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        if (lang != nullptr) {
            setenv("LANG", lang, 1);
        }
    }
    ~LocaleGuard()
    {
        // _saved runs parallel to kNames, so index i restores the variable it was read from; one
        // that was unset is unset again, not set to an empty text.
        for (std::size_t i = 0; i < _saved.size(); ++i) {
            if (_saved[i]) {
                setenv(kNames[i], _saved[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> _saved;
};

struct LanguageCase {
    const char* lang;
    const char* suffix;
};

TEST_F(LoadingSceneTest, OnlyAVietnameseDesktopGetsTheVietnameseSuffix)
{
    // en_VN has the Vietnamese territory but not the language, so it must still give -en.
    const LanguageCase cases[] = {
        {"vi_VN.UTF-8", "-vi"}, {"vi", "-vi"}, {"en_US.UTF-8", "-en"}, {"en_VN.UTF-8", "-en"},
        {"fr_FR.UTF-8", "-en"}, {"C", "-en"},  {nullptr, "-en"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.lang != nullptr ? c.lang : "(no locale)");
        LocaleGuard locale(c.lang);
        // Emptied so that a suffix left by the previous case cannot satisfy the check.
        GlobalConfig::getInstance()->languageSuffix.clear();
        launch();
        EXPECT_EQ(GlobalConfig::getInstance()->languageSuffix, c.suffix);
        mw::Director::getInstance()->reset();
    }
}

TEST_F(LoadingSceneTest, TagsTheSceneAtOnceAndHasTheSheetsLoadedWhenItsFadeBegins)
{
    launch();
    EXPECT_EQ(GlobalConfig::getInstance()->getSceneTag(), "LoadingScene0");
    runFrames(30);
    ASSERT_TRUE(mw::Director::getInstance()->isTransitionRunning());
    auto* frames = mw::SpriteFrameCache::getInstance();
    for (const char* frame : {"play.png", "btn_back.png", "bubble1.png", "fire_1.png", "chihuong.png"}) {
        EXPECT_TRUE(frames->hasSpriteFrame(frame)) << frame;
    }
}

TEST_F(LoadingSceneTest, TheTitleIsOnScreenOneSecondAfterTheFirstFrame)
{
    launch();
    auto* director = mw::Director::getInstance();
    // 29 frames are 0.483 s, one short of the 0.5 s hold; frame 30 starts the fade and frame 60
    // ends it.
    runFrames(29);
    EXPECT_NE(runningLayer<LoadingScene>(), nullptr) << "0.5 s hold";
    EXPECT_FALSE(director->isTransitionRunning());

    runFrames(1);
    EXPECT_TRUE(director->isTransitionRunning()) << "the fade starts after the hold";
    runFrames(29);
    EXPECT_TRUE(director->isTransitionRunning());

    runFrames(1);
    EXPECT_FALSE(director->isTransitionRunning());
    TitleScene* title = runningLayer<TitleScene>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getMenuState(), 0) << "the title is built with its launch flag";
    EXPECT_EQ(GlobalConfig::getInstance()->getSceneTag(), "HomeScene1");
}

TEST_F(LoadingSceneTest, AFixedSeedReplacesTheTime)
{
    // Drawing one number moves the sequence on, so the check after launch() holds only if the
    // generator was seeded again with 42.
    srand48(42);
    const long expected = lrand48();
    StartUp::setFixedSeed(42);
    launch();
    EXPECT_EQ(lrand48(), expected);
}

} // namespace
