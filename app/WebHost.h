#pragma once

#include "host/DesktopHost.h"

// The host activity's stand-in in a browser page: the desktop stand-in (ads
// as log lines, the request parameters, the rating page setting, the ad
// service address), except that tracked screen names go to the browser's
// console as "tracking: NAME", pages open in a new tab (only addresses the
// desktop's opener would accept, DesktopHost::isOpenableUrl), and the network
// counts as online while the browser says so and an ad service address is
// set. The platform parameter is "web"; no opener program is ever started.
class WebHost : public DesktopHost {
public:
    explicit WebHost(DesktopHost::Settings settings);

    bool sendTracker(const std::string& screenName) override;
    bool showWebPage(const std::string& url) override;
    bool openRatingPage() override;
    std::optional<bool> isNetworkOnline() override;

private:
    bool openInNewTab(const std::string& url);
};
