// The house ad and the more-apps gallery against an ad service that
// misbehaves on 127.0.0.1: each ends in its fallback (no ad; the gallery's
// spinner for a network failure, its failure text for an answer that is not
// a list), and a scene left while its request is stalled gets no late call.
#include "FaultServer.h"
#include "mw/testing/Crc32.h"
#include "mw/testing/TemporaryFolder.h"

#include "shell/GameSession.h"
#include "shell/GlobalConfig.h"
#include "shell/Services.h"
#include "shell/AdvertisementWrapper.h"
#include "host/DesktopHost.h"
#include "promo/LumoraAds.h"
#include "promo/MoreAppCell.h"
#include "promo/MoreAppContainer.h"

#include "mw/Director.h"
#include "mw/services/HttpClient.h"
#include "mw/Label.h"
#include "mw/Menu.h"
#include "mw/RefPtr.h"
#include "mw/Scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Behaviour = FaultServer::Behaviour;

constexpr float kFrame = 1.0f / 60;
constexpr std::size_t kBodyCap = 2 << 20;

std::string deeplyNested(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

// The start of a PNG declaring a picture of width x height: all a decoder reads
// before it allocates the pixels, and so all a picture bomb needs to be one.
std::string pngDeclaring(std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (const std::uint32_t word : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(word >> shift));
        }
    }
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0});
    const std::uint32_t crc = mw::testing::crc32Of(bytes.data() + 12, 17);
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
    }
    bytes.insert(bytes.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82});
    return std::string(bytes.begin(), bytes.end());
}

std::string galleryRow(const std::string& thumbnailUrl, const std::string& title = "App",
                       const std::string& description = "An app")
{
    return R"({"appUrl":"https://apps.example/a","thumbnailUrl":")" + thumbnailUrl + R"(","title":")" + title +
           R"(","description":")" + description + R"(","star":"4"})";
}

struct ServiceFault {
    const char* name;
    Behaviour behaviour;
    std::string adAnswer; // for Canned servers
    std::string galleryAnswer;
    bool galleryShowsFailureText;
};

