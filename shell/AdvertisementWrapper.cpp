/*
 * Forwards the game's requests to the one installed host and keeps a text record of them. The host
 * and the log share a function-local static, reached through state(). Requests without an answer
 * go through callVoid, while the network and parameter queries log themselves and then ask the
 * host. Logging comes before the host check, so a request is recorded even when no host is
 * installed.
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

WrapperState& state()
{
    static WrapperState wrapperState;
    return wrapperState;
}

std::string describeArgument(const HostArgument& argument)
{
    if (const bool* flag = std::get_if<bool>(&argument)) {
        return *flag ? "true" : "false";
    }
    // The variant holds either a bool or a string, so what is not a bool must be a string; with a
    // third alternative std::get would throw here.
    return std::get<std::string>(argument);
}

void logCall(const HostMethod& method, const std::vector<HostArgument>& args = {})
{
    std::string call(method.name);
    call += '(';
    for (std::size_t i = 0; i < args.size(); ++i) {
        call += (i == 0 ? "" : ", ") + describeArgument(args[i]);
    }
    call += ')';
    std::deque<std::string>& calls = state().calls;
    calls.push_back(std::move(call));
    // Calls are added one at a time, so dropping one is enough: the 1001st push removes the oldest
    // and leaves 1000.
    if (calls.size() > AdvertisementWrapper::kCallLogLimit) {
        calls.pop_front();
    }
}

void callVoid(const HostMethod& method, const std::vector<HostArgument>& args = {})
{
    logCall(method, args);
    if (HostBridge* host = state().host.get()) {
        host->callVoid(method, args);
    }
}

} // namespace

void AdvertisementWrapper::setHost(std::unique_ptr<HostBridge> host)
{
    // The previous host is destroyed here, so a pointer kept from getHost() must not be used after
    // this.
    state().host = std::move(host);
}

HostBridge* AdvertisementWrapper::getHost()
{
    return state().host.get();
}

void AdvertisementWrapper::setAdmobBannerVisible(bool visible)
{
    callVoid(kSetBannerVisible, {visible});
}

void AdvertisementWrapper::showAdmobFullScreen()
{
    callVoid(kShowFullScreen);
}

bool AdvertisementWrapper::checkNetworkStatus()
{
    logCall(kNetworkOnline);
    HostBridge* host = state().host.get();
    // A missing method gives nullopt, which counts as offline just like a missing host.
    return host != nullptr && host->callBoolean(kNetworkOnline).value_or(false);
}

void AdvertisementWrapper::sendTrack(const char* name)
{
    // Building a std::string from null is undefined, hence the "". The explicit std::string also
    // keeps the pointer from converting to the bool alternative of HostArgument.
    callVoid(kSendTracker, {std::string(name != nullptr ? name : "")});
}

bool AdvertisementWrapper::hasRatingPage()
{
    const HostBridge* host = getHost();
    return host != nullptr && host->hasRatingPage();
}

void AdvertisementWrapper::showRateScreen()
{
    callVoid(kVoteApp);
}

void AdvertisementWrapper::showWebScreen(const std::string& url)
{
    callVoid(kShowWebview, {url});
}

std::string AdvertisementWrapper::getRequestParams()
{
    logCall(kGetParams);
    HostBridge* host = state().host.get();
    const std::optional<std::string> params = host != nullptr ? host->callString(kGetParams) : std::nullopt;
    if (!params) {
        return kMissingParams;
    }
    // Passed as an argument, not as the format, so percent signs in the text are printed as they
    // are.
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
    // The strings were moved out, but their emptied elements remain in the deque until it is
    // cleared.
    calls.clear();
    return taken;
}
