#pragma once

#include "shell/HostBridge.h"

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// The host activity's stand-in when the game runs on a desktop without a Java
// VM. Ads only write a log line; tracked screen names are appended, one a
// line, to the tracking log in the writable directory; the network counts as
// online exactly while an ad service address is set; the parameter text is a
// form-encoded list of the app name, version, platform and locale; web pages
// and the rating page open in the desktop's browser.
//
// Opening a page runs the opener program (xdg-open) with the address as its
// one argument, without a shell, and only for http and https addresses made
// of plain URL characters; anything else is refused with a log line. Headless,
// the opener is never started: the address is only logged. Openers that have
// exited are reaped at the host's next call (the game calls it at every change
// of scene), so none is left behind as a defunct process.
class DesktopHost : public HostBridge {
public:
    static constexpr const char* kTrackingLogName = "tracking.log";
    static constexpr std::size_t kLongestOpenableUrl = 2048;

    struct Settings {
        // Directory of the tracking log, ending in a separator.
        std::string writablePath;
        // Scheme, host and port of the ad web service; empty when offline.
        std::string adServiceUrl;
        // The page opened for rating the app; empty when there is none.
        std::string ratePageUrl;
        std::string appName = "Marblewick";
        std::string appVersion;
        std::string platform = "desktop";
        std::string locale = "en";
        bool headless = false;
        std::string opener = "xdg-open";
    };

    explicit DesktopHost(Settings settings);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    const Settings& getSettings() const;
    void setAdServiceUrl(std::string url);
    void setHeadless(bool headless);

    bool setBannerVisible(bool visible) override;
    bool showFullScreenAd() override;
    std::optional<bool> isNetworkOnline() override;
    bool sendTracker(const std::string& screenName) override;
    // Opens the rating page, if one is set.
    bool openRatingPage() override;
    bool showWebPage(const std::string& url) override;
    std::optional<std::string> requestParams() override;
    std::string adServiceUrl() const override;
    // True when a rating page address is set.
    bool hasRatingPage() const override;

    // Opens the page in the browser (headless: logs it); false when refused
    // or the opener could not be started.
    bool openPage(const std::string& url);
    // Blocks until every opener started so far has exited.
    void waitForOpeners();

    // True for an http or https address with a host (not percent-encoded), at most
    // kLongestOpenableUrl long, made only of letters, digits and -._~:/?#[]@&=+,%
    static bool isOpenableUrl(std::string_view url);

private:
    void appendToTrackingLog(const std::string& name) const;
    void reapOpeners(bool block);

    Settings _settings;
    std::vector<pid_t> _openers;
};
