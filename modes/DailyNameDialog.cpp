/*
 * Builds a modal card with a text field and two buttons, and passes the player's answer to
 * DailyRuns. Both buttons end in close(), which takes the dialog off its parent and then runs the
 * owner's callback. A refused name is the one case that keeps the dialog open.
 */
#include "modes/DailyNameDialog.h"

#include "modes/HintCard.h"
#include "modes/ModeHud.h"
#include "shell/DailyRuns.h"

#include "mw/Color3B.h"
#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/Label.h"
#include "mw/Menu.h"
#include "mw/MenuItem.h"
#include "mw/Sprite.h"
#include "mw/ui/TextField.h"

namespace {

constexpr float kCardWidth = 400;
constexpr float kCardHeight = 260;
constexpr float kPromptSize = 24;
constexpr float kRuleSize = 16;
constexpr float kFieldSize = 28;
// kRule tells the player this same limit, so the two must change together.
constexpr int kLongestName = 16;
// Measured down from the card's top: 215 of its 260 leaves the buttons 45 above the bottom edge.
constexpr float kButtonDrop = 215;
constexpr mw::Color3B kNoticeColor{255, 150, 120};

} // namespace

DailyNameDialog* DailyNameDialog::create(std::function<void()> closed)
{
    return mw::makeObjectWith<DailyNameDialog>(
        [&closed](DailyNameDialog& dialog) { return dialog.initWith(std::move(closed)); });
}

bool DailyNameDialog::initWith(std::function<void()> closed)
{
    if (!Node::init()) {
        return false;
    }
    _closed = std::move(closed);
    auto* director = mw::Director::getInstance();
    const mw::Size size = director->getVisibleSize();
    const mw::Vec2 origin = director->getVisibleOrigin();
    const mw::Vec2 centre = origin + mw::Vec2(size.width / 2, size.height / 2);
    // Every touch around the card stops here.
    auto* blocker = mw::MenuItem::create();
    blocker->setContentSize(size);
    blocker->setPosition(centre);
    auto* blockerMenu = mw::Menu::create(blocker);
    blockerMenu->setPosition(mw::Vec2(0, 0));
    addChild(blockerMenu, 0);
    const float top = centre.y + kCardHeight / 2;
    if (mw::Sprite* card = HintCard::backing(kCardWidth, kCardHeight)) {
        card->setPosition(mw::Vec2(centre.x - kCardWidth / 2, top - kCardHeight));
        addChild(card, 1);
    }
    addTexts(centre.x, top);
    auto* buttons = mw::Menu::create(
        ModeHud::textButton(kOkText, {centre.x - kCardWidth / 4, top - kButtonDrop}, [this](mw::Ref*) { accept(); }),
        ModeHud::textButton(kCancelText, {centre.x + kCardWidth / 4, top - kButtonDrop},
                            [this](mw::Ref*) { cancel(); }));
    buttons->setPosition(mw::Vec2(0, 0));
    addChild(buttons, 2);
    // The card's picture may be missing, but without a field there is nothing to ask with, so
    // creation fails.
    return _field != nullptr;
}

void DailyNameDialog::addTexts(float centreX, float top)
{
    const auto text = [this, centreX](const std::string& words, float fontSize, float y) {
        mw::Label* label = ModeHud::makeLabel(words, fontSize);
        label->setPosition(mw::Vec2(centreX, y));
        addChild(label, 2);
        return label;
    };
    text(kPrompt, kPromptSize, top - 35);
    text(kRule, kRuleSize, top - 70);
    _notice = text("", kRuleSize, top - 160);
    _notice->setColor(kNoticeColor);
    // The present name is given as the placeholder, not as typed text, so typed() stays empty
    // until the player types.
    _field = mw::ui::TextField::create(DailyRuns::name(), ModeHud::kFont, kFieldSize);
    if (!_field) {
        return;
    }
    _field->setAnchorPoint(mw::Vec2(0.5f, 0.5f));
    _field->setPosition(mw::Vec2(centreX, top - 115));
    _field->setMaxLengthEnabled(true);
    _field->setMaxLength(kLongestName);
    addChild(_field.get(), 3);
    _field->attachWithIME();
}

std::string DailyNameDialog::typed() const
{
    return _field ? _field->getString() : std::string();
}

// An empty field skips rename() and keeps the present name. For other text rename() decides: on
// false the notice shows and the dialog stays, without nameChosen() being called.
void DailyNameDialog::accept()
{
    const std::string name = typed();
    if (!name.empty() && !DailyRuns::rename(name)) {
        _notice->setString(kRefused);
        // Typed afresh; the touch on OK took the keyboard from the field.
        _field->setString("");
        _field->attachWithIME();
        return;
    }
    DailyRuns::nameChosen();
    close();
}

// Cancelling counts as an answer too: nameChosen() is called just as after OK, while the name
// stays as it was and typed text is dropped.
void DailyNameDialog::cancel()
{
    DailyRuns::nameChosen();
    close();
}

void DailyNameDialog::close()
{
    // Leaving the parent may drop the last reference to the dialog; this one keeps it, and _closed
    // with it, alive until the callback has returned.
    mw::RefPtr<DailyNameDialog> self(this);
    if (_field) {
        _field->detachWithIME();
    }
    removeFromParent();
    if (_closed) {
        _closed();
    }
}
