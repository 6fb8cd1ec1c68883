#pragma once

#include <string>
#include <vector>

namespace mw {

// The outcome of one HTTP transfer as handed to its completion: the request's
// own tag and URL (not the URL a redirect ended at), whether the transfer
// completed with a 2xx status, the last status code received (0 when none
// came), the body bytes, and a text saying what went wrong (empty on success).
// The body of a failed transfer is empty, except for an HTTP error status,
// which keeps the body the server sent with it.
struct HttpResponse {
    std::string tag;
    std::string url;
    bool succeeded = false;
    long statusCode = 0;
    std::vector<char> body;
    std::string errorText;

    std::string bodyText() const { return std::string(body.begin(), body.end()); }
};

} // namespace mw
