#pragma once

#include "HttpRequest.h"

#include "mw/services/HttpClient.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct emscripten_fetch_t;

namespace mw {

// The HTTP client's worker in the page: every request is one browser fetch
// (emscripten_fetch, asynchronous, no thread), whose end the browser reports
// on the main thread between frames; what it ended with waits for dispatch.
// Only http and https addresses are sent. The browser follows redirects and
// applies the total time-out; a body over the size limit fails.
class HttpWorker {
public:
    explicit HttpWorker(const HttpClientOptions& options);
    // Transfers under way are abandoned.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void submit(HttpRequest request);
    std::vector<FinishedTransfer> takeFinished();
    // The page cannot block: true when a finished transfer waits already.
    bool waitForFinished(std::chrono::milliseconds limit);
    void abandonAll();

private:
    struct Running;

    static void succeeded(emscripten_fetch_t* fetch);
    static void failed(emscripten_fetch_t* fetch);
    void finish(emscripten_fetch_t* fetch);

    const HttpClientOptions _options;
    std::unordered_map<emscripten_fetch_t*, std::unique_ptr<Running>> _running;
    std::vector<FinishedTransfer> _finished;
};

} // namespace mw
