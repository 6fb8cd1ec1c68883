/*
 * Checks that AdvertisementWrapper passes each operation to the installed host, and what it
 * answers when the host can't. Two records are compared: the calls that FakeHost receives, and the
 * wrapper's own log, which takeHostCalls returns and empties. The wrapper is used through static
 * functions, so its host and log outlive a single test. The fixture therefore installs a new host
 * and clears the log before each test, and removes the host afterwards.
 */
#include "shell/AdvertisementWrapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A host that records each call with its argument and answers as told.
class FakeHost : public HostBridge {
public:
    struct Call {
        HostCall call;
        std::string argument;
        // Lets whole vectors of calls be compared with EXPECT_EQ.
        bool operator==(const Call&) const = default;
    };

    // When false, every call reports that the host lacks the method, though the call is still
    // recorded.
    bool hasMethods = true;
    bool online = false;
    std::string params;
    std::vector<Call> calls;

    bool setBannerVisible(bool visible) override { return record(HostCall::SetBannerVisible, visible ? "on" : "off"); }
    bool showFullScreenAd() override { return record(HostCall::ShowFullScreenAd); }
    std::optional<bool> isNetworkOnline() override
    {
        // An empty optional means the host could not answer, which is different from an answer of
        // "offline".
        return record(HostCall::IsNetworkOnline) ? std::optional<bool>(online) : std::nullopt;
    }
    bool sendTracker(const std::string& screenName) override { return record(HostCall::SendTracker, screenName); }
    bool openRatingPage() override { return record(HostCall::OpenRatingPage); }
    bool showWebPage(const std::string& url) override { return record(HostCall::ShowWebPage, url); }
    std::optional<std::string> requestParams() override
    {
        return record(HostCall::GetRequestParams) ? std::optional<std::string>(params) : std::nullopt;
    }

private:
    bool record(HostCall call, std::string argument = "")
    {
        // Recorded before the answer is given, so calls that fail show up in the list too.
        calls.push_back({call, std::move(argument)});
        return hasMethods;
    }
};

class AdvertisementWrapperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto fake = std::make_unique<FakeHost>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
        // wrapper then owns the host, so this pointer must not be used once another host, or none,
        // has been set.
        host = fake.get();
        AdvertisementWrapper::setHost(std::move(fake));
        // Drops what earlier use left in the shared log, so each test sees only its own calls.
        AdvertisementWrapper::takeHostCalls();
    }
    void TearDown() override { AdvertisementWrapper::setHost(nullptr); }

    FakeHost* host = nullptr;
};

struct OperationCase {
    const char* what;
    std::function<void()> operation;
    FakeHost::Call expected;
    std::string logged;
};

TEST_F(AdvertisementWrapperTest, EachOperationMakesItsHostCallWithItsArgumentAndLogsItsMethodName)
{
    using W = AdvertisementWrapper;
    // A null tracker name must reach both the host and the log as an empty string. The logged
    // names are not the wrapper's own: showRateScreen, for example, is logged as "voteApp()".
    const std::vector<OperationCase> cases = {
        {"banner on",
         [] { W::setAdmobBannerVisible(true); },
         {HostCall::SetBannerVisible, "on"},
         "setVisibleAdmobBannerJNI(true)"},
        {"banner off",
         [] { W::setAdmobBannerVisible(false); },
         {HostCall::SetBannerVisible, "off"},
         "setVisibleAdmobBannerJNI(false)"},
        {"full screen", [] { W::showAdmobFullScreen(); }, {HostCall::ShowFullScreenAd, ""}, "showAdmobFullScreen()"},
        {"network", [] { W::checkNetworkStatus(); }, {HostCall::IsNetworkOnline, ""}, "isNetworkOnline()"},
        {"tracker",
         [] { W::sendTrack("ClassicModeScene-2-7"); },
         {HostCall::SendTracker, "ClassicModeScene-2-7"},
         "sendTracker(ClassicModeScene-2-7)"},
        {"null tracker name", [] { W::sendTrack(nullptr); }, {HostCall::SendTracker, ""}, "sendTracker()"},
        {"rate", [] { W::showRateScreen(); }, {HostCall::OpenRatingPage, ""}, "voteApp()"},
        {"web page",
         [] { W::showWebScreen("https://example.com/app?id=1"); },
         {HostCall::ShowWebPage, "https://example.com/app?id=1"},
         "showWebview(https://example.com/app?id=1)"},
        {"params", [] { W::getRequestParams(); }, {HostCall::GetRequestParams, ""}, "getParams()"},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The host's list is emptied here and the log by takeHostCalls below, so each case is
        // compared with exactly one call in each.
        host->calls.clear();
        c.operation();
        EXPECT_EQ(host->calls, std::vector<FakeHost::Call>{c.expected});
        EXPECT_EQ(AdvertisementWrapper::takeHostCalls(), std::vector<std::string>{c.logged});
    }
}

