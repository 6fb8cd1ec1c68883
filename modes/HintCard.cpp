/*
 * Builds a card of picture-and-text lines, puts it into a scene and takes it off again at a touch
 * or after a delay. showOnce() asks the settings store first and hands over to show(), which makes
 * the card through initWithLines() and starts its timer. initWithLines() sizes the card from the
 * number of lines and lays it out from the top down, with addLine() for each row. The touch
 * listener, which lives from onEnter() to onExit(), and the timer both end in dismiss().
 */
#include "modes/HintCard.h"

#include "shell/Services.h"

#include "mw/CallFunc.h"
#include "mw/Create.h"
#include "mw/DelayTime.h"
#include "mw/Director.h"
#include "mw/EventDispatcher.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/Label.h"
#include "mw/Sequence.h"
#include "mw/Sprite.h"

#include <algorithm>

namespace {

constexpr const char* kCardPicture = "Graphics/blank.png";
constexpr float kTitleSize = 24;
constexpr float kSideMargin = 20;
constexpr float kPadding = 12;
constexpr float kTitleHeight = 30;
constexpr float kLineHeight = 34;
constexpr float kIconSize = 28;
// Above the danger line, below the middle of the screen.
constexpr float kCentreY = 302;
const mw::Color3B kTitleColor{255, 226, 110};
constexpr std::uint8_t kCardOpacity = 190;

} // namespace

mw::Sprite* HintCard::backing(float w, float h)
{
    mw::Sprite* block = mw::Sprite::create(kCardPicture);
    if (!block) {
        return nullptr;
    }
    const mw::Size size = block->getContentSize();
    block->setAnchorPoint(mw::Vec2(0, 0));
    // A picture without a size keeps its scale, since the division below would have zero under it.
    if (size.width > 0 && size.height > 0) {
        block->setScale(w / size.width, h / size.height);
    }
    block->setOpacity(kCardOpacity);
    return block;
}

HintCard* HintCard::showOnce(mw::Node* scene, const ModeHud::ScreenArea& area, const BoolSetting& shown,
                             const char* title, std::span<const Line> lines)
{
    mw::SettingsStore& settings = Services::settings();
    if (settings.getBoolForKey(shown.key, shown.defaultValue)) {
        return nullptr;
    }
    HintCard* card = show(scene, area, title, lines);
    // The setting is written only once a card exists, so a card that could not be made is offered
    // again next time.
    if (card) {
        settings.setBoolForKey(shown.key, true);
    }
    return card;
}

HintCard* HintCard::show(mw::Node* scene, const ModeHud::ScreenArea& area, const char* title,
                         std::span<const Line> lines, int zOrder)
{
    HintCard* card =
        mw::makeObjectWith<HintCard>([&](HintCard& self) { return self.initWithLines(area, title, lines); });
    if (card) {
        scene->addChild(card, zOrder);
        card->runAction(mw::Sequence::create(mw::DelayTime::create(kShownSeconds),
                                             mw::CallFunc::create([card] { card->dismiss(); })));
    }
    return card;
}

bool HintCard::initWithLines(const ModeHud::ScreenArea& area, const char* title, std::span<const Line> lines)
{
    if (!Node::init()) {
        return false;
    }
    const float width = area.size.width - 2 * kSideMargin;
    // Two lines give 2 * 12 + 30 + 34 * 2 = 122 points.
    const float height = 2 * kPadding + kTitleHeight + kLineHeight * static_cast<float>(lines.size());
    setContentSize(mw::Size(width, height));
    setAnchorPoint(mw::Vec2::ANCHOR_MIDDLE);
    setPosition(area.origin + mw::Vec2(area.size.width / 2, kCentreY));

    if (mw::Sprite* card = backing(width, height)) {
        addChild(card, 1);
    }
    if (mw::Label* heading = ModeHud::makeLabel(title, kTitleSize)) {
        heading->setColor(kTitleColor);
        heading->setPosition(width / 2, height - kPadding - kTitleHeight / 2);
        addChild(heading, 2);
    }
    // The middle of the first row: 122 - 12 - 30 - 17 = 63 for two lines. The second is then at
    // 29, which leaves the padding of 12 under its row.
    float y = height - kPadding - kTitleHeight - kLineHeight / 2;
    for (const Line& line : lines) {
        addLine(line, y, width);
        y -= kLineHeight;
    }
    return true;
}

void HintCard::addLine(const Line& line, float y, float width)
{
    const float iconX = kPadding + kIconSize / 2;
    if (mw::Sprite* icon = mw::Sprite::createWithSpriteFrameName(line.iconFrame)) {
        const mw::Size size = icon->getContentSize();
        // Scaling by the longer side keeps the shape: a 56 x 40 picture is halved to 28 x 20.
        const float longest = std::max(size.width, size.height);
        if (longest > 0) {
            icon->setScale(kIconSize / longest);
        }
        icon->setPosition(iconX, y);
        addChild(icon, 2);
    }
    if (mw::Label* text = ModeHud::makeLabel(line.text, kFontSize)) {
        text->setAnchorPoint(mw::Vec2(0, 0.5f));
        text->setPosition(iconX + kIconSize / 2 + kPadding, y);
        // The text starts at 26 + 14 + 12 = 52. On a card 440 wide that leaves 440 - 52 - 12 =
        // 376, so a text of 470 is shrunk to 0.8; a shorter one is never enlarged.
        const float room = width - text->getPositionX() - kPadding;
        const float textWidth = text->getContentSize().width;
        if (textWidth > room && textWidth > 0) {
            text->setScale(room / textWidth);
        }
        addChild(text, 2);
    }
}

void HintCard::onEnter()
{
    Node::onEnter();
    _touchListener = mw::EventListenerTouchOneByOne::create();
    _touchListener->onTouchBegan = [this](mw::Touch*, mw::Event*) {
        dismiss();
        return false;
    };
    mw::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener.get(),
                                                                                              this);
}

void HintCard::onExit()
{
    // Dropping the listener here keeps it paired with onEnter(), which makes a new one each time.
    if (_touchListener) {
        mw::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
        _touchListener = nullptr;
    }
    Node::onExit();
}

void HintCard::dismiss()
{
    // A touch and the timer can both lead here, so the second call finds no parent and does
    // nothing.
    if (getParent()) {
        removeFromParent();
    }
}
