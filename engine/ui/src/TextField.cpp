#include "mw/ui/TextField.h"

#include "mw/Create.h"
#include "mw/Touch.h"
#include "mw/ui/TextInput.h"

#include <algorithm>

namespace mw {
namespace ui {

namespace {

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t codePointCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !isContinuationByte(c); }));
}

// The bytes of the first `count` code points of text.
std::size_t bytesOfCodePoints(const std::string& text, std::size_t count)
{
    std::size_t bytes = 0;
    while (bytes < text.size()) {
        if (!isContinuationByte(text[bytes])) {
            if (count == 0) break;
            --count;
        }
        ++bytes;
    }
    return bytes;
}

} // namespace

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize)
{
    return makeObjectWith<TextField>([&](TextField& field) { return field.init(placeholder, fontName, fontSize); });
}

bool TextField::init(const std::string& placeholder, const std::string& fontName, float fontSize)
{
    if (!Widget::init()) return false;
    _placeholder = placeholder;
    _label = createTextLabel(placeholder, fontName, fontSize);
    if (!_label) return false;
    addChild(_label, 0);
    setTouchEnabled(true);
    refreshLabel();
    return true;
}

TextField::~TextField()
{
    if (TextInput::attachedField() == this) TextInput::setAttachedField(nullptr);
}

void TextField::setString(const std::string& text)
{
    _text = text;
    if (_maxLengthEnabled) _text.resize(bytesOfCodePoints(_text, static_cast<std::size_t>(_maxLength)));
    refreshLabel();
}

void TextField::setPlaceHolder(const std::string& placeholder)
{
    _placeholder = placeholder;
    refreshLabel();
}

void TextField::setTextColor(const Color3B& color)
{
    _textColor = color;
    refreshLabel();
}

void TextField::setMaxLengthEnabled(bool enabled)
{
    _maxLengthEnabled = enabled;
    setString(_text);
}

void TextField::setMaxLength(int length)
{
    _maxLength = std::max(0, length);
    setString(_text);
}

void TextField::attachWithIME()
{
    if (isAttached()) return;
    if (TextField* other = TextInput::attachedField()) other->detachWithIME();
    TextInput::setAttachedField(this);
    report(EventType::AttachWithIme);
}

void TextField::detachWithIME()
{
    if (!isAttached()) return;
    TextInput::setAttachedField(nullptr);
    report(EventType::DetachWithIme);
}

bool TextField::isAttached() const
{
    return TextInput::attachedField() == this;
}

void TextField::insertText(const std::string& typed)
{
    if (!isAttached()) return;
    const std::size_t lineBreak = typed.find_first_of("\r\n");
    const std::string line = typed.substr(0, lineBreak);
    const std::string taken = line.substr(0, bytesOfCodePoints(line, roomLeft()));
    if (!taken.empty()) {
        _text += taken;
        refreshLabel();
        report(EventType::InsertText);
    }
    if (lineBreak != std::string::npos) detachWithIME();
}

void TextField::deleteBackward()
{
    if (!isAttached() || _text.empty()) return;
    std::size_t last = _text.size() - 1;
    while (last > 0 && isContinuationByte(_text[last])) --last;
    _text.erase(last);
    refreshLabel();
    report(EventType::DeleteBackward);
}

void TextField::onExit()
{
    detachWithIME();
    Widget::onExit();
}

bool TextField::onWidgetTouchBegan(Touch* touch)
{
    if (Widget::onWidgetTouchBegan(touch)) return true;
    detachWithIME();
    return false;
}

void TextField::onWidgetTouchEnded(Touch* touch)
{
    Widget::onWidgetTouchEnded(touch);
    if (isEnabled() && hitTest(touch->getLocation())) attachWithIME();
}

void TextField::refreshLabel()
{
    const bool showPlaceholder = _text.empty();
    _label->setString(showPlaceholder ? _placeholder : _text);
    _label->setColor(showPlaceholder ? placeholderColor : _textColor);
    const Size textSize = _label->getContentSize();
    const float least = _label->getFontSize();
    setContentSize(Size(std::max(textSize.width, least), std::max(textSize.height, least)));
    _label->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void TextField::report(EventType type)
{
    if (!_eventCallback) return;
    RefPtr<TextField> self(this);
    EventCallback callback = _eventCallback;
    callback(this, type);
}

std::size_t TextField::roomLeft() const
{
    if (!_maxLengthEnabled) return std::string::npos;
    const std::size_t used = codePointCount(_text);
    const auto limit = static_cast<std::size_t>(_maxLength);
    return used < limit ? limit - used : 0;
}

} // namespace ui
} // namespace mw
