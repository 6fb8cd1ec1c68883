/*
 * Runs HTTP transfers on one worker thread around a curl multi handle. A submitted request goes
 * into _queued; the loop in run takes it, start turns it into a running transfer, and collectEnded
 * turns the ended one into an entry of _finished, which the client takes. The queues and both
 * flags are shared under _mutex, while _running needs no lock because the worker thread alone uses
 * it. Callers change the shared state first and wake the loop afterwards, so that it finds the
 * change on its next pass.
 */
#include "HttpWorker.h"

#include <mutex>
#include <utility>

namespace mw {

namespace {

// Bounds one sleep of the loop when neither a socket nor a wakeup ends it sooner.
constexpr int pollLimitMilliseconds = 1000;

} // namespace

HttpWorker::HttpWorker(const HttpClientOptions& options)
    : _options(options),
      _curl(CurlLibrary::get()),
      _multi(_curl != nullptr ? _curl->multi_init() : nullptr)
{
    if (_multi != nullptr) {
        _thread = std::thread(&HttpWorker::run, this);
    }
}

HttpWorker::~HttpWorker()
{
    if (_multi == nullptr) {
        return;
    }
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    // The worker may be asleep in multi_poll; waking it lets it see _stopping without sitting out
    // the limit. The join must come before the cleanup, as the thread uses the multi handle until
    // it ends.
    _curl->multi_wakeup(_multi);
    _thread.join();
    _curl->multi_cleanup(_multi);
}

void HttpWorker::submit(HttpRequest request)
{
    if (_multi == nullptr) {
        addFinished({request.id, failedResponse(request, "the HTTP client could not start")});
        return;
    }
    {
        const std::lock_guard lock(_mutex);
        _queued.push_back(std::move(request));
    }
    _curl->multi_wakeup(_multi);
}

std::vector<FinishedTransfer> HttpWorker::takeFinished()
{
    const std::lock_guard lock(_mutex);
    return std::exchange(_finished, {});
}

bool HttpWorker::waitForFinished(std::chrono::milliseconds limit)
{
    std::unique_lock lock(_mutex);
    // The predicate is checked before sleeping, so a result already queued returns true at once.
    // Nothing is taken from the queue here.
    return _finishedSignal.wait_for(lock, limit, [this] { return !_finished.empty(); });
}

void HttpWorker::abandonAll()
{
    {
        const std::lock_guard lock(_mutex);
        _queued.clear();
        _finished.clear();
        _abandonRequested = true;
    }
    if (_multi != nullptr) {
        _curl->multi_wakeup(_multi);
    }
}

void HttpWorker::run()
{
    for (;;) {
        std::vector<HttpRequest> arrived;
        bool abandon = false;
        {
            const std::lock_guard lock(_mutex);
            if (_stopping) {
                break;
            }
            arrived.swap(_queued);
            abandon = std::exchange(_abandonRequested, false);
        }
        // abandonAll emptied _queued when it set the flag, so the requests in arrived came after
        // it; dropping the running transfers first spares them.
        if (abandon) {
            abandonRunning();
        }
        for (HttpRequest& request : arrived) {
            start(std::move(request));
        }
        int stillRunning = 0;
        _curl->multi_perform(_multi, &stillRunning);
        collectEnded();
        _curl->multi_poll(_multi, nullptr, 0, pollLimitMilliseconds, nullptr);
    }
    abandonRunning();
}

void HttpWorker::start(HttpRequest request)
{
    auto transfer = std::make_unique<HttpTransfer>(*_curl, std::move(request), _options);
    if (transfer->handle() == nullptr || _curl->multi_add_handle(_multi, transfer->handle()) != CURLM_OK) {
        addFinished({transfer->id(), transfer->fail("the transfer could not start")});
        return;
    }
    // The handle is read before the emplace, which moves the transfer away.
    CURL* handle = transfer->handle();
    _running.emplace(handle, std::move(transfer));
}

void HttpWorker::collectEnded()
{
    int messagesLeft = 0;
    while (CURLMsg* message = _curl->multi_info_read(_multi, &messagesLeft)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // curl's message is no longer valid once its handle leaves the multi handle, so both
        // values are copied out first.
        CURL* handle = message->easy_handle;
        const CURLcode result = message->data.result;
        const auto found = _running.find(handle);
        if (found == _running.end()) {
            continue;
        }
        FinishedTransfer finished{found->second->id(), found->second->finish(result)};
        _curl->multi_remove_handle(_multi, handle);
        _running.erase(found);
        addFinished(std::move(finished));
    }
}

void HttpWorker::addFinished(FinishedTransfer finished)
{
    {
        const std::lock_guard lock(_mutex);
        _finished.push_back(std::move(finished));
    }
    _finishedSignal.notify_all();
}

void HttpWorker::abandonRunning()
{
    for (const auto& [handle, transfer] : _running) {
        _curl->multi_remove_handle(_multi, handle);
    }
    _running.clear();
}

} // namespace mw