void PrintTo(const ServiceFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class AdServiceFaultTest : public ::testing::TestWithParam<ServiceFault> {
protected:
    void SetUp() override
    {
        const char* assets = std::getenv("MW_ASSET_DIR");
        mw::HttpClientOptions limits;
        limits.connectTimeout = 1000ms;
        limits.totalTimeout = 1000ms;
        limits.maxBodyBytes = kBodyCap;
        GameSession::Setup setup;
        setup.assetSearchPaths = {assets != nullptr ? assets : ""};
        setup.writablePath = writable.pathWithSeparator();
        setup.http = std::make_unique<mw::HttpClient>(limits);
        session.emplace(std::move(setup));
    }

    void TearDown() override { session.reset(); }

    void useService(const FaultServer& server)
    {
        DesktopHost::Settings host;
        host.writablePath = writable.path() + "/";
        host.adServiceUrl = "http://127.0.0.1:" + std::to_string(server.port());
        host.headless = true;
        AdvertisementWrapper::setHost(std::make_unique<DesktopHost>(host));
    }

    static void frame() { mw::Director::getInstance()->mainLoop(kFrame); }

    // Runs frames, delivering completions, until no request nor picture decode
    // is pending (the client's time-outs end every stalled one; the guard only
    // stops a broken client from hanging the suite).
    static void waitHttp()
    {
        mw::HttpClient& http = Services::http();
        const mw::ImageDecoder& decoder = mw::Director::getInstance()->getImageDecoder();
        for (int i = 0; i < 2000 && (http.hasPending() || decoder.pendingCount() > 0); ++i) {
            http.waitForCompletions(10ms);
            http.dispatchCompletions();
            frame();
        }
        EXPECT_FALSE(http.hasPending());
        EXPECT_EQ(decoder.pendingCount(), 0u);
        frame();
    }

    static mw::RefPtr<LumoraAds> startTitleScene()
    {
        GlobalConfig::getInstance()->setSceneTag("HomeScene");
        mw::Scene* scene = mw::Scene::create();
        mw::RefPtr<LumoraAds> ads = LumoraAds::create();
        scene->addChild(ads, 10);
        ads->setShowLaunchAd(true);
        ads->startAdLoad();
        mw::Director::getInstance()->runWithScene(scene);
        frame();
        return ads;
    }

    static mw::RefPtr<MoreAppContainer> openGallery()
    {
        GlobalConfig::getInstance()->setSceneTag("HomeScene");
        mw::Director::getInstance()->runWithScene(mw::Scene::create());
        frame();
        mw::Scene* scene = MoreAppContainer::createScene();
        mw::Director::getInstance()->pushScene(scene);
        frame();
        return mw::RefPtr<MoreAppContainer>(dynamic_cast<MoreAppContainer*>(scene->getChildren().front().get()));
    }

    static void expectNoAd(const LumoraAds& ads)
    {
        EXPECT_FALSE(ads.isAdReady());
        EXPECT_FALSE(ads.isShowingLauchAd());
        EXPECT_EQ(ads.getChildrenCount(), 0u);
        EXPECT_FALSE(GlobalConfig::getInstance()->adCached);
    }

    static void expectNoRows(const MoreAppContainer& gallery)
    {
        EXPECT_TRUE(gallery.getCells().empty());
        EXPECT_FALSE(gallery.isListLoaded());
        EXPECT_FALSE(gallery.getLoadMoreMenu()->isVisible());
    }

    mw::testing::TemporaryFolder writable{"mw-ad-faults"};
    std::optional<GameSession> session;
};

TEST_P(AdServiceFaultTest, TheHouseAdStaysAway)
{
    const FaultServer server(GetParam().behaviour, GetParam().adAnswer);
    useService(server);
    mw::RefPtr<LumoraAds> ads = startTitleScene();
    waitHttp();
    expectNoAd(*ads);
}

TEST_P(AdServiceFaultTest, TheGalleryShowsItsFallback)
{
    const ServiceFault& fault = GetParam();
    const FaultServer server(fault.behaviour, fault.galleryAnswer);
    useService(server);
    mw::RefPtr<MoreAppContainer> gallery = openGallery();
    waitHttp();
    expectNoRows(*gallery);
    if (fault.galleryShowsFailureText) {
        ASSERT_NE(gallery->getFailureLabel(), nullptr);
        EXPECT_FALSE(gallery->isSpinnerShown());
    } else {
        EXPECT_EQ(gallery->getFailureLabel(), nullptr);
        EXPECT_FALSE(gallery->isSpinnerShown());
        EXPECT_TRUE(gallery->isOfflineNoticeShown()) << "a failed request shows the offline notice";
    }
    gallery->menuBackCallback(nullptr);
    frame();
}

const std::string kAd = R"({"thumbnailUrl":"http://127.0.0.1:1/a.png","appUrl":"https://apps.example/a"})";

INSTANTIATE_TEST_SUITE_P(
    Services, AdServiceFaultTest,
    ::testing::Values(ServiceFault{"RefusesTheConnection", Behaviour::Refuse, "", "", false},
                      ServiceFault{"AcceptsAndNeverAnswers", Behaviour::Silent, "", "", false},
                      ServiceFault{"AnswersOneByteASecond", Behaviour::Trickle, "", "", false},
                      ServiceFault{"ClosesMidBody", Behaviour::CutMidBody, "", "", false},
                      ServiceFault{"SendsAnEndlessBody", Behaviour::Endless, "", "", false},
                      ServiceFault{"RedirectsToFtp", Behaviour::Canned,
                                   "HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1/ad\r\nContent-Length: 0\r\n\r\n",
                                   "HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1/list\r\nContent-Length: 0\r\n\r\n",
                                   false},
                      ServiceFault{"AnswersJsonOfTheWrongShape", Behaviour::Canned,
                                   FaultServer::okAnswer("[" + kAd + "]"), FaultServer::okAnswer(kAd), true},
                      ServiceFault{"AnswersInvalidJson", Behaviour::Canned, FaultServer::okAnswer(kAd.substr(0, 30)),
                                   FaultServer::okAnswer("[" + kAd + ",{"), true},
                      ServiceFault{"AnswersNestingAMillionDeep", Behaviour::Canned,
                                   FaultServer::okAnswer(deeplyNested(1'000'000)),
                                   FaultServer::okAnswer(deeplyNested(1'000'000)), true}),
    [](const ::testing::TestParamInfo<ServiceFault>& info) { return std::string(info.param.name); });

// The title scene and the gallery are left while their requests stall; the
// answers' time-outs come later and touch nothing of the departed scenes.
TEST_F(AdServiceFaultTest, ScenesLeftWhileTheirRequestsStallGetNoLateCall)
{
    for (const Behaviour behaviour : {Behaviour::Silent, Behaviour::Trickle}) {
        const FaultServer server(behaviour);
        useService(server);
        mw::RefPtr<LumoraAds> ads = startTitleScene();
        mw::RefPtr<MoreAppContainer> gallery = openGallery();
        mw::Director::getInstance()->runWithScene(mw::Scene::create());
        GlobalConfig::getInstance()->setSceneTag("ClassicModeScene");
        ads = nullptr;
        frame();
        waitHttp();
        expectNoRows(*gallery);
        EXPECT_EQ(gallery->getFailureLabel(), nullptr);
    }
}

// Pictures from the ad service are shown at most as a poster: a header
// declaring more than 2048 pixels a side or more than a million pixels is
// refused before any pixel is decoded, in the gallery as in the house ad,
// which then stays away.
TEST_F(AdServiceFaultTest, PicturesDeclaringMoreThanAPosterAreRefusedFromTheirHeader)
{
    struct Picture {
        std::uint32_t width;
        std::uint32_t height;
        bool shown;
    };
    for (const Picture picture :
         {Picture{1024, 1024, true}, Picture{2048, 512, true}, Picture{2049, 16, false}, Picture{16, 2049, false},
          Picture{1025, 1024, false}, Picture{2048, 2048, false}, Picture{16384, 16384, false}}) {
        SCOPED_TRACE(std::to_string(picture.width) + " x " + std::to_string(picture.height));
        const FaultServer pictures(Behaviour::Canned,
                                   FaultServer::okAnswer(pngDeclaring(picture.width, picture.height)));
        const std::string url = pictures.url("/bomb.png");
        const FaultServer galleryService(Behaviour::Canned, FaultServer::okAnswer("[" + galleryRow(url) + "]"));
        useService(galleryService);
        mw::RefPtr<MoreAppContainer> gallery = openGallery();
        waitHttp();
        ASSERT_EQ(gallery->getCells().size(), 1u);
        EXPECT_EQ(gallery->getCells().front()->getThumbnail() != nullptr, picture.shown);
        EXPECT_EQ(gallery->getCells().front()->isLoadingIconShown(), !picture.shown);

        const FaultServer adService(
            Behaviour::Canned,
            FaultServer::okAnswer(R"({"thumbnailUrl":")" + url + R"(","appUrl":"https://apps.example/a"})"));
        useService(adService);
        GlobalConfig::getInstance()->adCached = false;
        mw::RefPtr<LumoraAds> ads = startTitleScene();
        waitHttp();
        EXPECT_EQ(ads->getLaunchPicture() != nullptr, picture.shown);
    }
}

// An app named with a megabyte gets a row like any other: its texts are cut
// to what the row shows before any label is made of them.
TEST_F(AdServiceFaultTest, TextsOfAMegabyteAreCutToWhatTheirRowShows)
{
    const std::string megabyte(1'000'000, 'W');
    const std::string row = galleryRow("http://127.0.0.1:1/a.png", megabyte, megabyte);
    const FaultServer service(Behaviour::Canned, FaultServer::okAnswer("[" + row + "]"));
    useService(service);
    mw::RefPtr<MoreAppContainer> gallery = openGallery();
    waitHttp();
    ASSERT_EQ(gallery->getCells().size(), 1u);
    std::vector<std::string> texts;
    for (const auto& child : gallery->getCells().front()->getChildren()) {
        if (const auto* label = dynamic_cast<const mw::Label*>(child.get())) {
            texts.push_back(label->getString());
        }
    }
    const std::string ellipsis = "\u2026";
    EXPECT_EQ(texts, (std::vector<std::string>{std::string(63, 'W') + ellipsis, std::string(199, 'W') + ellipsis}));
    gallery->menuBackCallback(nullptr);
    frame();
}

// The gallery's rows ask for their thumbnails from a picture server that
// never answers; the gallery is left before the time-outs, which then touch
// none of its departed rows.
TEST_F(AdServiceFaultTest, AGalleryLeftWhileItsThumbnailsStallGetsNoLateCall)
{
    const FaultServer pictures(Behaviour::Silent);
    std::string list = "[";
    for (int i = 0; i < 3; ++i) {
        list += std::string(i == 0 ? "" : ",") + R"({"appUrl":"https://apps.example/)" + std::to_string(i) +
                R"(","thumbnailUrl":")" + pictures.url("/thumb" + std::to_string(i) + ".png") +
                R"(","title":"App","description":"An app","star":"4"})";
    }
    const FaultServer service(Behaviour::Canned, FaultServer::okAnswer(list + "]"));
    useService(service);
    mw::RefPtr<MoreAppContainer> gallery = openGallery();
    for (int i = 0; i < 600 && gallery->getShownCount() < 3; ++i) {
        Services::http().waitForCompletions(10ms);
        Services::http().dispatchCompletions();
        frame();
    }
    ASSERT_EQ(gallery->getShownCount(), 3);
    gallery->menuBackCallback(nullptr);
    frame();
    waitHttp();
    for (const auto& cell : gallery->getCells()) {
        EXPECT_EQ(cell->getThumbnail(), nullptr);
        EXPECT_TRUE(cell->isLoadingIconShown());
    }
}

} // namespace
