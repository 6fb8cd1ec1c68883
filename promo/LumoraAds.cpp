/*
 * Builds the launch ad panel and takes it from the service's answer to the player's tap.
 * startAdLoad finds the addresses in GlobalConfig or posts a request that is answered in
 * onHttpRequestCompleted, and both ways build the panel through initAds. The panel's parts hang
 * from launchAdNode and are placed relative to the middle of the screen. The picture comes
 * separately through AsyncImageLoader, asked for only once the panel is to be seen, and is put
 * into launchMenu when it arrives.
 */
#include "promo/LumoraAds.h"

#include "shell/GlobalConfig.h"
#include "promo/AdAnswer.h"
#include "promo/AdLayout.h"
#include "promo/AdServiceClient.h"
#include "shell/AdvertisementWrapper.h"
#include "promo/AsyncImageLoader.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/EventListenerKeyboard.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/Log.h"
#include "mw/Menu.h"
#include "mw/MenuItemImage.h"
#include "mw/MenuItemSprite.h"
#include "mw/Sprite.h"
#include "mw/Texture2D.h"

namespace {

constexpr float kSpinnerTurnSeconds = 1.5f;
constexpr float kFrameShare = 0.7f;
// Taken off the whole width and height, which leaves 5 points between picture and frame edge on
// each side.
constexpr float kPictureInset = 10.0f;
constexpr float kCloseButtonScale = 0.6f;
constexpr std::uint8_t kBackdropOpacity = 200;

// A menu at (0, 0) holding one item at item z-order 3, or null without the item.
mw::Menu* menuOf(mw::MenuItem* item)
{
    // An item whose image could not be made arrives here as null; the panel is then built without
    // that part.
    if (!item) {
        return nullptr;
    }
    mw::Menu* menu = mw::Menu::create();
    menu->setPosition(0, 0);
    menu->addChild(item, 3);
    return menu;
}

} // namespace

LumoraAds* LumoraAds::create()
{
    return mw::makeObject<LumoraAds>();
}

LumoraAds::LumoraAds()
{
    mw::logInfo("Initialize Ads!");
}

LumoraAds::~LumoraAds() = default;

bool LumoraAds::init()
{
    if (!Layer::init()) {
        return false;
    }
    // Read once; the later layout works from these values.
    visibleSize = mw::Director::getInstance()->getVisibleSize();
    visibleOrigin = mw::Director::getInstance()->getVisibleOrigin();
    adReady = false;
    showLaunchAd = false;
    return true;
}

void LumoraAds::setShowLaunchAd(bool show)
{
    showLaunchAd = show;
}

void LumoraAds::startAdLoad()
{
    const GlobalConfig* config = GlobalConfig::getInstance();
    if (config->adCached) {
        adReady = true;
        appUrl = config->cachedAdAppUrl;
        thumbnailUrl = config->cachedAdThumbnailUrl;
        initAds();
        return;
    }
    adReady = false;
    // Without a service address the URL is "", nothing is posted, and the layer stays not ready.
    getResultFromURL(AdServiceClient::urlFor(AdServiceClient::kLaunchAdPath));
}

void LumoraAds::getResultFromURL(const std::string& url)
{
    // The completion holds the layer, so an answer arriving after the scene
    // has gone meets a live object (and is dropped by its tag).
    mw::RefPtr<LumoraAds> self(this);
    AdServiceClient::postRequestParams(
        url, [self](const mw::HttpResponse& response) { self->onHttpRequestCompleted(response); });
}

void LumoraAds::onHttpRequestCompleted(const mw::HttpResponse& response)
{
    // Returning here changes nothing: adReady is still false from startAdLoad, and no ad is
    // cached.
    if (!response.succeeded || response.tag != GlobalConfig::getInstance()->getSceneTag()) {
        return;
    }
    responseText = response.bodyText();
    mw::logInfo("%s", responseText.c_str());
    // The order counts, since readAnswer looks at the document that parse has just filled.
    if (!AdAnswer::parse(answer, responseText) || !readAnswer()) {
        adReady = false;
        return;
    }
    initAds();
    adReady = true;
    GlobalConfig* config = GlobalConfig::getInstance();
    // Reached only with a usable answer, so after a failed one the next title scene asks again.
    config->adCached = true;
    config->cachedAdAppUrl = appUrl;
    config->cachedAdThumbnailUrl = thumbnailUrl;
}

bool LumoraAds::readAnswer()
{
    // Checked before either address is assigned, so a refused answer leaves the earlier ones as
    // they were.
    if (!AdAnswer::isUsableObject(answer, {"thumbnailUrl", "appUrl"})) {
        return false;
    }
    thumbnailUrl = AdAnswer::text(answer, "thumbnailUrl");
    appUrl = AdAnswer::text(answer, "appUrl");
    return true;
}

void LumoraAds::initAds()
{
    initLaunchAd();
}

