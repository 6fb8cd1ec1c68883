#include "HttpWorker.h"

#include <mutex>
#include <utility>

namespace mw {

namespace {

constexpr int pollLimitMilliseconds = 1000;

}  // namespace

HttpWorker::HttpWorker(const HttpClientOptions& options)
    : options_(options), curl_(CurlLibrary::get()), multi_(curl_ != nullptr ? curl_->multi_init() : nullptr) {
  if (multi_ != nullptr) {
    thread_ = std::thread(&HttpWorker::run, this);
  }
}

HttpWorker::~HttpWorker() {
  if (multi_ == nullptr) {
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  curl_->multi_wakeup(multi_);
  thread_.join();
  curl_->multi_cleanup(multi_);
}

void HttpWorker::submit(HttpRequest request) {
  if (multi_ == nullptr) {
    addFinished({request.id, failedResponse(request, "the HTTP client could not start")});
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    queued_.push_back(std::move(request));
  }
  curl_->multi_wakeup(multi_);
}

std::vector<FinishedTransfer> HttpWorker::takeFinished() {
  const std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

bool HttpWorker::waitForFinished(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return finishedSignal_.wait_for(lock, limit, [this] { return !finished_.empty(); });
}

void HttpWorker::abandonAll() {
  {
    const std::lock_guard lock(mutex_);
    queued_.clear();
    finished_.clear();
    abandonRequested_ = true;
  }
  if (multi_ != nullptr) {
    curl_->multi_wakeup(multi_);
  }
}

void HttpWorker::run() {
  for (;;) {
    std::vector<HttpRequest> arrived;
    bool abandon = false;
    {
      const std::lock_guard lock(mutex_);
      if (stopping_) {
        break;
      }
      arrived.swap(queued_);
      abandon = std::exchange(abandonRequested_, false);
    }
    if (abandon) {
      abandonRunning();
    }
    for (HttpRequest& request : arrived) {
      start(std::move(request));
    }
    int stillRunning = 0;
    curl_->multi_perform(multi_, &stillRunning);
    collectEnded();
    curl_->multi_poll(multi_, nullptr, 0, pollLimitMilliseconds, nullptr);
  }
  abandonRunning();
}

void HttpWorker::start(HttpRequest request) {
  auto transfer = std::make_unique<HttpTransfer>(*curl_, std::move(request), options_);
  if (transfer->handle() == nullptr ||
      curl_->multi_add_handle(multi_, transfer->handle()) != CURLM_OK) {
    addFinished({transfer->id(), transfer->fail("the transfer could not start")});
    return;
  }
  CURL* handle = transfer->handle();
  running_.emplace(handle, std::move(transfer));
}

void HttpWorker::collectEnded() {
  int messagesLeft = 0;
  while (CURLMsg* message = curl_->multi_info_read(multi_, &messagesLeft)) {
    if (message->msg != CURLMSG_DONE) {
      continue;
    }
    CURL* handle = message->easy_handle;
    const CURLcode result = message->data.result;
    const auto found = running_.find(handle);
    if (found == running_.end()) {
      continue;
    }
    FinishedTransfer finished{found->second->id(), found->second->finish(result)};
    curl_->multi_remove_handle(multi_, handle);
    running_.erase(found);
    addFinished(std::move(finished));
  }
}

void HttpWorker::addFinished(FinishedTransfer finished) {
  {
    const std::lock_guard lock(mutex_);
    finished_.push_back(std::move(finished));
  }
  finishedSignal_.notify_all();
}

void HttpWorker::abandonRunning() {
  for (const auto& [handle, transfer] : running_) {
    curl_->multi_remove_handle(multi_, handle);
  }
  running_.clear();
}

}  // namespace mw
