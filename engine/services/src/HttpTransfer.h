#pragma once

#include "mw/services/HttpClient.h"
#include "mw/services/HttpResponse.h"

#include "CurlLibrary.h"
#include "HttpRequest.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mw {

// One request under way: a curl easy handle set up with the client's limits,
// and the body received so far. Lives on the worker thread only.
class HttpTransfer {
public:
    HttpTransfer(const CurlLibrary& curl, HttpRequest request, const HttpClientOptions& options);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Null when curl could not make a handle.
    CURL* handle() const { return _handle; }
    std::uint64_t id() const { return _request.id; }

    // The response once curl has ended the transfer with result.
    HttpResponse finish(CURLcode result);
    HttpResponse fail(std::string errorText) const { return failedResponse(_request, std::move(errorText)); }

private:
    static size_t receive(char* data, size_t size, size_t count, void* transfer);
    void configure(const HttpClientOptions& options);

    const CurlLibrary& _curl;
    HttpRequest _request;
    std::size_t _maxBodyBytes;
    CURL* _handle;
    std::vector<char> _body;
    bool _bodyTooLarge = false;
    char _errorBuffer[CURL_ERROR_SIZE] = {};
};

} // namespace mw
