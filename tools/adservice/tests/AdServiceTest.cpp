// The local ad service as a page served from elsewhere reaches it: every
// answer carries the cross-origin headers, a preflight is answered, and the
// picture addresses name the host the request was sent to.

#include "tools/adservice/AdService.h"
#include "mw/testing/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Gives each test a service of its own on a free port, with a picture file for every catalogue
// entry. Members are destroyed in reverse order, so the client and the service are gone before the
// folder object they depend on.
class AdServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        adservice::AdServiceOptions options;
        options.catalog = adservice::SampleCatalog::builtIn();
        options.pictureDir = folder.path();
        // Read now because the options are moved into the service below.
        picture = options.catalog.apps.front().picture;
        writePicture(options.catalog.launchPicture);
        for (const adservice::SampleApp& app : options.catalog.apps) {
            writePicture(app.picture);
        }
        service = std::make_unique<adservice::AdService>(std::move(options));
        port = service->start("127.0.0.1", 0);
        // A fatal failure in SetUp keeps the test body from running, so no test uses the client
        // while it is still null.
        ASSERT_NE(port, 0);
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
    }

    void writePicture(const std::string& name)
    {
        const std::filesystem::path path = folder.path() + "/" + name;
        // Each picture sits in a folder of its own, and opening an ofstream does not create
        // folders.
        std::filesystem::create_directories(path.parent_path());
        // The content need not be a real PNG, as the tests look at statuses, headers and
        // addresses. The temporary stream closes the file at the end of the statement.
        std::ofstream(path, std::ios::binary) << "png bytes";
    }

    // Only sent as a header value; nothing connects to it.
    static constexpr const char* kPageOrigin = "http://page.example:8000";
    mw::testing::TemporaryFolder folder{"mw-adservice"};
    std::string picture;
    std::unique_ptr<adservice::AdService> service;
    int port = 0;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(AdServiceTest, EveryAnswerAllowsAPageFromAnyOrigin)
{
    const httplib::Headers fromPage{{"Origin", kPageOrigin}};
    const httplib::Result answers[] = {
        client->Post(adservice::AdService::kAdPath, fromPage, "{}", "text/plain"),
        client->Post(adservice::AdService::kMoreAppPath, fromPage, "{}", "text/plain"),
        client->Get(("/pictures/" + picture).c_str(), fromPage),
        client->Get("/pictures/none.png", fromPage),
    };
    // Matched to the requests by position. The last picture was not written, which shows that a
    // 404 carries the cross-origin header too.
    const int statuses[] = {200, 200, 200, 404};
    for (std::size_t i = 0; i < std::size(answers); ++i) {
        SCOPED_TRACE(i);
        // A Result is false when no response came, and reading through it would then be invalid,
        // hence the assertion before the expectations.
        ASSERT_TRUE(answers[i]);
        EXPECT_EQ(answers[i]->status, statuses[i]);
        EXPECT_EQ(answers[i]->get_header_value("Access-Control-Allow-Origin"), "*");
    }
}

TEST_F(AdServiceTest, APreflightIsAnsweredWithTheMethodsAndHeadersAllowed)
{
    const httplib::Headers preflight{{"Origin", kPageOrigin},
                                     {"Access-Control-Request-Method", "POST"},
                                     {"Access-Control-Request-Headers", "content-type"}};
    const httplib::Result answer = client->Options(adservice::AdService::kAdPath, preflight);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 204);
    EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_NE(answer->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
    EXPECT_NE(answer->get_header_value("Access-Control-Allow-Headers").find("Content-Type"), std::string::npos);
    // The preflight is sent to the ad path but must not count as an ad request.
    EXPECT_EQ(service->requestCount(adservice::AdService::kAdPath), 0);
}

TEST_F(AdServiceTest, PicturesAreNamedByTheAddressTheServiceWasReachedAt)
{
    const httplib::Headers viaName{{"Host", "games.lan:" + std::to_string(port)}};
    const httplib::Result answer = client->Post(adservice::AdService::kMoreAppPath, viaName, "{}", "text/plain");
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->body.find("http://games.lan:" + std::to_string(port) + "/pictures/"), std::string::npos)
        << answer->body;
    // Rules out a body that mixes in the listening address beside the requested one.
    EXPECT_EQ(answer->body.find("127.0.0.1"), std::string::npos) << answer->body;
}

} // namespace
