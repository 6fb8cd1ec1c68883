#include "modes/HintCard.h"

#include "shell/Services.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/EventDispatcher.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/Label.h"
#include "mw/Sprite.h"

#include <algorithm>

namespace {

constexpr const char* kCardPicture = "Graphics/blank.png";
constexpr const char* kTitle = "How to play";
constexpr float kTitleSize = 24;
constexpr float kSideMargin = 20;
constexpr float kPadding = 12;
constexpr float kTitleHeight = 30;
constexpr float kLineHeight = 34;
constexpr float kIconSize = 28;
// Between the mascot's head and the path of "ready" and "go".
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
    if (size.width > 0 && size.height > 0) {
        block->setScale(w / size.width, h / size.height);
    }
    block->setOpacity(kCardOpacity);
    return block;
}

HintCard* HintCard::showOnce(mw::Node* scene, const ModeHud::ScreenArea& area, const BoolSetting& shown,
                             std::span<const Line> lines)
{
    mw::SettingsStore& settings = Services::settings();
    if (settings.getBoolForKey(shown.key, shown.defaultValue)) {
        return nullptr;
    }
    HintCard* card = mw::makeObjectWith<HintCard>([&](HintCard& self) { return self.initWithLines(area, lines); });
    if (!card) {
        return nullptr;
    }
    settings.setBoolForKey(shown.key, true);
    scene->addChild(card, kZOrder);
    return card;
}

bool HintCard::initWithLines(const ModeHud::ScreenArea& area, std::span<const Line> lines)
{
    if (!Node::init()) {
        return false;
    }
    const float width = area.size.width - 2 * kSideMargin;
    const float height = 2 * kPadding + kTitleHeight + kLineHeight * static_cast<float>(lines.size());
    setContentSize(mw::Size(width, height));
    setAnchorPoint(mw::Vec2::ANCHOR_MIDDLE);
    setPosition(area.origin + mw::Vec2(area.size.width / 2, kCentreY));

    if (mw::Sprite* card = backing(width, height)) {
        addChild(card, 1);
    }
    if (mw::Label* title = ModeHud::makeLabel(kTitle, kTitleSize)) {
        title->setColor(kTitleColor);
        title->setPosition(width / 2, height - kPadding - kTitleHeight / 2);
        addChild(title, 2);
    }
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
    if (_touchListener) {
        mw::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
        _touchListener = nullptr;
    }
    Node::onExit();
}

void HintCard::dismiss()
{
    if (getParent()) {
        removeFromParent();
    }
}
