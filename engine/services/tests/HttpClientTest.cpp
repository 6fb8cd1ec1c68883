/*
 * Tests HttpClient against a real HTTP server on the loopback address. Most tests send a request,
 * then alternate waitForCompletions and dispatchCompletions until nothing is pending, and check
 * the response their completion stored. The fixture gives each test its own server and a client
 * with a short time-out, a small body cap and few redirects, so that each failure can be reached
 * quickly. The later tests cover the lifecycle: which thread completions run on, requests sent or
 * cancelled from a completion, and clients that are idle or destroyed early.
 */
#include "mw/services/HttpClient.h"
#include "mw/testing/LoopbackPort.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using mw::HttpClient;
using mw::HttpClientOptions;
using mw::HttpResponse;

// The client's limit and the page sizes both come from this, but the expected texts in the failure
// table spell out 1000 and must change with it.
constexpr std::size_t bodyCap = 1000;

// A server on 127.0.0.1 with one page per behaviour a transfer can meet.
// "/slow" answers only once the server is released (or after a long while).
class TestServer {
public:
    TestServer()
    {
        _server.set_tcp_nodelay(true);
        addPages();
        // The port is bound before the thread starts, so url() has its number as soon as the
        // constructor returns. The loop then holds the test back until the server is accepting
        // requests.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~TestServer()
    {
        {
            // A handler may still be waiting in "/slow". Releasing it before the stop keeps the
            // join from lasting as long as that handler's own limit of 20 seconds.
            const std::lock_guard lock(_mutex);
            _released = true;
        }
        _releaseSignal.notify_all();
        _server.stop();
        _thread.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    void addPages()
    {
        _server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello, marble", "text/plain");
        });
        _server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.status = 201;
            response.set_content(request.body, "application/octet-stream");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(_mutex);
            // The predicate lets a request that arrives after the release answer at once.
            _releaseSignal.wait_for(lock, 20s, [this] { return _released; });
            response.set_content("late", "text/plain");
        });
        _server.Get("/exact-cap", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(bodyCap, 'x'), "text/plain");
        });
        _server.Get("/too-large", [](const httplib::Request&, httplib::Response& response) {
            // One byte over the cap, the smallest body that must fail; "/exact-cap" is its
            // counterpart on the accepted side.
            response.set_content(std::string(bodyCap + 1, 'x'), "text/plain");
        });
        _server.Get("/too-large-chunked", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                // Sends 100 bytes a call up to 100000 bytes, a hundred times the cap. A chunked
                // response states no length in advance, so the client can find the excess only by
                // counting what arrives.
                if (offset >= 100 * bodyCap) {
                    sink.done();
                    return true;
                }
                const std::string chunk(100, 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        _server.Get("/to-hello", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(url("/hello"));
        });
        _server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            // A redirect that leaves HTTP, which the client must refuse to follow.
            response.set_redirect("file:///etc/passwd");
        });
        _server.Get("/loop", [this](const httplib::Request&, httplib::Response& response) {
            // Redirects to itself without end, so only the client's limit of 3 redirects stops it.
            response.set_redirect(url("/loop"));
        });
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _releaseSignal;
    bool _released = false;
};

HttpClientOptions testOptions()
{
    HttpClientOptions options;
    options.connectTimeout = 5000ms;
    // Far below the 20 seconds "/slow" may hold its answer, so that page ends in a time-out and
    // not in a late success.
    options.totalTimeout = 300ms;
    options.maxBodyBytes = bodyCap;
    options.maxRedirects = 3;
    return options;
}

// Dispatches until every pending completion has run; a guard of a minute
// keeps a broken client from hanging the suite.
void dispatchUntilIdle(HttpClient& client)
{
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    // A wait that runs out is no error here: the loop goes on as long as a request is pending,
    // including one sent by a completion.
    while (client.hasPending() && std::chrono::steady_clock::now() < giveUp) {
        client.waitForCompletions(100ms);
        client.dispatchCompletions();
    }
}

class HttpClientTest : public ::testing::Test {
protected:
    // Makes the asynchronous get look synchronous. The completion writes to a local by reference,
    // so it has to run before this returns; if none came within the guard, the test is marked
    // failed and an empty response is returned.
    HttpResponse fetch(const std::string& path)
    {
        std::optional<HttpResponse> received;
        client.get("fetch-tag", server.url(path), [&](const HttpResponse& response) { received = response; });
        dispatchUntilIdle(client);
        EXPECT_TRUE(received.has_value()) << path;
        return received.value_or(HttpResponse{});
    }

