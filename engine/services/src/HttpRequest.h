#pragma once

#include "mw/services/HttpResponse.h"

#include <cstdint>
#include <string>

namespace mw {

// What the client asks its worker to fetch.
struct HttpRequest {
    std::uint64_t id = 0;
    bool isPost = false;
    std::string tag;
    std::string url;
    std::string body;
};

// A transfer that has ended, waiting for its completion to be dispatched.
struct FinishedTransfer {
    std::uint64_t requestId;
    HttpResponse response;
};

// The response of a request whose transfer could not run.
HttpResponse failedResponse(const HttpRequest& request, std::string errorText);

} // namespace mw
