#pragma once

#include "mw/services/HttpClient.h"

#include <string>

// How the game reaches the maker's ad web service: its scheme, host and port
// as the host knows them (on the desktop, the --ad-service setting of the
// desktop host), and the one kind of request sent to it, a POST of the host's
// parameter text tagged with the current scene tag. Without an address the
// game is offline for house ads and the gallery, and nothing is sent.
class AdServiceClient {
public:
    static constexpr const char* kLaunchAdPath = "/product/index.php/global_advertise/get_android_ad";
    static constexpr const char* kMoreAppPath = "/product/index.php/global_advertise/get_more_app";

    // The service's scheme, host and port ("http://127.0.0.1:8765"), or "" when none is set.
    static std::string baseUrl();
    // baseUrl() followed by path, or "" when no address is set.
    static std::string urlFor(const std::string& path);
    // Posts AdvertisementWrapper::getRequestParams() to url through the
    // process-wide HTTP client, tagged with the current scene tag; false (and
    // a log line) when url is empty.
    static bool postRequestParams(const std::string& url, mw::HttpClient::Completion completion);
};
