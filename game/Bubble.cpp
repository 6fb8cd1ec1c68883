/*
 * Builds bubble sprites from a kind id and keeps the picture in step with it. The id picks the
 * frame, and applyDisplayScale derives the scale from the content size and bubbleType, so
 * objectWithID and setBubbleColor both set those first. Delayed recolouring and shaking run as
 * actions on the bubble itself and finish in callbacks.
 */
#include "game/Bubble.h"

#include "mw/CallFunc.h"
#include "mw/Create.h"
#include "mw/DelayTime.h"
#include "mw/Repeat.h"
#include "mw/ScaleTo.h"
#include "mw/Sequence.h"

#include <cstdio>

namespace {

constexpr float kShakePulseSeconds = 0.25f;
constexpr float kShakeGrowth = 0.2f;
constexpr float kOverlayScale = 1.2f;
constexpr int kOverlayZOrder = 3;

std::string numberedFrame(const char* format, int number)
{
    char name[64];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

} // namespace

Bubble* Bubble::objectWithID(int type, int column, int row)
{
    Bubble* bubble =
        mw::makeObjectWith<Bubble>([type](Bubble& self) { return self.initWithSpriteFrameName(frameName(type)); });
    if (!bubble) {
        return nullptr;
    }
    bubble->bubbleType = type;
    bubble->column = column;
    bubble->row = row;
    bubble->applyDisplayScale();
    bubble->setCascadeOpacityEnabled(true);
    return bubble;
}

std::string Bubble::frameName(int type)
{
    const std::optional<BubbleKind> kind = BubbleKinds::fromId(type);
    // An id outside the table still gets a name built from its number, and objectWithID returns
    // null if no sprite can be made from it.
    return kind ? BubbleKinds::frameName(*kind) : numberedFrame("bubble%d.png", type);
}

Bubble::~Bubble() = default;

void Bubble::setBubbleColor(int type)
{
    bubbleType = type;
    setSpriteFrame(frameName(type));
    applyDisplayScale();
    if (isSpecial(type)) {
        setPower(0);
    }
    // The listener comes last, so it hears of a bubble whose frame, scale and power already suit
    // the new kind.
    if (_kindListener) {
        _kindListener(*this);
    }
}

void Bubble::setBubbleColor(int type, float delay)
{
    runAction(mw::Sequence::create(mw::DelayTime::create(delay),
                                   mw::CallFunc::create([this, type] { setBubbleColor(type); })));
}

void Bubble::setPower(int newPower)
{
    // The power is stored first, so it holds even when no overlay can be made for it.
    power = newPower;
    if (newPower <= 0) {
        removeChildByName(kOverlayName, true);
        return;
    }
    mw::Sprite* overlay = mw::Sprite::createWithSpriteFrameName(numberedFrame("attachPower_%d.png", newPower));
    if (!overlay) {
        return;
    }
    overlay->setName(kOverlayName);
    overlay->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    overlay->setScale(kOverlayScale);
    addChild(overlay, kOverlayZOrder);
}

void Bubble::startShaking(float duration)
{
    shaking = true;
    const float scaleX = getScaleX();
    const float scaleY = getScaleY();
    // Each pulse is two scalings of 0.25 s, so a duration of 1 gives 4 pulses and 2 s of movement.
    // Every pulse returns to the scale read above.
    const int pulses = static_cast<int>(duration / kShakePulseSeconds);
    mw::FiniteTimeAction* pulse = nullptr;
    if (pulses > 0) {
        pulse = mw::Repeat::create(
            mw::Sequence::create(mw::ScaleTo::create(kShakePulseSeconds, scaleX + kShakeGrowth, scaleY + kShakeGrowth),
                                 mw::ScaleTo::create(kShakePulseSeconds, scaleX, scaleY)),
            static_cast<unsigned>(pulses));
    }
    runAction(mw::Sequence::create(pulse, mw::CallFunc::create([this] { shaking = false; })));
}

void Bubble::disconnectBubble()
{
    // A neighbour's link is cleared only if it still points here, so one since joined to another
    // bubble keeps its new link. Neighbours that are not null must still exist, since they are
    // read.
    if (topLeft && topLeft->bottomRight == this) topLeft->bottomRight = nullptr;
    if (topRight && topRight->bottomLeft == this) topRight->bottomLeft = nullptr;
    if (left && left->right == this) left->right = nullptr;
    if (right && right->left == this) right->left = nullptr;
    if (bottomLeft && bottomLeft->topRight == this) bottomLeft->topRight = nullptr;
    if (bottomRight && bottomRight->topLeft == this) bottomRight->topLeft = nullptr;
}

void Bubble::applyDisplayScale()
{
    const mw::Size frame = getContentSize();
    if (frame.width <= 0 || frame.height <= 0) {
        return;
    }
    // A 72 x 72 frame is scaled by 0.5 both ways, or by 0.5 across and about 0.44 down for a
    // blank.
    const float shownHeight = bubbleType == kBlank ? kBlankDisplayHeight : kDisplaySize;
    setScale(kDisplaySize / frame.width, shownHeight / frame.height);
}
