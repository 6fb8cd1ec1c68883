#pragma once

#include "mw/FontBackend.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace mw::sdl {

// Measures and rasterizes text with SDL_ttf as textures of one SDL renderer.
// Lines break at '\n' and, with a wrap width, at spaces so that each fits
// (a word wider than the width keeps a line of its own); the text's height is
// its line count times the font's line skip. A system font name, or a font
// file that will not open or draws nothing of a test string (damaged glyphs),
// uses the default font (logged once per file). A text picture is at most
// kLargestSide pixels a side: of a larger text the part that fits is drawn,
// with a log line.
class SdlFontBackend final : public FontBackend {
public:
    static constexpr int kLargestSide = 4096;

    // defaultFonts: font files tried in order for system fonts; names are
    // found through FileUtils (the assets), absolute paths as they stand.
    // When none opens, any .ttf file under the assets' fonts/ folders is used.
    SdlFontBackend(SDL_Renderer* renderer, std::vector<std::string> defaultFonts);
    ~SdlFontBackend() override;
    SdlFontBackend(const SdlFontBackend&) = delete;
    SdlFontBackend& operator=(const SdlFontBackend&) = delete;

    Size measureText(const FontDescription& font, const std::string& text, float wrapWidth) override;
    RenderedText renderText(const FontDescription& font, const std::string& text, float wrapWidth,
                            TextHAlignment alignment) override;

    // The font files that SDL_ttf could use for system fonts, in order of preference.
    static std::vector<std::string> standardDefaultFonts();

private:
    struct Layout {
        std::vector<std::string> lines;
        std::vector<int> widths;
        int width = 0;
        int height = 0;
    };

    TTF_Font* fontFor(const FontDescription& font);
    TTF_Font* open(const std::string& path, int pointSize);
    TTF_Font* defaultFont(int pointSize);
    static std::vector<std::string> gameFonts();
    Layout layout(TTF_Font* font, const std::string& text, float wrapWidth) const;

    SDL_Renderer* _renderer;
    std::vector<std::string> _defaultFonts;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
};

} // namespace mw::sdl
