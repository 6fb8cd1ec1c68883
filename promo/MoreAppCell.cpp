/*
 * Builds one row of an app list from a JSON text and swaps its turning icon for the app's picture
 * once that has been fetched. After create(), initCell() must run before the row shows anything:
 * it checks and copies the fields, stores the row's size and hands over to createCell(), which
 * adds the children and starts the image load. The loader answers through onFinishLoadImage().
 * Selection is kept nowhere but in the visibility of the highlight sprite, and active() passes the
 * stored address to the host.
 */
#include "promo/MoreAppCell.h"

#include "promo/AdAnswer.h"
#include "promo/AdLayout.h"
#include "shell/AdvertisementWrapper.h"
#include "promo/AsyncImageLoader.h"

#include "mw/Color3B.h"
#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/Label.h"
#include "mw/Sprite.h"
#include "mw/Texture2D.h"

namespace {

constexpr float kIconTurnSeconds = 1.0f;
constexpr float kEdge = 5.0f;
// Taken off the thumbnail's side as a whole, so a row 100 high shows a 90 x 90 picture with 5 free
// on each side.
constexpr float kThumbnailInset = 10.0f;
constexpr const char* kFont = "Arial";
constexpr float kTitleFontSize = 20;
constexpr float kDescriptionFontSize = 15;
const mw::Color3B kTextColour{0, 0, 0};

// A sprite of the picture file with its anchor at anchor, or null when the file fails.
mw::Sprite* pictureAt(const char* file, const mw::Vec2& anchor, const mw::Vec2& position)
{
    mw::Sprite* sprite = mw::Sprite::create(file);
    if (sprite) {
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(position);
    }
    return sprite;
}

} // namespace

MoreAppCell* MoreAppCell::create()
{
    return mw::makeObject<MoreAppCell>();
}

bool MoreAppCell::init()
{
    if (!Node::init()) {
        return false;
    }
    visibleSize = mw::Director::getInstance()->getVisibleSize();
    visibleOrigin = mw::Director::getInstance()->getVisibleOrigin();
    return true;
}

bool MoreAppCell::initCell(const std::string& json, float width, float height)
{
    // The content size gives the row the bounding box that the gallery tests touches against.
    setContentSize(mw::Size(width, height));
    if (!AdAnswer::parse(answer, json) ||
        !AdAnswer::isUsableObject(answer, {"appUrl", "thumbnailUrl", "title", "description", "star"})) {
        return false;
    }
    appUrl = AdAnswer::text(answer, "appUrl");
    thumbnailUrl = AdAnswer::text(answer, "thumbnailUrl");
    title = AdAnswer::shortened(AdAnswer::text(answer, "title"), kLongestTitle);
    description = AdAnswer::shortened(AdAnswer::text(answer, "description"), kLongestDescription);
    star = AdAnswer::text(answer, "star");
    // Stored before createCell(), because the add methods lay everything out from these two.
    cellWidth = width;
    cellHeight = height;
    return createCell();
}

// Expects the texts and the cell size to be set. A second call would add a second set of children.
bool MoreAppCell::createCell()
{
    addBackground();
    addTexts();
    addStars();
    addLoadingIcon();
    // Started last, so that loadingIcon already exists when onFinishLoadImage() comes to hide it.
    AsyncImageLoader::create()->loadImageWithUrl(this, thumbnailUrl, &MoreAppCell::onPreLoadImage,
                                                 &MoreAppCell::onFinishLoadImage);
    return true;
}

// The z orders of the row are shared by the add methods: background 0, texts, stars and badge 1,
// thumbnail 2, loading icon 3, and the highlight 4, above them all.
void MoreAppCell::addBackground()
{
    const mw::Vec2 bottomLeft(0, 0);
    if (mw::Sprite* background = pictureAt("LumoraAd/btn_top.png", bottomLeft, bottomLeft)) {
        AdLayout::scaleToSize(background, cellWidth, cellHeight);
        addChild(background, 0);
    }
    highlight = pictureAt("LumoraAd/btn_click.png", bottomLeft, bottomLeft);
    if (highlight) {
        AdLayout::scaleToSize(highlight, cellWidth, cellHeight);
        highlight->setVisible(false);
        addChild(highlight, 4);
    }
    // Anchored by its bottom-right corner: in a row 608 wide that corner is at (603, 5).
    if (mw::Sprite* badge = pictureAt("LumoraAd/btn_free.png", mw::Vec2(1, 0), mw::Vec2(cellWidth - kEdge, kEdge))) {
        addChild(badge, 1);
    }
}

