#pragma once

#include <string>

// Where the maker's ad web service is reached: its scheme, host and port, as
// the host knows them (on the desktop, the --ad-service setting of the desktop
// host), followed by a path. Without an address the game is offline for house
// ads and the gallery, and no request is sent.
class AdServiceAddress {
public:
    static constexpr const char* kLaunchAdPath = "/product/index.php/global_advertise/get_android_ad";
    static constexpr const char* kMoreAppPath = "/product/index.php/global_advertise/get_more_app";

    // The service's scheme, host and port ("http://127.0.0.1:8765"), or "" when none is set.
    static std::string baseUrl();
    // baseUrl() followed by path, or "" when no address is set.
    static std::string urlFor(const std::string& path);
};
