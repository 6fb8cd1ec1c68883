/*
 * Carries out HTTP requests through the browser's fetch interface. submit starts a fetch and keeps
 * its Running record in _running; the success and error callbacks both lead to finish, which turns
 * the fetch into a response, queues it in _finished and drops the record. Refused addresses and
 * fetches that cannot start go straight to _finished as failures. No lock guards these members, as
 * everything happens on one thread.
 */
#include "WebHttpWorker.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <string_view>
#include <strings.h>
#include <utility>

namespace mw {

// The fetch's userData points here. It is held by unique_ptr so that its address stays the same
// when ownership moves into the map.
struct HttpWorker::Running {
    HttpWorker* worker;
    HttpRequest request;
    bool abandoned = false;
};

namespace {

bool isHttpAddress(std::string_view url)
{
    const auto startsWith = [url](std::string_view scheme) {
        return url.size() > scheme.size() && strncasecmp(url.data(), scheme.data(), scheme.size()) == 0;
    };
    return startsWith("http://") || startsWith("https://");
}

} // namespace

HttpWorker::HttpWorker(const HttpClientOptions& options) : _options(options) {}

HttpWorker::~HttpWorker()
{
    abandonAll();
}

void HttpWorker::submit(HttpRequest request)
{
    if (!isHttpAddress(request.url)) {
        _finished.push_back({request.id, failedResponse(request, "only http and https addresses are fetched")});
        return;
    }
    auto running = std::make_unique<Running>(Running{this, std::move(request)});
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, running->request.isPost ? "POST" : "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(_options.totalTimeout.count());
    attributes.onsuccess = &HttpWorker::succeeded;
    attributes.onerror = &HttpWorker::failed;
    attributes.userData = running.get();
    if (running->request.isPost) {
        // The fetch gets a pointer into the stored request, whose body must therefore stay in
        // place while the upload runs.
        attributes.requestData = running->request.body.data();
        attributes.requestDataSize = running->request.body.size();
    }
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, running->request.url.c_str());
    if (fetch == nullptr) {
        _finished.push_back({running->request.id, failedResponse(running->request, "the browser refused the fetch")});
        return;
    }
    _running.emplace(fetch, std::move(running));
}

void HttpWorker::succeeded(emscripten_fetch_t* fetch)
{
    static_cast<Running*>(fetch->userData)->worker->finish(fetch);
}

void HttpWorker::failed(emscripten_fetch_t* fetch)
{
    auto* running = static_cast<Running*>(fetch->userData);
    if (!running->abandoned) {
        running->worker->finish(fetch);
    }
}

void HttpWorker::finish(emscripten_fetch_t* fetch)
{
    const auto found = _running.find(fetch);
    const HttpRequest& request = found->second->request;
    // Starts as a failure, so the too-large branch needs to set only the text.
    HttpResponse response = failedResponse(request, "");
    response.statusCode = fetch->status;
    const bool bodyTooLarge = fetch->numBytes > _options.maxBodyBytes;
    if (bodyTooLarge) {
        response.errorText = "the body is larger than " + std::to_string(_options.maxBodyBytes) + " bytes";
    } else {
        response.body.assign(fetch->data, fetch->data + fetch->numBytes);
        response.succeeded = fetch->status >= 200 && fetch->status < 300;
        if (fetch->status == 0) {
            response.errorText = "the browser could not fetch it (network, time-out or cross-origin refusal)";
        } else if (!response.succeeded) {
            response.errorText = "HTTP status " + std::to_string(fetch->status);
        }
    }
    // request refers into the map entry, so its id must be read before the erase.
    _finished.push_back({request.id, std::move(response)});
    _running.erase(found);
    emscripten_fetch_close(fetch);
}

std::vector<FinishedTransfer> HttpWorker::takeFinished()
{
    return std::exchange(_finished, {});
}

bool HttpWorker::waitForFinished(std::chrono::milliseconds)
{
    return !_finished.empty();
}

void HttpWorker::abandonAll()
{
    // Closing a fetch under way calls its error handler at once: marked
    // abandoned first, it is ignored there.
    auto running = std::exchange(_running, {});
    // The records now live in the local map, so they still exist when closing a fetch makes its
    // error handler read them through userData.
    for (auto& [fetch, transfer] : running) {
        transfer->abandoned = true;
        emscripten_fetch_close(fetch);
    }
    _finished.clear();
}

} // namespace mw
