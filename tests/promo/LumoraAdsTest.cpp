/*
 * Checks the house-ads layer from its request to the taps on its launch panel. startTitleScene
 * builds a scene with the layer in front of a menu item and starts the load; waitHttp then brings
 * in the answer and the picture, after which the tests read the layer's state, the requests made
 * and the answer kept in GlobalConfig. That cached answer outlives the scene and lets a later one
 * do without a request, while the scene tag decides whether a late answer still counts.
 */
#include "promo/LumoraAds.h"

#include "AdServiceFixture.h"

#include "mw/Menu.h"
#include "mw/MenuItem.h"
#include "mw/NullRenderDevice.h"
#include "mw/Scene.h"

namespace {

using adservice::AnswerMode;

// A title scene stand-in: a scene holding a menu item under the ad layer,
// which counts its taps, and the house-ads layer with its launch ad due.
class LumoraAdsTest : public AdServiceFixture {
protected:
    // The middle of the 480 by 800 screen, where the picture of the launch panel takes its taps.
    static constexpr float kCentreX = 240;
    static constexpr float kCentreY = 400;

    // Sets the tag before the load, so the request belongs to this scene, and asks for the launch
    // ad before startAdLoad, since a cached answer can build the panel straight away. The scene
    // owns the returned layer; a test that goes on using it after the scene may have been replaced
    // holds it in a RefPtr.
    LumoraAds* startTitleScene()
    {
        GlobalConfig::getInstance()->setSceneTag("HomeScene");
        mw::Scene* scene = mw::Scene::create();
        mw::MenuItem* behind = mw::MenuItem::create([this](mw::Ref*) { ++tapsBehind; });
        behind->setContentSize(mw::Size(100, 100));
        // Puts the item at 240, 100, well below the picture. The menu sits at the origin, so these
        // are screen coordinates and a tap there would reach the item if the panel let it through.
        behind->setPosition(kCentreX, kCentreY - 300);
        mw::Menu* menu = mw::Menu::create(behind);
        menu->setPosition(0, 0);
        scene->addChild(menu, 1);
        LumoraAds* ads = LumoraAds::create();
        scene->addChild(ads, 10);
        ads->setShowLaunchAd(true);
        ads->startAdLoad();
        mw::Director::getInstance()->runWithScene(scene);
        frame();
        return ads;
    }

    std::string launchPictureUrl() const { return pictureUrl("launch/poster.png"); }

