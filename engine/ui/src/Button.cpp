/*
 * Draws a button from up to three stacked sprites and an optional label. Widget keeps the enabled
 * and pressed state and calls the two hooks here when it changes; both lead to showCurrentPicture,
 * which leaves one sprite visible. A new title text, size or font replaces the label, while a new
 * colour is applied to the existing one.
 */
#include "mw/ui/Button.h"

#include "mw/Create.h"

namespace mw {
namespace ui {

namespace {
const Color3B pressedTint{190, 190, 190};
}

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage)
{
    return makeObjectWith<Button>(
        [&](Button& button) { return button.init(normalImage, pressedImage, disabledImage); });
}

bool Button::init(const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage)
{
    if (!Widget::init()) return false;
    _normal = addPicture(normalImage);
    if (!_normal) return false;
    setContentSize(_normal->getContentSize());
    // The content size was still unset when addPicture placed this first sprite, so it is centred
    // again here. The other two are added after the size is known.
    _normal->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    _pressed = addPicture(pressedImage);
    _disabled = addPicture(disabledImage);
    setTouchEnabled(true);
    showCurrentPicture();
    return true;
}

void Button::setTitleText(const std::string& text)
{
    _titleText = text;
    rebuildTitle();
}

void Button::setTitleFontSize(float size)
{
    _titleFontSize = size;
    rebuildTitle();
}

void Button::setTitleFontName(const std::string& name)
{
    _titleFontName = name;
    rebuildTitle();
}

void Button::setTitleColor(const Color3B& color)
{
    _titleColor = color;
    // The stored colour also reaches labels that rebuildTitle makes later.
    if (_title) _title->setColor(color);
}

void Button::onPressStateChanged()
{
    showCurrentPicture();
}

void Button::onEnabledChanged()
{
    showCurrentPicture();
}

Sprite* Button::addPicture(const std::string& file)
{
    // An optional picture that is unnamed or fails to load stays null, and showCurrentPicture
    // falls back to the normal one.
    if (file.empty()) return nullptr;
    Sprite* picture = Sprite::create(file);
    if (picture == nullptr) return nullptr;
    picture->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(picture, 0);
    return picture;
}

void Button::showCurrentPicture()
{
    Sprite* shown = _normal;
    // Disabled wins over pressed.
    if (!isEnabled() && _disabled)
        shown = _disabled;
    else if (isHighlighted() && _pressed)
        shown = _pressed;
    for (Sprite* picture : {_normal.get(), _pressed.get(), _disabled.get()}) {
        if (picture) picture->setVisible(picture == shown);
    }
    const bool darken = isHighlighted() && !_pressed && isEnabled();
    _normal->setColor(darken ? pressedTint : Color3B::WHITE);
}

void Button::rebuildTitle()
{
    // The old label must leave the children before its pointer is dropped, or it would stay on
    // screen under the new one.
    if (_title) removeChild(_title);
    _title = nullptr;
    if (_titleText.empty()) return;
    _title = createTextLabel(_titleText, _titleFontName, _titleFontSize);
    if (!_title) return;
    _title->setColor(_titleColor);
    _title->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(_title, 1);
}

} // namespace ui
} // namespace mw
