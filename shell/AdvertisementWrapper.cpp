/*
 * Forwards the game's requests to one installed host and records them. An operation passes through
 * logCall, which writes the log line and hands back the host pointer, so a call is logged even
 * when no host is there to receive it. The host and the log sit together in one process-wide state
 * that has no lock.
 */
#include "shell/AdvertisementWrapper.h"

#include "mw/Log.h"

#include <deque>

namespace {

const std::string kMissingParams = " ";

struct WrapperState {
    std::unique_ptr<HostBridge> host;
    std::deque<std::string> calls;
};

// Built on first use, so it is ready even for a caller that runs during static initialization.
WrapperState& state()
{
    static WrapperState wrapperState;
    return wrapperState;
}

// Writes "name(argument)" to the call log and answers the host to call, if any.
HostBridge* logCall(HostCall call, const std::string& argument = "")
{
    std::deque<std::string>& calls = state().calls;
    calls.push_back(std::string(hostMethodName(call)) + '(' + argument + ')');
    // The log grows by one entry a call, so dropping a single one is enough to hold the limit.
    if (calls.size() > AdvertisementWrapper::kCallLogLimit) {
        calls.pop_front();
    }
    return state().host.get();
}

} // namespace

// The previous host is destroyed here, so a pointer taken earlier from getHost() must not be used
// afterwards.
void AdvertisementWrapper::setHost(std::unique_ptr<HostBridge> host)
{
    state().host = std::move(host);
}

HostBridge* AdvertisementWrapper::getHost()
{
    return state().host.get();
}

void AdvertisementWrapper::setAdmobBannerVisible(bool visible)
{
    if (HostBridge* host = logCall(HostCall::SetBannerVisible, visible ? "true" : "false")) {
        host->setBannerVisible(visible);
    }
}

void AdvertisementWrapper::showAdmobFullScreen()
{
    if (HostBridge* host = logCall(HostCall::ShowFullScreenAd)) {
        host->showFullScreenAd();
    }
}

bool AdvertisementWrapper::checkNetworkStatus()
{
    HostBridge* host = logCall(HostCall::IsNetworkOnline);
    // A host without the method answers an empty optional, which counts as offline.
    return host != nullptr && host->isNetworkOnline().value_or(false);
}

void AdvertisementWrapper::sendTrack(const char* name)
{
    const std::string screenName(name != nullptr ? name : "");
    if (HostBridge* host = logCall(HostCall::SendTracker, screenName)) {
        host->sendTracker(screenName);
    }
}

bool AdvertisementWrapper::hasRatingPage()
{
    const HostBridge* host = getHost();
    return host != nullptr && host->hasRatingPage();
}

void AdvertisementWrapper::showRateScreen()
{
    if (HostBridge* host = logCall(HostCall::OpenRatingPage)) {
        host->openRatingPage();
    }
}

void AdvertisementWrapper::showWebScreen(const std::string& url)
{
    if (HostBridge* host = logCall(HostCall::ShowWebPage, url)) {
        host->showWebPage(url);
    }
}

std::string AdvertisementWrapper::getRequestParams()
{
    HostBridge* host = logCall(HostCall::GetRequestParams);
    const std::optional<std::string> params = host != nullptr ? host->requestParams() : std::nullopt;
    if (!params) {
        return kMissingParams;
    }
    // The text goes through "%s" because a percent sign in it would otherwise be read as a format.
    mw::logInfo("%s", params->c_str());
    return *params;
}

float AdvertisementWrapper::getAdmobFullDelayTime()
{
    return kAdmobFullDelayMinutes;
}

std::vector<std::string> AdvertisementWrapper::takeHostCalls()
{
    std::deque<std::string>& calls = state().calls;
    std::vector<std::string> taken(std::make_move_iterator(calls.begin()), std::make_move_iterator(calls.end()));
    // Moving the strings out leaves their emptied entries in the deque, so it still has to be
    // cleared.
    calls.clear();
    return taken;
}
