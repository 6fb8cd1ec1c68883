/*
 * Passes each moment of play straight on to the host wrapper or, when a game ends, to
 * GlobalConfig. It keeps no state, so the banner stays up after playBegan until playLeft or
 * titleShown is called.
 */
#include "promo/AdPolicy.h"

#include "shell/AdvertisementWrapper.h"
#include "shell/GlobalConfig.h"

void AdPolicy::titleShown()
{
    AdvertisementWrapper::setAdmobBannerVisible(false);
    AdvertisementWrapper::sendTrack(kTitleScreenName);
}

void AdPolicy::screenShown(const std::string& trackingName)
{
    AdvertisementWrapper::sendTrack(trackingName.c_str());
}

void AdPolicy::playBegan()
{
    AdvertisementWrapper::setAdmobBannerVisible(true);
}

void AdPolicy::playLeft()
{
    AdvertisementWrapper::setAdmobBannerVisible(false);
}

void AdPolicy::gameEnded()
{
    GlobalConfig::getInstance()->offerFullScreenAd();
}

void AdPolicy::levelWon(const std::string& trackingName)
{
    AdvertisementWrapper::sendTrack(trackingName.c_str());
}

void AdPolicy::ratingAsked()
{
    AdvertisementWrapper::showRateScreen();
}
