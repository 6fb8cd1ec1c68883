/*
 * Edits one line of UTF-8 text and shows it, or the placeholder, through a single label. Changes
 * to the text, placeholder or colour end in refreshLabel, which picks what the label shows and
 * resizes the field. TextInput holds the attached field and passes keyboard input to insertText
 * and deleteBackward, which do nothing on a field that is not attached. Attaching starts the
 * updates that time the caret, and detaching stops them. Events are reported only after the change
 * they tell of has been made.
 */
#include "mw/ui/TextField.h"

#include "mw/Create.h"
#include "mw/RenderDevice.h"
#include "mw/Touch.h"
#include "mw/ui/TextInput.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace ui {

namespace {

constexpr float kCaretWidth = 2;
constexpr float kCaretGap = 2;
constexpr float kCaretHeightShare = 0.9f;
constexpr float kCaretBlinkSeconds = 1;
constexpr float kCaretShownSeconds = 0.5f;

bool isContinuationByte(char byte)
{
    // In UTF-8 the bytes after the first of a character have the top bits 10. For the bytes C3 A9
    // (one character), C3 masks to C0 and starts it, while A9 masks to 80 and continues it.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t codePointCount(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !isContinuationByte(c); }));
}

// The bytes of the first `count` code points of text.
std::size_t bytesOfCodePoints(const std::string& text, std::size_t count)
{
    // Stops at the start of the first character beyond the count, so no character is split. For C3
    // A9 61 and a count of 1 the result is 2. A count larger than the text holds gives the whole
    // text.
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
    // TextInput keeps a plain pointer, which would dangle if it outlived the field. No event is
    // reported from here.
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
    // Setting the text again applies the limit to what is already there. The maximum starts at 0,
    // so enabling the limit before setMaxLength empties the text.
    setString(_text);
}

void TextField::setMaxLength(int length)
{
    // A negative length would turn into a huge limit when converted to std::size_t.
    _maxLength = std::max(0, length);
    setString(_text);
}

void TextField::attachWithIME()
{
    if (isAttached()) return;
    // The other field detaches first, so its DetachWithIme is reported before this field's
    // AttachWithIme.
    if (TextField* other = TextInput::attachedField()) other->detachWithIME();
    TextInput::setAttachedField(this);
    _caretSeconds = 0;
    scheduleUpdate();
    report(EventType::AttachWithIme);
}

void TextField::detachWithIME()
{
    if (!isAttached()) return;
    // Cleared before the report, so a callback sees the field as detached and a second detach from
    // inside it returns at once.
    TextInput::setAttachedField(nullptr);
    unscheduleUpdate();
    report(EventType::DetachWithIme);
}

bool TextField::isAttached() const
{
    return TextInput::attachedField() == this;
}

void TextField::insertText(const std::string& typed)
{
    if (!isAttached()) return;
    // Only the part before the first line break is typed: "ab\ncd" adds "ab", drops the rest and
    // detaches. When there is no room left nothing is added or reported, but a line break still
    // detaches.
    const std::size_t lineBreak = typed.find_first_of("\r\n");
    const std::string line = typed.substr(0, lineBreak);
    const std::string taken = line.substr(0, bytesOfCodePoints(line, roomLeft()));
    if (!taken.empty()) {
        _text += taken;
        _caretSeconds = 0;
        refreshLabel();
        report(EventType::InsertText);
    }
    if (lineBreak != std::string::npos) detachWithIME();
}

void TextField::deleteBackward()
{
    if (!isAttached() || _text.empty()) return;
    // Walks back from the last byte to the one that starts the character: for 61 C3 A9 it moves
    // from index 2 to 1, and the erase leaves 61.
    std::size_t last = _text.size() - 1;
    while (last > 0 && isContinuationByte(_text[last])) --last;
    _text.erase(last);
    _caretSeconds = 0;
    refreshLabel();
    report(EventType::DeleteBackward);
}

void TextField::onExit()
{
    detachWithIME();
    Widget::onExit();
}

bool TextField::isCaretShown() const
{
    // At 1.3 seconds the remainder is 0.3 and the caret shows; at 1.7 it is 0.7 and the caret is
    // hidden. Resetting the count to 0 therefore shows it at once.
    return isAttached() && std::fmod(_caretSeconds, kCaretBlinkSeconds) < kCaretShownSeconds;
}

Rect TextField::getCaretRect() const
{
    // While the text is empty the label holds the placeholder, so its width says nothing about
    // where typing starts.
    const float x = _text.empty() ? 0 : _label->getContentSize().width + kCaretGap;
    const float height = _label->getFontSize() * kCaretHeightShare;
    return Rect(x, (getContentSize().height - height) / 2, kCaretWidth, height);
}

void TextField::update(float dt)
{
    _caretSeconds += dt;
}

void TextField::draw(RenderDevice& device, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity)
{
    Widget::draw(device, nodeToWorld, displayedOpacity);
    if (!isCaretShown()) return;
    const Rect caret = getCaretRect();
    RenderQuad quad;
    quad.corners = {
        nodeToWorld.apply({caret.getMinX(), caret.getMinY()}), nodeToWorld.apply({caret.getMaxX(), caret.getMinY()}),
        nodeToWorld.apply({caret.getMaxX(), caret.getMaxY()}), nodeToWorld.apply({caret.getMinX(), caret.getMaxY()})};
    quad.color = Color4B(_textColor, displayedOpacity);
    device.drawQuad(quad);
}

bool TextField::onWidgetTouchBegan(Touch* touch)
{
    // A touch this field does not claim takes the keyboard away from it, and returning false
    // leaves that touch to other listeners.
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
    // The placeholder's size is the least the field takes, so it is measured first.
    _label->setString(_placeholder);
    const Size placeholderSize = _label->getContentSize();
    const bool showPlaceholder = _text.empty();
    _label->setString(showPlaceholder ? _placeholder : _text);
    _label->setColor(showPlaceholder ? placeholderColor : _textColor);
    const Size textSize = _label->getContentSize();
    // The font size is the smallest width and height, so a field with neither text nor placeholder
    // can still be tapped.
    const float least = _label->getFontSize();
    setContentSize(Size(std::max({textSize.width, placeholderSize.width, least}),
                        std::max({textSize.height, placeholderSize.height, least})));
    _label->setAnchorPoint(Vec2(0, 0.5f));
    _label->setPosition(0, getContentSize().height / 2);
}

void TextField::report(EventType type)
{
    if (!_eventCallback) return;
    // The callback may release the field or set another listener, so both the field and the
    // function being run are held until it returns.
    RefPtr<TextField> self(this);
    EventCallback callback = _eventCallback;
    callback(this, type);
}

std::size_t TextField::roomLeft() const
{
    // With no limit the count never runs out in bytesOfCodePoints, so all the typed text is taken.
    if (!_maxLengthEnabled) return std::string::npos;
    const std::size_t used = codePointCount(_text);
    const auto limit = static_cast<std::size_t>(_maxLength);
    return used < limit ? limit - used : 0;
}

} // namespace ui
} // namespace mw
