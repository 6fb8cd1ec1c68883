#pragma once

#include <optional>
#include <string>
#include <string_view>

// The calls the game makes on the host activity, one for each thing it asks.
enum class HostCall {
    SetBannerVisible,
    ShowFullScreenAd,
    IsNetworkOnline,
    SendTracker,
    OpenRatingPage,
    ShowWebPage,
    GetRequestParams,
};

// The name of the host activity's static method that answers a call
// ("setVisibleAdmobBannerJNI"): the Java host calls it by this name and the
// call log writes it.
constexpr std::string_view hostMethodName(HostCall call)
{
    switch (call) {
    case HostCall::SetBannerVisible:
        return "setVisibleAdmobBannerJNI";
    case HostCall::ShowFullScreenAd:
        return "showAdmobFullScreen";
    case HostCall::IsNetworkOnline:
        return "isNetworkOnline";
    case HostCall::SendTracker:
        return "sendTracker";
    case HostCall::OpenRatingPage:
        return "voteApp";
    case HostCall::ShowWebPage:
        return "showWebview";
    case HostCall::GetRequestParams:
        return "getParams";
    }
    return "";
}

// The host activity as the game sees it: one method per host call. Every call
// answers whether the host had it; a host without it does nothing (false /
// nullopt) and never fails loudly, and that is what each method does unless a
// host overrides it. Implemented over JNI (JniHost), by the desktop stand-in
// (DesktopHost) and in the browser page (WebHost).
class HostBridge {
public:
    virtual ~HostBridge() = default;

    virtual bool setBannerVisible(bool /*visible*/) { return false; }
    virtual bool showFullScreenAd() { return false; }
    // Whether the network is online; nullopt when the host cannot tell.
    virtual std::optional<bool> isNetworkOnline() { return std::nullopt; }
    // Reports a screen name to the host's tracker.
    virtual bool sendTracker(const std::string& /*screenName*/) { return false; }
    virtual bool openRatingPage() { return false; }
    virtual bool showWebPage(const std::string& /*url*/) { return false; }
    // The parameter text the ad web service is sent; nullopt when the host has none.
    virtual std::optional<std::string> requestParams() { return std::nullopt; }

    // Scheme, host and port of the ad web service this host reaches; "" when
    // it reaches none (the game is then offline for house ads).
    virtual std::string adServiceUrl() const { return {}; }
    // Whether the host has a rating page to open (an app store has one).
    virtual bool hasRatingPage() const { return true; }
};
