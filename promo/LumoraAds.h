#pragma once

#include "mw/services/HttpResponse.h"
#include "mw/Layer.h"
#include "mw/RefPtr.h"
#include "mw/Size.h"
#include "mw/Vec2.h"

#include <rapidjson/document.h>

#include <string>

namespace mw {
class Menu;
class Node;
class Ref;
class Sprite;
class Texture2D;
} // namespace mw

// The maker's own advertisement for another of its apps, as a layer of the
// title scene: the launch ad, a dimmed full-screen panel with the app's
// picture in a frame and a close button. Tapping the picture opens the app's
// page through the host; the close button or the back key hides the panel.
//
// The ad comes from the ad web service's launch-ad path, once per process: a
// usable answer (a JSON object without "ErrorCode" whose "thumbnailUrl" and
// "appUrl" are texts) is kept in GlobalConfig, and later title scenes build
// their ad from it without a request. Any other answer, an HTTP failure, or an
// answer arriving after its scene was left builds nothing and leaves the layer
// not ready. While the panel shows, its backdrop takes every touch.
class LumoraAds : public mw::Layer {
public:
    static LumoraAds* create();

    LumoraAds();
    ~LumoraAds() override;
    bool init() override;

    // Whether the launch panel is to be shown once built; set before startAdLoad.
    void setShowLaunchAd(bool show);
    // Builds the ad from the cached answer, or asks the web service for one.
    void startAdLoad();
    void getResultFromURL(const std::string& url);
    void onHttpRequestCompleted(const mw::HttpResponse& response);

    void initAds();
    void initLaunchAd();
    void loadLaunchAd();
    void setLaunchAdVisible(bool visible);
    bool isShowingLauchAd() const;
    // An answer is there and the panels are built.
    bool isAdReady() const;

    void onPreLoadImage();
    void onFinishLoadLaunchImage(mw::Texture2D* texture);
    void launchAdClickCallback(mw::Ref* sender);
    void launchHideCallback(mw::Ref* sender);

    // The launch picture's button inside the frame, or null before the picture came.
    mw::Node* getLaunchPicture() const;

private:
    // Takes the two addresses from a parsed answer; false when it is not usable.
    bool readAnswer();
    void addBackdrop();
    void addSpinner();
    void addFrame();
    void addCloseButton();

    bool adReady = false;
    bool showLaunchAd = false;
    mw::Size visibleSize;
    mw::Vec2 visibleOrigin;
    mw::RefPtr<mw::Sprite> launchAdNode;
    std::string responseText;
    std::string thumbnailUrl;
    std::string appUrl;
    rapidjson::Document answer;
    mw::RefPtr<mw::Menu> launchMenu;
    bool launchImageRequested = false;
    mw::RefPtr<mw::Node> _launchPicture;
};
