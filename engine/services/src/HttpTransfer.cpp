#include "HttpTransfer.h"

#include <utility>

namespace mw {

namespace {

constexpr const char* allowedProtocols = "http,https";

}  // namespace

HttpTransfer::HttpTransfer(const CurlLibrary& curl, HttpRequest request, const HttpClientOptions& options)
    : curl_(curl), request_(std::move(request)), maxBodyBytes_(options.maxBodyBytes), handle_(curl.easy_init()) {
  if (handle_ != nullptr) {
    configure(options);
  }
}

HttpTransfer::~HttpTransfer() { curl_.easy_cleanup(handle_); }

void HttpTransfer::configure(const HttpClientOptions& options) {
  curl_.easy_setopt(handle_, CURLOPT_URL, request_.url.c_str());
  curl_.easy_setopt(handle_, CURLOPT_PRIVATE, this);
  curl_.easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
  curl_.easy_setopt(handle_, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_.easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, allowedProtocols);
  curl_.easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, allowedProtocols);
  curl_.easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_.easy_setopt(handle_, CURLOPT_MAXREDIRS, options.maxRedirects);
  curl_.easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(options.connectTimeout.count()));
  curl_.easy_setopt(handle_, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
  curl_.easy_setopt(handle_, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(options.maxBodyBytes));
  curl_.easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &HttpTransfer::receive);
  curl_.easy_setopt(handle_, CURLOPT_WRITEDATA, this);
  curl_.easy_setopt(handle_, CURLOPT_USERAGENT, "Marblewick");
  if (request_.isPost) {
    curl_.easy_setopt(handle_, CURLOPT_POST, 1L);
    curl_.easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request_.body.size()));
    curl_.easy_setopt(handle_, CURLOPT_POSTFIELDS, request_.body.data());
  }
}

// A body without a Content-Length is only known to be too large as it
// arrives: refusing the bytes ends the transfer.
size_t HttpTransfer::receive(char* data, size_t size, size_t count, void* transfer) {
  auto& self = *static_cast<HttpTransfer*>(transfer);
  const size_t bytes = size * count;
  if (bytes > self.maxBodyBytes_ - self.body_.size()) {
    self.bodyTooLarge_ = true;
    return 0;
  }
  self.body_.insert(self.body_.end(), data, data + bytes);
  return bytes;
}

HttpResponse HttpTransfer::finish(CURLcode result) {
  HttpResponse response = fail({});
  curl_.easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &response.statusCode);
  if (result == CURLE_OK) {
    response.succeeded = response.statusCode >= 200 && response.statusCode < 300;
    response.body = std::move(body_);
    if (!response.succeeded) {
      response.errorText = "HTTP status " + std::to_string(response.statusCode);
    }
  } else if (bodyTooLarge_ || result == CURLE_FILESIZE_EXCEEDED) {
    response.errorText =
        "response body larger than " + std::to_string(maxBodyBytes_) + " bytes";
  } else {
    response.errorText = errorBuffer_[0] != '\0' ? errorBuffer_ : curl_.easy_strerror(result);
  }
  return response;
}

}  // namespace mw