TEST_F(AdvertisementWrapperTest, AnswersComeFromTheHost)
{
    host->online = true;
    host->params = "app=Marblewick&locale=vi";
    EXPECT_TRUE(AdvertisementWrapper::checkNetworkStatus());
    EXPECT_EQ(AdvertisementWrapper::getRequestParams(), "app=Marblewick&locale=vi");
    // Both answers are changed and asked for again, which rules out a wrapper that keeps its first
    // answer. Empty parameters from a host stay "", unlike the single space that stands for no
    // answer.
    host->online = false;
    host->params = "";
    EXPECT_FALSE(AdvertisementWrapper::checkNetworkStatus());
    EXPECT_EQ(AdvertisementWrapper::getRequestParams(), "");
}

TEST_F(AdvertisementWrapperTest, MissingMethodsFallBack)
{
    host->hasMethods = false;
    // Values that differ from the fallbacks, so the checks below fail if the wrapper reads them in
    // spite of the missing methods.
    host->online = true;
    host->params = "ignored";
    EXPECT_FALSE(AdvertisementWrapper::checkNetworkStatus());
    EXPECT_EQ(AdvertisementWrapper::getRequestParams(), " ");
    AdvertisementWrapper::setAdmobBannerVisible(true);
    EXPECT_FLOAT_EQ(AdvertisementWrapper::getAdmobFullDelayTime(), 2.0f);
}

TEST_F(AdvertisementWrapperTest, WithoutAHostEverythingFallsBackButIsStillLogged)
{
    // This gives up the fixture's host, so the host member must not be used from here on.
    AdvertisementWrapper::setHost(nullptr);
    EXPECT_EQ(AdvertisementWrapper::getHost(), nullptr);
    AdvertisementWrapper::setAdmobBannerVisible(false);
    AdvertisementWrapper::showWebScreen("https://example.com");
    EXPECT_FALSE(AdvertisementWrapper::checkNetworkStatus());
    EXPECT_EQ(AdvertisementWrapper::getRequestParams(), " ");
    // The log lists the oldest call first and is written even though no host received anything.
    const std::vector<std::string> expected = {"setVisibleAdmobBannerJNI(false)", "showWebview(https://example.com)",
                                               "isNetworkOnline()", "getParams()"};
    EXPECT_EQ(AdvertisementWrapper::takeHostCalls(), expected);
    EXPECT_TRUE(AdvertisementWrapper::takeHostCalls().empty());
}

TEST_F(AdvertisementWrapperTest, CallLogKeepsOnlyTheLatestCalls)
{
    // Five calls more than the log holds, numbered from 0. Calls 0 to 4 are pushed out, so the
    // oldest left is 5 and the newest is the limit plus 4.
    for (std::size_t i = 0; i < AdvertisementWrapper::kCallLogLimit + 5; ++i) {
        AdvertisementWrapper::sendTrack(std::to_string(i).c_str());
    }
    const std::vector<std::string> calls = AdvertisementWrapper::takeHostCalls();
    ASSERT_EQ(calls.size(), AdvertisementWrapper::kCallLogLimit);
    EXPECT_EQ(calls.front(), "sendTracker(5)");
    EXPECT_EQ(calls.back(), "sendTracker(" + std::to_string(AdvertisementWrapper::kCallLogLimit + 4) + ")");
}

} // namespace
