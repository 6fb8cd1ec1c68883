/*
 * Builds the ad service's request addresses from the host's setting and posts the host's
 * parameters to them. An empty string stands for "no address" all the way from baseUrl through
 * urlFor to postRequestParams, which then sends nothing.
 */
#include "promo/AdServiceClient.h"

#include "shell/GlobalConfig.h"
#include "shell/Services.h"
#include "shell/AdvertisementWrapper.h"

#include "mw/Log.h"

std::string AdServiceClient::baseUrl()
{
    if (const HostBridge* host = AdvertisementWrapper::getHost()) {
        std::string url = host->adServiceUrl();
        // Paths begin with '/', so trailing slashes are removed to avoid a double one.
        while (!url.empty() && url.back() == '/') {
            url.pop_back();
        }
        return url;
    }
    return {};
}

std::string AdServiceClient::urlFor(const std::string& path)
{
    const std::string base = baseUrl();
    return base.empty() ? std::string() : base + path;
}

bool AdServiceClient::postRequestParams(const std::string& url, mw::HttpClient::Completion completion)
{
    if (url.empty()) {
        mw::logInfo("no ad service address: nothing asked of it");
        return false;
    }
    Services::http().post(GlobalConfig::getInstance()->getSceneTag(), url, AdvertisementWrapper::getRequestParams(),
                          std::move(completion));
    return true;
}
