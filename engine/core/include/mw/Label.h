#pragma once

#include "mw/Color4B.h"
#include "mw/FontBackend.h"
#include "mw/Node.h"
#include "mw/RefPtr.h"
#include "mw/TextAlignment.h"
#include "mw/Texture2D.h"

#include <array>
#include <string>

namespace mw {

// A node that shows a text in one font and size. Its content size comes from the
// platform's font metrics (FontBackend); with box dimensions, the text is wrapped
// to the box width and the box is the content size (a height of 0 takes the text's
// height). Colour (setColor) tints the white text; anchor (0.5, 0.5). The text
// texture is made when the label is first drawn after a change.
class Label : public Node {
public:
    // A TrueType label; null (and a log line) when the font file is not found.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    // A system-font label; an unknown font name falls back to the platform's default.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);

    using Node::init;
    bool init(const std::string& text, const FontDescription& font, const Size& dimensions, TextHAlignment hAlignment,
              TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    const FontDescription& getFont() const { return _font; }
    float getFontSize() const { return _font.size; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    // Draws the text first `width` points out in each of eight directions in
    // `color` (a dark rim that keeps it readable on any background); a width
    // of 0 draws none.
    void enableOutline(const Color3B& color, float width);
    float getOutlineWidth() const { return _outlineWidth; }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    void draw(RenderDevice& device, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;

private:
    void relayout();
    void drawText(RenderDevice& device, const std::array<Vec2, 4>& corners, const Color4B& color) const;

    std::string _text;
    FontDescription _font;
    Size _dimensions;
    Size _textSize;
    TextHAlignment _hAlignment = TextHAlignment::Left;
    TextVAlignment _vAlignment = TextVAlignment::Top;
    RefPtr<Texture2D> _texture;
    bool _textureStale = true;
    Color3B _outlineColor;
    float _outlineWidth = 0;
};

} // namespace mw
