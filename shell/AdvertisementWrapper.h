#pragma once

#include "shell/HostBridge.h"

#include <memory>
#include <string>
#include <vector>

// The game's only door to the host activity: banner and full-screen ads, the
// network state, the tracker, the rating page, web pages and the parameter
// text for the ad web service. All static; each operation calls one host
// method through the installed HostBridge and returns at once. Without a host,
// or when the host lacks the method, an operation does nothing, a query
// answers false and the parameter text is " ".
//
// Every call is also written to a call log, as the host method's name
// (hostMethodName) followed by its argument in parentheses
// ("sendTracker(HomeScene)"), for the automation's state dump; the log keeps
// the latest kCallLogLimit calls.
class AdvertisementWrapper {
public:
    static constexpr float kAdmobFullDelayMinutes = 2.0f;
    static constexpr std::size_t kCallLogLimit = 1000;

    // Installs the host at start-up (null removes it); the wrapper owns it.
    static void setHost(std::unique_ptr<HostBridge> host);
    static HostBridge* getHost();

    static void setAdmobBannerVisible(bool visible);
    static void showAdmobFullScreen();
    // True only when the host has the method and reports the network online.
    static bool checkNetworkStatus();
    // Sends a screen name to the host's tracker (null sends "").
    static void sendTrack(const char* name);
    static void showRateScreen();
    // Whether a host is installed and has a rating page; asking calls no host method.
    static bool hasRatingPage();
    static void showWebScreen(const std::string& url);
    // The host's parameter text, logged as it is; " " when the host lacks it.
    static std::string getRequestParams();
    // The least time between two full-screen ads, in minutes.
    static float getAdmobFullDelayTime();

    // The calls logged since the previous take, oldest first; clears the log.
    static std::vector<std::string> takeHostCalls();
};
