/*
 * Pairs finished transfers with their callbacks by request id. send() files the completion under a
 * new id and submits the request to the worker; dispatchCompletions() later looks the id up and
 * runs what it finds. An id no longer in the map marks a cancelled request, whose result is
 * dropped.
 */
#include "mw/services/HttpClient.h"

// The page's worker runs the transfers through the browser's fetch; elsewhere
// a thread runs them with curl.
#ifdef __EMSCRIPTEN__
#include "WebHttpWorker.h"
#else
#include "HttpWorker.h"
#endif
#include "mw/Log.h"

#include <thread>
#include <utility>

namespace mw {

HttpClient::HttpClient() : HttpClient(HttpClientOptions{}) {}

HttpClient::HttpClient(const HttpClientOptions& options) : _options(options) {}

// Defined here because the header only declares HttpWorker, and unique_ptr needs the complete type
// to delete it.
HttpClient::~HttpClient() = default;

void HttpClient::get(std::string tag, std::string url, Completion completion)
{
    send(false, std::move(tag), std::move(url), {}, std::move(completion));
}

void HttpClient::post(std::string tag, std::string url, std::string body, Completion completion)
{
    send(true, std::move(tag), std::move(url), std::move(body), std::move(completion));
}

void HttpClient::send(bool isPost, std::string tag, std::string url, std::string body, Completion completion)
{
    const std::uint64_t id = _nextRequestId++;
    _completions.emplace(id, std::move(completion));
    if (!_worker) {
        _worker = std::make_unique<HttpWorker>(_options);
    }
    _worker->submit(HttpRequest{id, isPost, std::move(tag), std::move(url), std::move(body)});
}

void HttpClient::dispatchCompletions()
{
    if (!_worker) {
        return;
    }
    for (const FinishedTransfer& finished : _worker->takeFinished()) {
        const auto found = _completions.find(finished.requestId);
        // Also reached when an earlier completion in this loop called cancelAll(): if 1 and 2 have
        // finished and 1 cancels, 2 is skipped.
        if (found == _completions.end()) {
            continue;
        }
        // Moved out and erased before the call, since the completion may itself change the map by
        // sending or cancelling.
        const Completion completion = std::move(found->second);
        _completions.erase(found);
        if (!finished.response.succeeded) {
            mw::log("HTTP request %s failed: %s", finished.response.url.c_str(), finished.response.errorText.c_str());
        }
        // Calling an empty std::function would throw, so a request may go without a completion.
        if (completion) {
            completion(finished.response);
        }
    }
}

bool HttpClient::waitForCompletions(std::chrono::milliseconds limit) const
{
    if (!_worker) {
        std::this_thread::sleep_for(limit); // nothing sent, so nothing can finish
        return false;
    }
    return _worker->waitForFinished(limit);
}

void HttpClient::cancelAll()
{
    _completions.clear();
    if (_worker) {
        _worker->abandonAll();
    }
}

} // namespace mw
