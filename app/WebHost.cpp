/*
 * Adapts the desktop host to a browser page: the settings are altered before the base class
 * receives them, and both ways of showing a page go through one helper that checks the address
 * before asking the page for a tab.
 */
#include "app/WebHost.h"

#include "mw/Log.h"
#include "mw/web/WebPage.h"

#include <utility>

namespace {

DesktopHost::Settings inPage(DesktopHost::Settings settings)
{
    settings.platform = "web";
    // The desktop stand-in never starts an opener program in the page.
    settings.headless = true;
    return settings;
}

} // namespace

WebHost::WebHost(DesktopHost::Settings settings) : DesktopHost(inPage(std::move(settings))) {}

bool WebHost::sendTracker(const std::string& screenName)
{
    mw::web::WebPage::writeToConsole("tracking: " + screenName);
    return true;
}

bool WebHost::showWebPage(const std::string& url)
{
    openInNewTab(url);
    return true;
}

bool WebHost::openRatingPage()
{
    if (!hasRatingPage()) {
        return DesktopHost::openRatingPage();
    }
    openInNewTab(getSettings().ratePageUrl);
    return true;
}

std::optional<bool> WebHost::isNetworkOnline()
{
    // Both conditions must hold, and the answer is always a definite true or false, never an empty
    // optional.
    return mw::web::WebPage::isOnline() && !adServiceUrl().empty();
}

bool WebHost::openInNewTab(const std::string& url)
{
    if (!DesktopHost::isOpenableUrl(url)) {
        mw::log("refused to open a page: only plain http and https addresses are opened");
        return false;
    }
    mw::log("opening %s in a new tab", url.c_str());
    return mw::web::WebPage::openInNewTab(url);
}
