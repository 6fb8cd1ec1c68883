/*
 * Shows a text as one textured quad, with optional outline copies behind it. Creating a label or
 * changing its text or dimensions measures the text at once through the director's font backend,
 * so the content size is right before anything is drawn. The texture is only marked stale and
 * rendered again by the next draw that has text to show.
 */
#include "mw/Label.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/FileUtils.h"
#include "mw/Log.h"
#include "mw/RenderDevice.h"

#include <algorithm>

namespace mw {

namespace {

FontDescription describeFont(const std::string& fontName, float fontSize, bool systemFont)
{
    FontDescription font;
    font.fontName = fontName;
    font.fontPath = FileUtils::getInstance()->fullPathForFilename(fontName);
    font.size = fontSize;
    font.systemFont = systemFont;
    return font;
}

} // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    FontDescription font = describeFont(fontFile, fontSize, false);
    // An empty path means the font file wasn't found, which ends creation here;
    // createWithSystemFont goes ahead without looking at the path.
    if (font.fontPath.empty()) {
        log("font not found: %s", fontFile.c_str());
        return nullptr;
    }
    return makeObject<Label>(text, font, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return makeObject<Label>(text, describeFont(fontName, fontSize, true), dimensions, hAlignment, vAlignment);
}

bool Label::init(const std::string& text, const FontDescription& font, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _text = text;
    _font = font;
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    relayout();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == _text) return;
    _text = text;
    relayout();
}

void Label::setDimensions(float width, float height)
{
    _dimensions = Size(width, height);
    relayout();
}

// Alignment moves the text without changing the box, so nothing is measured again; a new texture
// and a redraw are enough.
void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    _textureStale = true;
    changed();
}

// A dimension of 0 or less leaves that side to the text: dimensions of (200, 0) with text measured
// at 150 x 40 give a box of 200 x 40.
void Label::relayout()
{
    _textSize = Director::getInstance()->getFontBackend().measureText(_font, _text, _dimensions.width);
    Size size = _textSize;
    if (_dimensions.width > 0) size.width = _dimensions.width;
    if (_dimensions.height > 0) size.height = _dimensions.height;
    setContentSize(size);
    _textureStale = true;
}

void Label::draw(RenderDevice& device, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity)
{
    if (_text.empty()) return;
    // Several changes between two draws cost one rendering. The flag is cleared even if the result
    // is empty, so that isn't tried again each frame.
    if (_textureStale) {
        RenderedText rendered =
            Director::getInstance()->getFontBackend().renderText(_font, _text, _dimensions.width, _hAlignment);
        _texture = Texture2D::create(rendered.width, rendered.height, std::move(rendered.texture));
        _textureStale = false;
    }
    if (!_texture || _texture->isEmpty()) return;
    float width = static_cast<float>(_texture->getPixelsWide());
    float height = static_cast<float>(_texture->getPixelsHigh());
    const Size& box = getContentSize();
    // A texture 120 wide in a box of 200 starts at 40 when centred and at 80 when right-aligned.
    // One wider than the box gets a negative start and hangs over the edge.
    float left = _hAlignment == TextHAlignment::Left     ? 0
                 : _hAlignment == TextHAlignment::Center ? (box.width - width) / 2
                                                         : box.width - width;
    float bottom = _vAlignment == TextVAlignment::Bottom   ? 0
                   : _vAlignment == TextVAlignment::Center ? (box.height - height) / 2
                                                           : box.height - height;
    const std::array<Vec2, 4> corners = {nodeToWorld.apply({left, bottom}), nodeToWorld.apply({left + width, bottom}),
                                         nodeToWorld.apply({left + width, bottom + height}),
                                         nodeToWorld.apply({left, bottom + height})};
    // Eight shifted copies go first, so the text lies on top. The shift is applied after the
    // transform, so the width is in world points and doesn't grow with the node's scale; a width
    // of 2 moves a diagonal copy by (2, 2).
    if (_outlineWidth > 0) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0) continue;
                const Vec2 shift(static_cast<float>(dx) * _outlineWidth, static_cast<float>(dy) * _outlineWidth);
                std::array<Vec2, 4> shifted = corners;
                for (Vec2& corner : shifted) corner += shift;
                drawText(device, shifted, Color4B(_outlineColor, displayedOpacity));
            }
        }
    }
    drawText(device, corners, Color4B(getColor(), displayedOpacity));
}

void Label::drawText(RenderDevice& device, const std::array<Vec2, 4>& corners, const Color4B& color) const
{
    RenderQuad quad;
    quad.texture = _texture;
    quad.source = Rect(0, 0, static_cast<float>(_texture->getPixelsWide()), static_cast<float>(_texture->getPixelsHigh()));
    quad.corners = corners;
    quad.color = color;
    device.drawQuad(quad);
}

void Label::enableOutline(const Color3B& color, float width)
{
    _outlineColor = color;
    // A negative width becomes 0, which draw takes as no outline. The outline isn't part of the
    // texture, so the texture stays valid.
    _outlineWidth = std::max(0.0f, width);
    changed();
}

} // namespace mw
