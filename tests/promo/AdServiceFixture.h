#pragma once

#include "app/SceneNavigation.h"
#include "promo/AdPolicy.h"
#include "shell/GameSession.h"
#include "mw/testing/TemporaryFolder.h"

#include "shell/GlobalConfig.h"
#include "shell/Services.h"
#include "shell/AdvertisementWrapper.h"
#include "host/DesktopHost.h"
#include "tools/adservice/AdService.h"

#include "mw/Director.h"
#include "mw/FileUtils.h"
#include "mw/services/HttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A test world for the house ads, the gallery and the image loader: the local
// ad service on 127.0.0.1 serving the build's sample apps, a headless desktop
// host pointing at it, a fresh HTTP client with a small body cap, a fresh
// GlobalConfig whose writable directory is a temporary folder, and the
// Director reset with the build's assets on its search path.
class AdServiceFixture : public ::testing::Test {
protected:
    static constexpr std::size_t kBodyCap = 256 * 1024;
    static constexpr std::size_t kHugeBytes = 2 * kBodyCap;
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        writableDir = folder.path() + "/";

        std::optional<adservice::SampleCatalog> catalog = adservice::SampleCatalog::load(samplesDir());
        ASSERT_TRUE(catalog.has_value()) << "sample apps missing under " << samplesDir();
        adservice::AdServiceOptions options;
        options.catalog = std::move(*catalog);
        options.pictureDir = samplesDir() + "/" + adservice::SampleCatalog::kPictureFolder;
        options.hugeBytes = kHugeBytes;
        options.slowDelay = std::chrono::milliseconds(200);
        service = std::make_unique<adservice::AdService>(std::move(options));
        ASSERT_NE(service->start("127.0.0.1", 0), 0);

        mw::HttpClientOptions limits;
        limits.maxBodyBytes = kBodyCap;
        DesktopHost::Settings host;
        host.writablePath = writableDir;
        host.adServiceUrl = service->baseUrl();
        host.headless = true;
        GameSession::Setup setup;
        setup.assetSearchPaths = {envPath("MW_ASSET_DIR")};
        setup.writablePath = writableDir;
        setup.http = std::make_unique<mw::HttpClient>(limits);
        setup.host = std::make_unique<DesktopHost>(host);
        setup.events = std::make_unique<AdPolicy>();
        setup.navigation = std::make_unique<SceneNavigation>();
        session.emplace(std::move(setup));
    }

    void TearDown() override
    {
        session.reset();
        service->stop();
    }

    // Runs frames, delivering HTTP completions between them, until no transfer
    // nor picture decode is pending (or about ten seconds have passed).
    void waitHttp()
    {
        mw::HttpClient& http = Services::http();
        const mw::ImageDecoder& decoder = mw::Director::getInstance()->getImageDecoder();
        for (int i = 0; i < 200 && (http.hasPending() || decoder.pendingCount() > 0); ++i) {
            http.waitForCompletions(std::chrono::milliseconds(50));
            http.dispatchCompletions();
            frame();
        }
        frame();
    }

    static void frame(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            mw::Director::getInstance()->mainLoop(kFrame);
        }
    }

    static void tap(float x, float y)
    {
        mw::Director::getInstance()->dispatchTouchBegan(x, y);
        frame();
        mw::Director::getInstance()->dispatchTouchEnded(x, y);
        frame();
    }

    // The pages opened through the host since the previous call.
    static std::vector<std::string> openedPages()
    {
        std::vector<std::string> pages;
        const std::string prefix = "showWebview(";
        for (const std::string& call : AdvertisementWrapper::takeHostCalls()) {
            if (call.rfind(prefix, 0) == 0) {
                pages.push_back(call.substr(prefix.size(), call.size() - prefix.size() - 1));
            }
        }
        return pages;
    }

    std::string pictureUrl(const std::string& picture) const { return service->baseUrl() + "/pictures/" + picture; }

    static std::string envPath(const char* name)
    {
        const char* value = std::getenv(name);
        return value ? value : "";
    }

    static std::string samplesDir() { return envPath("MW_BINARY_DIR") + "/adservice-samples"; }

    mw::testing::TemporaryFolder folder{"mw-ads"};
    std::optional<GameSession> session;
    std::unique_ptr<adservice::AdService> service;
    std::string writableDir;
};