    // Declared before the client, so it is destroyed after it and is still there while the client
    // abandons its transfers.
    TestServer server;
    HttpClient client{testOptions()};
};

TEST_F(HttpClientTest, ASuccessfulGetCarriesItsTagUrlStatusAndBody)
{
    const HttpResponse response = fetch("/hello");
    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.bodyText(), "hello, marble");
    EXPECT_EQ(response.tag, "fetch-tag");
    EXPECT_EQ(response.url, server.url("/hello"));
    EXPECT_EQ(response.errorText, "");
}

TEST_F(HttpClientTest, APostSendsItsBodyUnchanged)
{
    // The explicit length carries the body past its embedded null, where a plain conversion would
    // stop after "uid=12&name=a b", 15 characters. The 24 bytes are the 23 written ones and the
    // literal's closing null. The space, "&" and "%20" show that nothing gets encoded or decoded
    // on the way.
    const std::string body("uid=12&name=a b\0c&x=%20", 24);
    std::optional<HttpResponse> received;
    client.post("post-tag", server.url("/echo"), body, [&](const HttpResponse& response) { received = response; });
    dispatchUntilIdle(client);
    ASSERT_TRUE(received.has_value());
    EXPECT_TRUE(received->succeeded);
    // The page answers 201, so success is shown not to be tied to status 200.
    EXPECT_EQ(received->statusCode, 201);
    EXPECT_EQ(received->bodyText(), body);
    EXPECT_EQ(received->tag, "post-tag");
}

TEST_F(HttpClientTest, ARedirectWithinHttpIsFollowed)
{
    const HttpResponse response = fetch("/to-hello");
    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(response.bodyText(), "hello, marble");
    // The response names the address that was asked for, not the one the redirect led to.
    EXPECT_EQ(response.url, server.url("/to-hello"));
}

TEST_F(HttpClientTest, ABodyOfExactlyTheCapIsAccepted)
{
    const HttpResponse response = fetch("/exact-cap");
    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(response.body.size(), bodyCap);
}

// One failing page and what the client must report for it. errorFragment is searched for within
// the error text, while the status and body must match exactly.
struct FailureCase {
    const char* path;
    long statusCode;
    const char* errorFragment;
    const char* body;
};

// GoogleTest finds this by argument type and shows the path as the parameter's value instead of
// the struct's raw bytes.
void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.path;
}

class HttpClientFailureTest : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpClientFailureTest, EndsAsAFailureThatSaysWhy)
{
    const FailureCase& failure = GetParam();
    const HttpResponse response = fetch(failure.path);
    EXPECT_FALSE(response.succeeded);
    EXPECT_EQ(response.statusCode, failure.statusCode);
    EXPECT_NE(response.errorText.find(failure.errorFragment), std::string::npos) << response.errorText;
    EXPECT_EQ(response.bodyText(), failure.body);
    EXPECT_EQ(response.url, server.url(failure.path));
}

// The expected status is the last one received: 0 for "/slow", which never answered in time, and
// 302 where a redirect was not followed. An error page such as "/missing" keeps its body, while a
// body over the cap is dropped although its status was 200.
INSTANTIATE_TEST_SUITE_P(Pages, HttpClientFailureTest,
                         ::testing::Values(FailureCase{"/missing", 404, "HTTP status 404", "no such page"},
                                           FailureCase{"/slow", 0, "timed out", ""},
                                           FailureCase{"/too-large", 200, "larger than 1000 bytes", ""},
                                           FailureCase{"/too-large-chunked", 200, "larger than 1000 bytes", ""},
                                           FailureCase{"/to-file", 302, "Protocol", ""},
                                           FailureCase{"/loop", 302, "redirects", ""}));

TEST_F(HttpClientTest, ARefusedConnectionIsAFailure)
{
    const mw::testing::LoopbackPort port;
    std::optional<HttpResponse> received;
    client.get("refused", port.url(), [&](const HttpResponse& response) { received = response; });
    dispatchUntilIdle(client);
    ASSERT_TRUE(received.has_value());
    EXPECT_FALSE(received->succeeded);
    EXPECT_EQ(received->statusCode, 0);
    // Only some text is required, since the wording of a refused connection is not part of the
    // test.
    EXPECT_NE(received->errorText, "");
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSpoken)
{
    std::optional<HttpResponse> received;
    client.get("file", "file:///etc/passwd", [&](const HttpResponse& response) { received = response; });
    dispatchUntilIdle(client);
    // Even a refused scheme is reported through the completion, so callers have one path for every
    // outcome.
    ASSERT_TRUE(received.has_value());
    EXPECT_FALSE(received->succeeded);
    EXPECT_TRUE(received->body.empty());
}

