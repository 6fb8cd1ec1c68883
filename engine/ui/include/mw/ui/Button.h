#pragma once

#include "mw/Color3B.h"
#include "mw/Sprite.h"
#include "mw/ui/Widget.h"

#include <string>

namespace mw {
namespace ui {

// A pressable picture with an optional title centred on it. The pictures are
// image files (through the texture cache): the normal one, and when given a
// pressed and a disabled one shown in its place. Without a pressed picture the
// normal one is darkened while pressed. The content size is the normal picture's.
// The title is a label in the title font (a system font name, or a ".ttf" file),
// size 14 and white until set.
class Button : public Widget {
public:
    static constexpr float defaultTitleFontSize = 14;

    // Null when the normal picture cannot be loaded.
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "");
    using Widget::init;
    bool init(const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage);

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return _titleText; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const { return _titleFontName; }
    void setTitleColor(const Color3B& color);
    // The title label, or null while there is no title.
    Label* getTitleRenderer() const { return _title; }
    Sprite* getRendererNormal() const { return _normal; }

protected:
    void onPressStateChanged() override;
    void onEnabledChanged() override;

private:
    Sprite* addPicture(const std::string& file);
    void showCurrentPicture();
    void rebuildTitle();

    RefPtr<Sprite> _normal;
    RefPtr<Sprite> _pressed;
    RefPtr<Sprite> _disabled;
    RefPtr<Label> _title;
    std::string _titleText;
    std::string _titleFontName = "Arial";
    float _titleFontSize = defaultTitleFontSize;
    Color3B _titleColor = Color3B::WHITE;
};

} // namespace ui
} // namespace mw
