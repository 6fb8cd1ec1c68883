#pragma once

#include "mw/Size.h"
#include "mw/TextAlignment.h"
#include "mw/TextureHandle.h"

#include <memory>
#include <string>

namespace mw {

// Which font a label asks for. A TrueType label gives the resolved path of its
// font file; a system-font label gives a font name (for instance "Arial" or
// "fonts/arial.ttf") and the path of that name when it names a file, else "".
struct FontDescription {
    std::string fontPath;
    std::string fontName;
    float size = 12;
    bool systemFont = false;
};

// White text on a transparent background, as a backend texture of the measured size.
struct RenderedText {
    int width = 0;
    int height = 0;
    std::unique_ptr<TextureHandle> texture;
};

// The platform's text measuring and rasterizing, in design points (one point is
// one pixel of the rendered texture). wrapWidth 0 means one line per '\n';
// otherwise lines are broken at spaces to fit wrapWidth. Implemented by the SDL
// layer (SDL_ttf); HeadlessFontBackend serves tests with approximate metrics.
class FontBackend {
public:
    virtual ~FontBackend() = default;

    virtual Size measureText(const FontDescription& font, const std::string& text, float wrapWidth) = 0;
    virtual RenderedText renderText(const FontDescription& font, const std::string& text, float wrapWidth,
                                    TextHAlignment alignment) = 0;
};

} // namespace mw