    int tapsBehind = 0;
};

TEST_F(LumoraAdsTest, AGoodAnswerBuildsTheLaunchAdWithItsPictureAndCachesTheAnswer)
{
    mw::RefPtr<LumoraAds> ads = startTitleScene();
    EXPECT_FALSE(ads->isAdReady()) << "never ready right after creation";
    waitHttp();

    EXPECT_TRUE(ads->isAdReady());
    EXPECT_TRUE(ads->isShowingLauchAd());
    EXPECT_NE(ads->getLaunchPicture(), nullptr);
    EXPECT_EQ(service->requestCount(adservice::AdService::kAdPath), 1);
    // The body sent must be exactly the shared request parameters, with nothing added by the
    // layer.
    EXPECT_EQ(service->lastBody(adservice::AdService::kAdPath), AdvertisementWrapper::getRequestParams());
    const GlobalConfig* config = GlobalConfig::getInstance();
    EXPECT_TRUE(config->adCached);
    EXPECT_EQ(config->cachedAdThumbnailUrl, launchPictureUrl());
    EXPECT_EQ(config->cachedAdAppUrl, "https://apps.lumora.example/marble-rally");
}

// The launch flag is set in each case, so an empty layer afterwards is due to the answer and not
// to a panel that was never asked for.
class LumoraAdsBadAnswerTest : public LumoraAdsTest, public ::testing::WithParamInterface<AnswerMode> {};

TEST_P(LumoraAdsBadAnswerTest, BuildsNothingAndCachesNothing)
{
    service->setMode(GetParam());
    mw::RefPtr<LumoraAds> ads = startTitleScene();
    waitHttp();

    EXPECT_EQ(service->requestCount(adservice::AdService::kAdPath), 1);
    EXPECT_FALSE(ads->isAdReady());
    EXPECT_FALSE(ads->isShowingLauchAd());
    EXPECT_EQ(ads->getChildrenCount(), 0u);
    // A bad answer in the cache would be used by later title scenes, which then would not ask
    // again.
    EXPECT_FALSE(GlobalConfig::getInstance()->adCached);
}

INSTANTIATE_TEST_SUITE_P(Answers, LumoraAdsBadAnswerTest,
                         ::testing::Values(AnswerMode::HttpError, AnswerMode::Malformed, AnswerMode::ErrorCode,
                                           AnswerMode::WrongTypes, AnswerMode::Empty, AnswerMode::Huge));

TEST_F(LumoraAdsTest, ALaterTitleSceneBuildsItsAdFromTheCachedAnswerWithoutARequest)
{
    startTitleScene();
    waitHttp();
    ASSERT_TRUE(GlobalConfig::getInstance()->adCached);

    mw::RefPtr<LumoraAds> second = startTitleScene();
    // There is no waitHttp before this check: the panel is built from the cached answer during the
    // start itself. Only the picture may still need a wait, and the request count stays at the one
    // from the first scene.
    EXPECT_TRUE(second->isAdReady());
    EXPECT_TRUE(second->isShowingLauchAd());
    waitHttp();
    EXPECT_EQ(service->requestCount(adservice::AdService::kAdPath), 1);
    EXPECT_NE(second->getLaunchPicture(), nullptr);
}

TEST_F(LumoraAdsTest, AnAnswerArrivingAfterItsSceneWasLeftIsDroppedUntouched)
{
    service->setMode(AnswerMode::Slow);
    // The reference keeps the layer alive once its scene is replaced, so its state can still be
    // read after the late answer.
    mw::RefPtr<LumoraAds> ads = startTitleScene();
    mw::Director::getInstance()->runWithScene(mw::Scene::create());
    // The tag is changed by hand because the plain scene put in place does not set one. The answer
    // still arrives, but must neither build the panel nor fill the cache.
    GlobalConfig::getInstance()->setSceneTag("ClassicModeScene");
    frame();
    waitHttp();

    EXPECT_EQ(service->requestCount(adservice::AdService::kAdPath), 1);
    EXPECT_FALSE(ads->isAdReady());
    EXPECT_EQ(ads->getChildrenCount(), 0u);
    EXPECT_FALSE(GlobalConfig::getInstance()->adCached);
}

// The answer is used to build the panel even when it stays hidden, but the picture is downloaded
// only when the panel is first made visible. That saves the download for a player who does not get
// to see the ad.
TEST_F(LumoraAdsTest, WithoutTheLaunchFlagThePanelIsBuiltHiddenAndItsPictureWaits)
{
    GlobalConfig::getInstance()->setSceneTag("HomeScene");
    mw::Scene* scene = mw::Scene::create();
    mw::RefPtr<LumoraAds> ads = LumoraAds::create();
    scene->addChild(ads);
    ads->startAdLoad();
    mw::Director::getInstance()->runWithScene(scene);
    waitHttp();

    EXPECT_TRUE(ads->isAdReady());
    EXPECT_FALSE(ads->isShowingLauchAd());
    EXPECT_EQ(service->requestCount("/pictures/launch/poster.png"), 0);
    ads->setLaunchAdVisible(true);
    waitHttp();
    EXPECT_EQ(service->requestCount("/pictures/launch/poster.png"), 1);
    EXPECT_NE(ads->getLaunchPicture(), nullptr);
}

TEST_F(LumoraAdsTest, ThePanelTakesEveryTouchWhileShown)
{
    mw::RefPtr<LumoraAds> ads = startTitleScene();
    waitHttp();
    ASSERT_TRUE(ads->isShowingLauchAd());
    // This tap is off the picture and right on the item behind. The panel has to swallow it and
    // stay open.
    tap(kCentreX, kCentreY - 300);
    EXPECT_EQ(tapsBehind, 0);
    EXPECT_TRUE(ads->isShowingLauchAd());

    ads->setLaunchAdVisible(false);
    tap(kCentreX, kCentreY - 300);
    // The same tap now gets through, which proves that the zero above came from the panel and not
    // from a badly placed item.
    EXPECT_EQ(tapsBehind, 1);
}

TEST_F(LumoraAdsTest, ABackdropDimsTheWholeScreenBehindThePanel)
{
    auto device = std::make_unique<mw::NullRenderDevice>();
    // The director owns the device from the next line on; this pointer is for reading the drawn
    // quads.
    const mw::NullRenderDevice* drawn = device.get();
    mw::Director::getInstance()->setRenderDevice(std::move(device));
    startTitleScene();
    waitHttp();
    mw::Director::getInstance()->mainLoop(kFrame, true);

    const auto& quads = drawn->getLastFrame();
    // Finds the backdrop by its opposite corners, so the draw order and the number of other quads
    // do not matter.
    const auto backdrop = std::find_if(quads.begin(), quads.end(), [](const mw::NullRenderDevice::DrawnQuad& q) {
        return q.quad.corners[0] == mw::Vec2(0, 0) && q.quad.corners[2] == mw::Vec2(480, 800);
    });
    ASSERT_NE(backdrop, quads.end());
    // An alpha of 200 out of 255 covers about 78 percent, so the scene still shows through.
    EXPECT_EQ(backdrop->quad.color.a, 200);
}

TEST_F(LumoraAdsTest, TheCloseButtonHidesThePanelWithoutOpeningAPage)
{
    mw::RefPtr<LumoraAds> ads = startTitleScene();
    waitHttp();
    openedPages();
    const mw::Size visible = mw::Director::getInstance()->getVisibleSize();
    // The button lies 35 percent of the visible size right of and above the centre: with 480 by
    // 800 that is 408, 680.
    tap(kCentreX + 0.35f * visible.width, kCentreY + 0.35f * visible.height);

    EXPECT_FALSE(ads->isShowingLauchAd());
    EXPECT_TRUE(openedPages().empty());
}

TEST_F(LumoraAdsTest, TappingThePictureOpensTheAppPageAndHidesThePanel)
{
    mw::RefPtr<LumoraAds> ads = startTitleScene();
    waitHttp();
    openedPages();
    tap(kCentreX, kCentreY);

    EXPECT_FALSE(ads->isShowingLauchAd());
    // This is the app url from the answer, the same one that the cache keeps.
    EXPECT_EQ(openedPages(), std::vector<std::string>{"https://apps.lumora.example/marble-rally"});
}

TEST_F(LumoraAdsTest, ThePanelKeepsItsSpinnerWhenThePictureIsNotAPicture)
{
    service->setPictureMode(adservice::PictureMode::NotAPicture);
    mw::RefPtr<LumoraAds> ads = startTitleScene();
    waitHttp();

    // The ad counts as ready once its answer is in; a picture that cannot be decoded neither hides
    // the panel nor undoes that state.
    EXPECT_TRUE(ads->isAdReady());
    EXPECT_TRUE(ads->isShowingLauchAd());
    EXPECT_EQ(ads->getLaunchPicture(), nullptr);
    EXPECT_EQ(mw::Director::getInstance()->getTextureCache()->getTextureForKey(launchPictureUrl()), nullptr);
}

} // namespace
