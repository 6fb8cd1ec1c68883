/*
 * Derives the ad service's address from the installed host: with a host that is not a DesktopHost,
 * or with none, both functions give "", so no path goes out without a server.
 */
#include "services/AdServiceAddress.h"

#include "services/AdvertisementWrapper.h"
#include "services/DesktopHost.h"

std::string AdServiceAddress::baseUrl() {
    if (const auto* desktop = dynamic_cast<const DesktopHost*>(AdvertisementWrapper::getHost())) {
        std::string url = desktop->getSettings().adServiceUrl;
        while (!url.empty() && url.back() == '/') {
            url.pop_back();
        }
        return url;
    }
    return {};
}

std::string AdServiceAddress::urlFor(const std::string& path) {
    const std::string base = baseUrl();
    return base.empty() ? std::string() : base + path;
}
