/*
 * Turns scores into short-lived labels that float up from the place of a burst or drop. burst and
 * drop decide what to say and in which colour, and rise builds, places and animates the label.
 * attach must come first, since without a parent rise shows nothing.
 */
#include "game/BurstFeedback.h"

#include "mw/CallFunc.h"
#include "mw/DelayTime.h"
#include "mw/FadeOut.h"
#include "mw/Label.h"
#include "mw/MoveBy.h"
#include "mw/Sequence.h"
#include "mw/Spawn.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kFont = "fonts/UVN Da Lat.ttf";
constexpr float kRiseHeight = 56;
constexpr float kFadeShare = 0.45f;
constexpr float kSideMargin = 12;
// The streak's text stands above the points of the same burst.
constexpr float kComboAbove = 34;
const mw::Color3B kBurstColor{255, 236, 120};
const mw::Color3B kDropColor{150, 235, 255};
const mw::Color3B kComboColor{255, 150, 60};
// A dark rim keeps the texts readable over bubbles of every colour.
const mw::Color3B kRimColor{40, 20, 10};
constexpr float kRimWidth = 2;

// Falls back to a system font when the font file gives no label; the result can still be null,
// which rise checks.
mw::Label* makeText(const std::string& text, float size)
{
    if (mw::Label* label = mw::Label::createWithTTF(text, kFont, size)) {
        return label;
    }
    return mw::Label::createWithSystemFont(text, "Arial", size);
}

} // namespace

void BurstFeedback::attach(mw::Node* parent, float left, float width, Remover remove)
{
    _parent = parent;
    _left = left;
    _width = width;
    _remove = std::move(remove);
    // Forgetting the last streak lets the first combo after a new attach show, even if its count
    // equals the old one.
    _shownCombo = 0;
}

void BurstFeedback::burst(int points, int comboCount, const mw::Vec2& where)
{
    if (points > 0) {
        rise("+" + std::to_string(points), kPointsFontSize, where, kBurstColor);
    }
    if (comboCount >= 2 && comboCount != _shownCombo) {
        rise("Combo x" + std::to_string(comboCount), kComboFontSize, where + mw::Vec2(0, kComboAbove), kComboColor);
    }
    // Stored even when nothing is shown, so counts of 1, 2, 2, 3 show x2 and x3 once each, and a
    // streak that starts over can show x2 again.
    _shownCombo = comboCount;
}

void BurstFeedback::drop(int points, const mw::Vec2& where)
{
    if (points > 0) {
        rise("+" + std::to_string(points), kPointsFontSize, where, kDropColor);
    }
}

void BurstFeedback::rise(const std::string& text, float size, const mw::Vec2& where, const mw::Color3B& color)
{
    if (!_parent) {
        return;
    }
    mw::Label* label = makeText(text, size);
    if (!label) {
        return;
    }
    label->setColor(color);
    label->enableOutline(kRimColor, kRimWidth);
    const float half = label->getContentSize().width / 2 + kSideMargin;
    // Keeps the whole text in view: a label 100 wide has a half of 62, so in a width of 400 from 0
    // its centre stays between 62 and 338. A text too wide for that is centred, which also keeps
    // the clamp's bounds in order.
    const float x = _width > 2 * half ? std::clamp(where.x, _left + half, _left + _width - half) : _left + _width / 2;
    label->setPosition(x, where.y);
    _parent->addChild(label, kZOrder);
    // The fade takes 0.405 s after a wait of 0.495 s, so it ends together with the 0.9 s rise.
    const float fade = kRiseSeconds * kFadeShare;
    label->runAction(mw::Sequence::create(
        mw::Spawn::create(mw::MoveBy::create(kRiseSeconds, {0, kRiseHeight}),
                          mw::Sequence::create(mw::DelayTime::create(kRiseSeconds - fade), mw::FadeOut::create(fade))),
        mw::CallFunc::create([this, label] {
            // Runs after the rise through the captured this, so this object must outlive its
            // labels' actions.
            if (_remove) {
                _remove(label);
            }
        })));
}
