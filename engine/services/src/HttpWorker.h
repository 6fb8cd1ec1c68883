#pragma once

#include "CurlLibrary.h"
#include "HttpRequest.h"
#include "HttpTransfer.h"

#include "mw/services/HttpClient.h"
#include "mw/services/HttpResponse.h"

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace mw {

// The HTTP client's worker thread: takes requests, runs their transfers
// together on one curl multi handle, and queues what they end with. The
// public methods are called from the client's thread; the transfers are
// touched by the worker thread only.
class HttpWorker {
public:
    explicit HttpWorker(const HttpClientOptions& options);
    // Stops the thread; transfers under way are abandoned.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void submit(HttpRequest request);
    std::vector<FinishedTransfer> takeFinished();
    bool waitForFinished(std::chrono::milliseconds limit);
    // Forgets every queued, running and finished transfer.
    void abandonAll();

private:
    void run();
    void start(HttpRequest request);
    void collectEnded();
    void addFinished(FinishedTransfer finished);
    void abandonRunning();

    const HttpClientOptions _options;
    const CurlLibrary* _curl;
    CURLM* _multi;
    std::unordered_map<CURL*, std::unique_ptr<HttpTransfer>> _running;

    std::mutex _mutex;
    std::condition_variable _finishedSignal;
    std::vector<HttpRequest> _queued;
    std::vector<FinishedTransfer> _finished;
    bool _abandonRequested = false;
    bool _stopping = false;

    std::thread _thread;
};

} // namespace mw
