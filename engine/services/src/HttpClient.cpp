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

HttpClient::HttpClient(const HttpClientOptions& options) : options_(options) {}

HttpClient::~HttpClient() = default;

void HttpClient::get(std::string tag, std::string url, Completion completion) {
  send(false, std::move(tag), std::move(url), {}, std::move(completion));
}

void HttpClient::post(std::string tag, std::string url, std::string body, Completion completion) {
  send(true, std::move(tag), std::move(url), std::move(body), std::move(completion));
}

void HttpClient::send(bool isPost, std::string tag, std::string url, std::string body,
                      Completion completion) {
  const std::uint64_t id = nextRequestId_++;
  completions_.emplace(id, std::move(completion));
  if (!worker_) {
    worker_ = std::make_unique<HttpWorker>(options_);
  }
  worker_->submit(HttpRequest{id, isPost, std::move(tag), std::move(url), std::move(body)});
}

void HttpClient::dispatchCompletions() {
  if (!worker_) {
    return;
  }
  for (const FinishedTransfer& finished : worker_->takeFinished()) {
    const auto found = completions_.find(finished.requestId);
    if (found == completions_.end()) {
      continue;
    }
    const Completion completion = std::move(found->second);
    completions_.erase(found);
    if (!finished.response.succeeded) {
      mw::log("HTTP request %s failed: %s", finished.response.url.c_str(),
              finished.response.errorText.c_str());
    }
    if (completion) {
      completion(finished.response);
    }
  }
}

bool HttpClient::waitForCompletions(std::chrono::milliseconds limit) const {
  if (!worker_) {
    std::this_thread::sleep_for(limit);  // nothing sent, so nothing can finish
    return false;
  }
  return worker_->waitForFinished(limit);
}

void HttpClient::cancelAll() {
  completions_.clear();
  if (worker_) {
    worker_->abandonAll();
  }
}

}  // namespace mw
