#pragma once

#include "mw/FontBackend.h"

namespace mw {

// Text metrics for runs without a platform: each character (UTF-8 code point) is
// 0.5 x size wide, each line 1.25 x size high, lines break at '\n' and, with a wrap
// width, at spaces. Renders no texture.
class HeadlessFontBackend : public FontBackend {
public:
    Size measureText(const FontDescription& font, const std::string& text, float wrapWidth) override;
    RenderedText renderText(const FontDescription& font, const std::string& text, float wrapWidth,
                            TextHAlignment alignment) override;
};

} // namespace mw