void MoreAppCell::addTexts()
{
    // The leftmost h units belong to the square thumbnail, so both texts start at x = h. In a row
    // of 608 x 100 the description gets a box 508 wide, centred on y = 50, while the title hangs
    // from y = 95.
    const float h = cellHeight;
    mw::Label* titleLabel = mw::Label::createWithSystemFont(title, kFont, kTitleFontSize, mw::Size::ZERO,
                                                            mw::TextHAlignment::Left, mw::TextVAlignment::Top);
    titleLabel->setAnchorPoint(mw::Vec2(0, 1));
    titleLabel->setPosition(h, h - kEdge);
    titleLabel->setColor(kTextColour);
    addChild(titleLabel, 1);

    mw::Label* descriptionLabel =
        mw::Label::createWithSystemFont(description, kFont, kDescriptionFontSize, mw::Size(cellWidth - h, h),
                                        mw::TextHAlignment::Left, mw::TextVAlignment::Center);
    descriptionLabel->setAnchorPoint(mw::Vec2(0, 0.5f));
    descriptionLabel->setPosition(h, h / 2);
    descriptionLabel->setColor(kTextColour);
    addChild(descriptionLabel, 1);
}

void MoreAppCell::addStars()
{
    _starCount = AdAnswer::starCount(star, kMaxStars);
    for (int i = 0; i < _starCount; ++i) {
        mw::Sprite* starSprite = pictureAt("LumoraAd/star.png", mw::Vec2(0, 0), mw::Vec2(0, kEdge));
        // Each star uses the same file, so after one failure the rest are not tried.
        if (!starSprite) {
            return;
        }
        // Stars stand side by side from the thumbnail's right edge: 16 wide in a row 100 high,
        // they start at 100, 116, 132 and so on.
        starSprite->setPositionX(cellHeight + static_cast<float>(i) * starSprite->getContentSize().width);
        addChild(starSprite, 1);
    }
}

void MoreAppCell::addLoadingIcon()
{
    loadingIcon = pictureAt("LumoraAd/loading-img.png", mw::Vec2(0.5f, 0.5f), mw::Vec2(cellHeight / 2, cellHeight / 2));
    if (loadingIcon) {
        AdLayout::spinForever(loadingIcon, kIconTurnSeconds);
        addChild(loadingIcon, 3);
    }
}

void MoreAppCell::select()
{
    if (highlight) {
        highlight->setVisible(true);
    }
}

void MoreAppCell::deselect()
{
    if (highlight) {
        highlight->setVisible(false);
    }
}

bool MoreAppCell::isSelected() const
{
    // Without the highlight picture this stays false even after select().
    return highlight && highlight->isVisible();
}

void MoreAppCell::active()
{
    AdvertisementWrapper::showWebScreen(appUrl);
}

bool MoreAppCell::isLoadingIconShown() const
{
    return loadingIcon && loadingIcon->isVisible();
}

// Nothing to do before the load, as addLoadingIcon() has already put the turning icon in place.
void MoreAppCell::onPreLoadImage() {}

void MoreAppCell::onFinishLoadImage(mw::Texture2D* texture)
{
    // Without a usable picture the row stays as it is, with the icon still turning.
    if (!texture || texture->isEmpty()) {
        return;
    }
    // A later picture replaces the earlier one instead of piling up on it.
    if (_thumbnail) {
        _thumbnail->removeFromParent();
    }
    _thumbnail = mw::Sprite::createWithTexture(texture);
    _thumbnail->setPosition(cellHeight / 2, cellHeight / 2);
    AdLayout::scaleToSize(_thumbnail, cellHeight - kThumbnailInset, cellHeight - kThumbnailInset);
    addChild(_thumbnail, 2);
    if (loadingIcon) {
        loadingIcon->setVisible(false);
    }
}
