/*
 * Runs one request on a curl easy handle. The constructor configures the handle, curl then feeds
 * body bytes to receive() as they arrive, and finish() turns curl's result code and the gathered
 * body into a response. The object must outlive the transfer, because curl holds pointers to it,
 * its error buffer and its post body.
 */
#include "HttpTransfer.h"

#include <utility>

namespace mw {

namespace {

constexpr const char* allowedProtocols = "http,https";

} // namespace

HttpTransfer::HttpTransfer(const CurlLibrary& curl, HttpRequest request, const HttpClientOptions& options)
    : _curl(curl),
      _request(std::move(request)),
      _maxBodyBytes(options.maxBodyBytes),
      _handle(curl.easy_init())
{
    // A failed easy_init leaves the handle null and unconfigured, so handle() must be checked
    // before use.
    if (_handle != nullptr) {
        configure(options);
    }
}

HttpTransfer::~HttpTransfer()
{
    _curl.easy_cleanup(_handle);
}

void HttpTransfer::configure(const HttpClientOptions& options)
{
    _curl.easy_setopt(_handle, CURLOPT_URL, _request.url.c_str());
    // Lets code that has only the easy handle find its transfer again.
    _curl.easy_setopt(_handle, CURLOPT_PRIVATE, this);
    // Keeps curl from using signals for timeouts, which is unsafe with several threads.
    _curl.easy_setopt(_handle, CURLOPT_NOSIGNAL, 1L);
    _curl.easy_setopt(_handle, CURLOPT_ERRORBUFFER, _errorBuffer);
    _curl.easy_setopt(_handle, CURLOPT_PROTOCOLS_STR, allowedProtocols);
    _curl.easy_setopt(_handle, CURLOPT_REDIR_PROTOCOLS_STR, allowedProtocols);
    _curl.easy_setopt(_handle, CURLOPT_FOLLOWLOCATION, 1L);
    _curl.easy_setopt(_handle, CURLOPT_MAXREDIRS, options.maxRedirects);
    _curl.easy_setopt(_handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    _curl.easy_setopt(_handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    _curl.easy_setopt(_handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    _curl.easy_setopt(_handle, CURLOPT_WRITEFUNCTION, &HttpTransfer::receive);
    _curl.easy_setopt(_handle, CURLOPT_WRITEDATA, this);
    _curl.easy_setopt(_handle, CURLOPT_USERAGENT, "Marblewick");
    if (_request.isPost) {
        _curl.easy_setopt(_handle, CURLOPT_POST, 1L);
        // With the size given, curl does not measure the body with strlen, so zero bytes are sent
        // too.
        _curl.easy_setopt(_handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
        // curl does not copy this data; the request's body must stay unchanged until the transfer
        // ends.
        _curl.easy_setopt(_handle, CURLOPT_POSTFIELDS, _request.body.data());
    }
}

// A body without a Content-Length is only known to be too large as it
// arrives: refusing the bytes ends the transfer.
size_t HttpTransfer::receive(char* data, size_t size, size_t count, void* transfer)
{
    auto& self = *static_cast<HttpTransfer*>(transfer);
    const size_t bytes = size * count;
    // Subtracting cannot wrap, as the stored body never exceeds the limit. With a limit of 10 and
    // 8 bytes held, 2 more fit and 3 are refused.
    if (bytes > self._maxBodyBytes - self._body.size()) {
        self._bodyTooLarge = true;
        return 0;
    }
    self._body.insert(self._body.end(), data, data + bytes);
    return bytes;
}

HttpResponse HttpTransfer::finish(CURLcode result)
{
    HttpResponse response = fail({});
    _curl.easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &response.statusCode);
    if (result == CURLE_OK) {
        response.succeeded = response.statusCode >= 200 && response.statusCode < 300;
        // Moves the body out, so finish() is meant to be called once.
        response.body = std::move(_body);
        if (!response.succeeded) {
            response.errorText = "HTTP status " + std::to_string(response.statusCode);
        }
    } else if (_bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        // The flag covers bodies cut off in receive(), which curl reports only as a write error;
        // the result code covers a length announced beforehand.
        response.errorText = "response body larger than " + std::to_string(_maxBodyBytes) + " bytes";
    } else {
        // The buffer holds curl's more detailed message, when it wrote one.
        response.errorText = _errorBuffer[0] != '\0' ? _errorBuffer : _curl.easy_strerror(result);
    }
    return response;
}

} // namespace mw