TEST_F(HttpClientTest, CompletionsRunOnTheDispatchingThreadOnlyWhenDispatched)
{
    int calls = 0;
    std::thread::id completionThread;
    client.get("main", server.url("/hello"), [&](const HttpResponse&) {
        ++calls;
        completionThread = std::this_thread::get_id();
    });
    EXPECT_EQ(client.pendingCount(), 1u);
    // A true result means the transfer has ended, yet the counter checked next is still 0: waiting
    // alone must not run the completion, and the request stays pending until it is dispatched.
    ASSERT_TRUE(client.waitForCompletions(30s));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(client.hasPending());

    client.dispatchCompletions();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completionThread, std::this_thread::get_id());
    EXPECT_FALSE(client.hasPending());
    // A second dispatch must not run the same completion again.
    client.dispatchCompletions();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, ACompletionMaySendTheNextRequest)
{
    std::vector<std::string> bodies;
    client.get("first", server.url("/hello"), [&](const HttpResponse& first) {
        bodies.push_back(first.bodyText());
        // Sent while dispatchCompletions is still running the first completion. The new request
        // counts as pending, which keeps the dispatch loop going until its answer has arrived too.
        client.post("second", server.url("/echo"), "again",
                    [&](const HttpResponse& second) { bodies.push_back(second.bodyText()); });
    });
    dispatchUntilIdle(client);
    EXPECT_EQ(bodies, (std::vector<std::string>{"hello, marble", "again"}));
}

TEST_F(HttpClientTest, CancelledRequestsNeverComplete)
{
    int calls = 0;
    const auto count = [&](const HttpResponse&) { ++calls; };
    client.get("done", server.url("/hello"), count);
    // Makes sure the first request has ended but is not dispatched, so cancelAll meets both a
    // finished result and a transfer sent to the page that does not answer.
    ASSERT_TRUE(client.waitForCompletions(30s));
    client.get("running", server.url("/slow"), count);
    client.cancelAll();
    EXPECT_EQ(client.pendingCount(), 0u);
    client.dispatchCompletions();
    EXPECT_EQ(calls, 0);

    // The client must stay usable after a cancel, and dispatching this new request must not bring
    // back the cancelled completions.
    const HttpResponse afterwards = fetch("/hello");
    EXPECT_TRUE(afterwards.succeeded);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ACompletionThatCancelsStopsTheOthersOfItsBatch)
{
    int calls = 0;
    for (int index = 0; index < 3; ++index) {
        // Whichever completion runs first cancels the other two, whether they are already finished
        // or still under way, so the count must stop at 1.
        client.get("batch", server.url("/hello"), [&](const HttpResponse&) {
            ++calls;
            client.cancelAll();
        });
    }
    dispatchUntilIdle(client);
    EXPECT_EQ(calls, 1);
}

// The worker and curl start with the first request; a client used only to
// dispatch, wait and cancel before that works as an idle one, and its first
// request after them still completes.
TEST(HttpClientLifetimeTest, AClientThatHasSentNothingIsIdleUntilItsFirstRequest)
{
    TestServer server;
    HttpClient client(testOptions());
    client.dispatchCompletions();
    client.cancelAll();
    // With nothing sent there is nothing to wait for, so the result is false.
    EXPECT_FALSE(client.waitForCompletions(10ms));
    EXPECT_FALSE(client.hasPending());

    int status = 0;
    client.get("first", server.url("/hello"), [&](const HttpResponse& response) { status = response.statusCode; });
    ASSERT_TRUE(client.waitForCompletions(30s));
    client.dispatchCompletions();
    EXPECT_EQ(status, 200);
}

TEST(HttpClientLifetimeTest, DestroyingTheClientWithTransfersPendingCallsNoCompletion)
{
    TestServer server;
    // Declared outside the inner scope, so the flag outlives the client and can be checked after
    // its destruction.
    bool called = false;
    {
        HttpClient client(testOptions());
        client.get("done", server.url("/hello"), [&](const HttpResponse&) { called = true; });
        ASSERT_TRUE(client.waitForCompletions(30s));
        // Follows a finished but undispatched request, so the destructor meets a waiting result, a
        // transfer held by the server and a request sent just before the end. None of the three
        // may set the flag.
        client.get("running", server.url("/slow"), [&](const HttpResponse&) { called = true; });
        client.post("queued", server.url("/echo"), "body", [&](const HttpResponse&) { called = true; });
    }
    EXPECT_FALSE(called);
}

} // namespace
