// The HTTP client against servers that misbehave on 127.0.0.1: each transfer
// ends as a failure with an empty body, through its time-out or its body cap,
// and a transfer given up (the scene left) never calls back.
#include "FaultServer.h"

#include "mw/services/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;
using Behaviour = FaultServer::Behaviour;

constexpr std::size_t kBodyCap = 64 * 1024;

mw::HttpClientOptions faultOptions()
{
    mw::HttpClientOptions options;
    options.connectTimeout = 1000ms;
    options.totalTimeout = 1000ms;
    options.maxBodyBytes = kBodyCap;
    options.maxRedirects = 3;
    return options;
}

// Dispatches until nothing is pending; the guard of a minute keeps a client
// that never ends a transfer from hanging the suite (and fails the test).
void dispatchUntilIdle(mw::HttpClient& client)
{
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    while (client.hasPending() && std::chrono::steady_clock::now() < giveUp) {
        client.waitForCompletions(100ms);
        client.dispatchCompletions();
    }
}

struct FaultCase {
    const char* name;
    Behaviour behaviour;
    const char* answer;
};

void PrintTo(const FaultCase& fault, std::ostream* out)
{
    *out << fault.name;
}

class NetworkFaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    mw::HttpClient client{faultOptions()};
};

TEST_P(NetworkFaultTest, EndsAsAFailureWithAnEmptyBody)
{
    const FaultServer server(GetParam().behaviour, GetParam().answer);
    for (const bool post : {false, true}) {
        std::optional<mw::HttpResponse> received;
        int calls = 0;
        const auto completion = [&](const mw::HttpResponse& response) {
            received = response;
            ++calls;
        };
        if (post) {
            client.post("fault", server.url("/ad"), "device=desktop", completion);
        } else {
            client.get("fault", server.url("/picture.png"), completion);
        }
        dispatchUntilIdle(client);
        ASSERT_TRUE(received.has_value()) << (post ? "POST" : "GET") << " never ended";
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(received->succeeded);
        EXPECT_TRUE(received->body.empty()) << received->bodyText().substr(0, 40);
        EXPECT_NE(received->errorText, "");
        EXPECT_EQ(received->tag, "fault");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Servers, NetworkFaultTest,
    ::testing::Values(FaultCase{"AcceptsAndNeverAnswers", Behaviour::Silent, ""},
                      FaultCase{"AnswersOneByteASecond", Behaviour::Trickle, ""},
                      FaultCase{"ClosesMidBody", Behaviour::CutMidBody, ""},
                      FaultCase{"SendsAnEndlessBody", Behaviour::Endless, ""},
                      FaultCase{"RedirectsToFtp", Behaviour::Canned,
                                "HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1/x.png\r\n"
                                "Content-Length: 0\r\nConnection: close\r\n\r\n"},
                      FaultCase{"RedirectsToAFile", Behaviour::Canned,
                                "HTTP/1.1 301 Moved\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n"},
                      FaultCase{"AnswersWithoutHttp", Behaviour::Canned, "SSH-2.0-OpenSSH_9.2\r\n"},
                      FaultCase{"ClosesWithoutAnswer", Behaviour::Canned, ""},
                      FaultCase{"PromisesAHugeBody", Behaviour::Canned,
                                "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999\r\n\r\n{}"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Leaving a scene gives its transfers up: nothing calls back, not even once
// their time-out has passed, and the client goes on serving new requests.
TEST(NetworkFaultLeaveTest, TransfersGivenUpWhileStalledNeverCallBack)
{
    const FaultServer silent(Behaviour::Silent);
    const FaultServer trickle(Behaviour::Trickle);
    const FaultServer good(Behaviour::Canned, FaultServer::okAnswer("[]"));
    mw::HttpClient client(faultOptions());
    int lateCalls = 0;
    client.post("left-scene", silent.url("/ad"), "x", [&](const mw::HttpResponse&) { ++lateCalls; });
    client.get("left-scene", trickle.url("/thumb.png"), [&](const mw::HttpResponse&) { ++lateCalls; });
    client.cancelAll();
    EXPECT_FALSE(client.waitForCompletions(faultOptions().totalTimeout * 2));
    client.dispatchCompletions();
    EXPECT_EQ(lateCalls, 0);

    std::optional<mw::HttpResponse> next;
    client.post("next-scene", good.url("/more"), "x", [&](const mw::HttpResponse& response) { next = response; });
    dispatchUntilIdle(client);
    ASSERT_TRUE(next.has_value());
    EXPECT_TRUE(next->succeeded);
    EXPECT_EQ(next->bodyText(), "[]");
    EXPECT_EQ(lateCalls, 0);
}

// A client destroyed in the middle of stalled and endless transfers (the
// process leaving) returns without calling back.
TEST(NetworkFaultLeaveTest, DestroyingTheClientMidTransferCallsNothing)
{
    const FaultServer silent(Behaviour::Silent);
    const FaultServer endless(Behaviour::Endless);
    int calls = 0;
    {
        mw::HttpClientOptions options = faultOptions();
        options.totalTimeout = 30s;
        options.maxBodyBytes = std::size_t{1} << 30;
        mw::HttpClient client(options);
        client.get("quit", silent.url(), [&](const mw::HttpResponse&) { ++calls; });
        client.get("quit", endless.url(), [&](const mw::HttpResponse&) { ++calls; });
        while (endless.connections() == 0 || silent.connections() == 0) {
            client.waitForCompletions(10ms);
        }
    }
    EXPECT_EQ(calls, 0);
}

} // namespace
