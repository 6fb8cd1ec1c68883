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

  const HttpClientOptions options_;
  const CurlLibrary* curl_;
  CURLM* multi_;
  std::unordered_map<CURL*, std::unique_ptr<HttpTransfer>> running_;

  std::mutex mutex_;
  std::condition_variable finishedSignal_;
  std::vector<HttpRequest> queued_;
  std::vector<FinishedTransfer> finished_;
  bool abandonRequested_ = false;
  bool stopping_ = false;

  std::thread thread_;
};

}  // namespace mw
