#pragma once

#include "mw/services/HttpResponse.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace mw {

class HttpWorker;

// Limits every transfer of a client obeys; exceeding one ends the transfer
// as a failure. Only http and https are spoken, redirects included.
struct HttpClientOptions {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    std::size_t maxBodyBytes = std::size_t{8} << 20;
    long maxRedirects = 5;
};

// Sends GET and POST requests, each with a tag and a completion. Transfers
// run on one worker thread, several at once, which starts (with curl) when
// the first request is sent; completions wait in a queue and
// run on the caller's thread inside dispatchCompletions(), which the frame
// loop calls between frames. Every public method is called from that one
// (main) thread. Cancelled requests, and those still pending when the client
// is destroyed, never see their completion called.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    HttpClient();
    explicit HttpClient(const HttpClientOptions& options);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void get(std::string tag, std::string url, Completion completion);
    // The body is sent unchanged, with its byte length.
    void post(std::string tag, std::string url, std::string body, Completion completion);

    // Runs the completions of every transfer finished so far, in the order
    // they finished. A completion may send new requests or cancel.
    void dispatchCompletions();

    // Requests sent whose completion has not run yet.
    std::size_t pendingCount() const { return _completions.size(); }
    bool hasPending() const { return !_completions.empty(); }

    // Blocks until a finished transfer waits for dispatch or the limit passes;
    // true when one waits.
    bool waitForCompletions(std::chrono::milliseconds limit) const;

    // Drops every pending request: transfers under way are abandoned and no
    // completion of them runs.
    void cancelAll();

private:
    void send(bool isPost, std::string tag, std::string url, std::string body, Completion completion);

    const HttpClientOptions _options;
    std::unique_ptr<HttpWorker> _worker;
    std::unordered_map<std::uint64_t, Completion> _completions;
    std::uint64_t _nextRequestId = 1;
};

} // namespace mw
