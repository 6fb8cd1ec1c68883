#pragma once

#include "host/DesktopHost.h"
#include "shell/HostBridge.h"

// The host activity's stand-in in a browser page. It answers as the desktop
// stand-in does (ads as log lines, the request parameters, the rating page
// setting), except that tracked screen names go to the browser's console as
// "tracking: NAME", pages open in a new tab (only addresses the desktop's
// opener would accept, DesktopHost::isOpenableUrl), and the network counts
// as online while the browser says so and an ad service address is set.
class WebHost : public HostBridge {
public:
    explicit WebHost(DesktopHost::Settings settings);

    bool callVoid(const HostMethod& method, const std::vector<HostArgument>& args) override;
    std::optional<bool> callBoolean(const HostMethod& method) override;
    std::optional<std::string> callString(const HostMethod& method) override;
    std::string adServiceUrl() const override;

private:
    bool openPage(const std::string& url);

    DesktopHost _desktop;
};
