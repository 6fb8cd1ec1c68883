#pragma once

#include "mw/Color3B.h"
#include "mw/Rect.h"
#include "mw/ui/Widget.h"

#include <functional>
#include <string>

namespace mw {
namespace ui {

// A one-line text entry. Conventions:
// - It shows its text, or the placeholder in grey while the text is empty, from
//   its left edge; the content size is that of the longer of the two, so the
//   field keeps the touch area of its placeholder however short the text typed.
// - While attached, a caret after the text blinks (half a second shown, half a
//   second hidden, shown again at each key) in the text colour.
// - A tap released on the field attaches it to the keyboard (AttachWithIme); while
//   attached, the platform's keyboard types into it through TextInput. Detaching
//   (a touch that begins elsewhere, the return key, TextInput::detach, or the field
//   leaving the screen) reports DetachWithIme.
// - With the length limit enabled the text never holds more than maxLength
//   characters (UTF-8 code points); typing past the limit is dropped.
// - Events go to one callback: AttachWithIme, DetachWithIme, InsertText,
//   DeleteBackward. Setting the text by code reports nothing.
class TextField : public Widget {
public:
    enum class EventType { AttachWithIme, DetachWithIme, InsertText, DeleteBackward };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static inline const Color3B placeholderColor{127, 127, 127};

    // Null when a TrueType font file is named and missing.
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    using Widget::init;
    bool init(const std::string& placeholder, const std::string& fontName, float fontSize);
    ~TextField() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setTextColor(const Color3B& color);
    const Color3B& getTextColor() const { return _textColor; }
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }
    void addEventListener(const EventCallback& callback) { _eventCallback = callback; }
    // The label that shows the text or the placeholder.
    Label* getRenderer() const { return _label; }

    void attachWithIME();
    void detachWithIME();
    bool isAttached() const;
    // Keyboard input while attached: the text typed (UTF-8; a line break detaches)
    // and the backspace key.
    void insertText(const std::string& typed);
    void deleteBackward();

    // Whether the caret shows now, and where it is in the field's own space.
    bool isCaretShown() const;
    Rect getCaretRect() const;

    void onExit() override;
    void update(float dt) override;
    void draw(RenderDevice& device, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;

protected:
    bool onWidgetTouchBegan(Touch* touch) override;
    void onWidgetTouchEnded(Touch* touch) override;

private:
    void refreshLabel();
    void report(EventType type);
    std::size_t roomLeft() const;

    RefPtr<Label> _label;
    std::string _text;
    std::string _placeholder;
    Color3B _textColor = Color3B::WHITE;
    bool _maxLengthEnabled = false;
    int _maxLength = 0;
    EventCallback _eventCallback;
    float _caretSeconds = 0;
};

} // namespace ui
} // namespace mw