void LumoraAds::initLaunchAd()
{
    // A second build replaces the first; removing the node takes its backdrop, buttons and picture
    // with it.
    if (launchAdNode) {
        launchAdNode->removeFromParent();
    }
    // A sprite without an image serves as the container. It sits mid-screen, so children at (0, 0)
    // are centred: on a 640 x 960 screen with origin (0, 0) it stands at (320, 480).
    launchAdNode = mw::Sprite::create();
    launchAdNode->setPosition(visibleOrigin.x + visibleSize.width / 2, visibleOrigin.y + visibleSize.height / 2);
    addChild(launchAdNode, 10);
    addBackdrop();
    addSpinner();
    addFrame();
    // Z-order 10 puts the picture over the backdrop and spinner at 1, and under the frame at 20
    // and the close button at 21.
    launchMenu = mw::Menu::create();
    launchMenu->setPosition(0, 0);
    launchAdNode->addChild(launchMenu, 10);
    addCloseButton();

    // Both are reset before any load: the new menu has no picture yet, and a cached texture calls
    // onFinishLoadLaunchImage from inside loadLaunchAd. For the same reason launchMenu has to
    // exist by now.
    launchImageRequested = false;
    _launchPicture = nullptr;
    if (showLaunchAd) {
        loadLaunchAd();
    }
    // The load above has already set launchImageRequested, so this does not start a second one.
    setLaunchAdVisible(showLaunchAd);
}

void LumoraAds::addBackdrop()
{
    // A menu item rather than a sprite, so that it takes touches; it has no callback, and tapping
    // it does nothing.
    mw::MenuItemImage* backdrop = mw::MenuItemImage::create("Graphics/blank.png", "Graphics/blank.png");
    if (backdrop) {
        backdrop->setPosition(0, 0);
        AdLayout::scaleToSize(backdrop, visibleSize.width, visibleSize.height);
        backdrop->setOpacity(kBackdropOpacity);
    }
    if (mw::Menu* menu = menuOf(backdrop)) {
        launchAdNode->addChild(menu, 1);
    }
}

void LumoraAds::addSpinner()
{
    if (mw::Sprite* spinner = mw::Sprite::create("LumoraAd/loading.png")) {
        spinner->setPosition(0, 0);
        AdLayout::spinForever(spinner, kSpinnerTurnSeconds);
        launchAdNode->addChild(spinner, 1);
    }
}

void LumoraAds::addFrame()
{
    if (mw::Sprite* frame = mw::Sprite::create("LumoraAd/border.png")) {
        frame->setPosition(0, 0);
        AdLayout::scaleToSize(frame, kFrameShare * visibleSize.width, kFrameShare * visibleSize.height);
        launchAdNode->addChild(frame, 20);
    }
}

void LumoraAds::addCloseButton()
{
    // The lambda holds a bare this, as the button belongs to the layer's own node tree; a counted
    // reference would form a ring that keeps the layer alive.
    mw::MenuItemImage* close = mw::MenuItemImage::create("LumoraAd/buttonx.png", "LumoraAd/buttonx.png",
                                                         [this](mw::Ref* sender) { launchHideCallback(sender); });
    if (close) {
        // Half the frame's size from the centre is its top right corner: on 640 x 960 the frame is
        // 448 x 672 and the button sits at (224, 336).
        close->setPosition(kFrameShare / 2 * visibleSize.width, kFrameShare / 2 * visibleSize.height);
        close->setScale(kCloseButtonScale);
    }
    if (mw::Menu* menu = menuOf(close)) {
        launchAdNode->addChild(menu, 21);
    }
}

void LumoraAds::loadLaunchAd()
{
    AsyncImageLoader::create()->loadImageWithUrl(this, thumbnailUrl, &LumoraAds::onPreLoadImage,
                                                 &LumoraAds::onFinishLoadLaunchImage);
    // Records that the picture was asked for, not that it came, so hiding and showing the panel
    // does not ask again.
    launchImageRequested = true;
}

void LumoraAds::setLaunchAdVisible(bool visible)
{
    if (!launchAdNode) {
        return;
    }
    // A panel built hidden has not asked for its picture; the first showing does.
    if (visible && !launchImageRequested) {
        loadLaunchAd();
    }
    launchAdNode->setVisible(visible);
}

bool LumoraAds::isShowingLauchAd() const
{
    return launchAdNode && launchAdNode->isVisible();
}

bool LumoraAds::isAdReady() const
{
    return adReady;
}

mw::Node* LumoraAds::getLaunchPicture() const
{
    return _launchPicture;
}

// Nothing to do while waiting, since addSpinner has already put the spinner where the picture will
// cover it.
void LumoraAds::onPreLoadImage() {}

void LumoraAds::onFinishLoadLaunchImage(mw::Texture2D* texture)
{
    if (!launchMenu || !texture || texture->isEmpty()) {
        return;
    }
    // Two sprites over one texture, because a node can have only one parent and the item needs one
    // for each state.
    mw::MenuItemSprite* picture =
        mw::MenuItemSprite::create(mw::Sprite::createWithTexture(texture), mw::Sprite::createWithTexture(texture),
                                   [this](mw::Ref* sender) { launchAdClickCallback(sender); });
    picture->setPosition(0, 0);
    AdLayout::scaleToSize(picture, kFrameShare * visibleSize.width - kPictureInset,
                          kFrameShare * visibleSize.height - kPictureInset);
    // A picture that comes later replaces the earlier one instead of lying on top of it.
    if (_launchPicture) {
        _launchPicture->removeFromParent();
    }
    _launchPicture = picture;
    launchMenu->addChild(picture, 2);
}

void LumoraAds::launchAdClickCallback(mw::Ref*)
{
    mw::logInfo("open link");
    // Hidden before the host opens the page, so the title is uncovered when the player returns.
    setLaunchAdVisible(false);
    AdvertisementWrapper::showWebScreen(appUrl);
}

void LumoraAds::launchHideCallback(mw::Ref*)
{
    // Only hides: the node tree and picture stay, and setLaunchAdVisible(true) can bring them back
    // without a load.
    setLaunchAdVisible(false);
}
