/*
 * Builds a failed response carrying the request's tag and URL, with status 0 and no body.
 */
#include "HttpRequest.h"

#include <utility>

namespace mw {

HttpResponse failedResponse(const HttpRequest& request, std::string errorText)
{
    HttpResponse response;
    response.tag = request.tag;
    response.url = request.url;
    response.errorText = std::move(errorText);
    return response;
}

} // namespace mw
