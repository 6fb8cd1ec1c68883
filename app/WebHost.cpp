/*
 * Picks out the few host calls that a browser page must answer differently and passes the rest to
 * DesktopHost. A call is recognised by its method's name and signature together, and for some also
 * by the shape of its arguments; one that does not fit falls through to the desktop's handling.
 */
#include "app/WebHost.h"

#include "mw/Log.h"
#include "mw/web/WebPage.h"
#include "shell/AdvertisementWrapper.h"

#include <utility>

namespace {

bool isSameMethod(const HostMethod& a, const HostMethod& b)
{
    return a.name == b.name && a.signature == b.signature;
}

// Null unless there is exactly one argument and it holds text; the pointer is into args and lives
// no longer than they do.
const std::string* singleText(const std::vector<HostArgument>& args)
{
    return args.size() == 1 ? std::get_if<std::string>(&args.front()) : nullptr;
}

DesktopHost::Settings inPage(DesktopHost::Settings settings)
{
    settings.platform = "web";
    // The desktop stand-in never starts an opener program in the page.
    settings.headless = true;
    return settings;
}

} // namespace

WebHost::WebHost(DesktopHost::Settings settings) : DesktopHost(inPage(std::move(settings))) {}

bool WebHost::callVoid(const HostMethod& method, const std::vector<HostArgument>& args)
{
    using Wrapper = AdvertisementWrapper;
    if (const std::string* name = singleText(args); name && isSameMethod(method, Wrapper::kSendTracker)) {
        mw::web::WebPage::writeToConsole("tracking: " + *name);
        return true;
    }
    if (const std::string* url = singleText(args); url && isSameMethod(method, Wrapper::kShowWebview)) {
        // The result is ignored: true here means the call was dealt with, even if the address was
        // refused.
        openInNewTab(*url);
        return true;
    }
    if (args.empty() && isSameMethod(method, Wrapper::kVoteApp) && hasRatingPage()) {
        openInNewTab(getSettings().ratePageUrl);
        return true;
    }
    return DesktopHost::callVoid(method, args);
}

std::optional<bool> WebHost::callBoolean(const HostMethod& method)
{
    if (isSameMethod(method, AdvertisementWrapper::kNetworkOnline)) {
        // Without a service address the answer is false whatever the browser reports.
        return mw::web::WebPage::isOnline() && !adServiceUrl().empty();
    }
    return DesktopHost::callBoolean(method);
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
