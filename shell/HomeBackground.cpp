/*
 * Loads the picture, centres it on the visible area and stretches it to fit, giving null when
 * loading fails.
 */
#include "shell/HomeBackground.h"

#include "mw/Log.h"
#include "mw/Size.h"
#include "mw/Sprite.h"
#include "mw/Vec2.h"

namespace {
constexpr const char* kPicture = "Graphics/background_home.png";
} // namespace

mw::Sprite* HomeBackground::create(const mw::Size& visibleSize, const mw::Vec2& visibleOrigin)
{
    auto* background = mw::Sprite::create(kPicture);
    if (background == nullptr) {
        mw::log("missing picture %s", kPicture);
        return nullptr;
    }
    const mw::Size picture = background->getContentSize();
    background->setPosition(visibleOrigin + mw::Vec2(visibleSize.width / 2, visibleSize.height / 2));
    // Keeps an empty picture size out of the division. A 640 by 960 picture over a 320 by 960 area
    // scales by 0.5 and 1, so its proportions are not kept.
    if (picture.width > 0 && picture.height > 0) {
        background->setScale(visibleSize.width / picture.width, visibleSize.height / picture.height);
    }
    return background;
}
