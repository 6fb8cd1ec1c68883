/*
 * Measures text and draws it into textures with SDL_ttf. Both ways take the same path: fontFor
 * picks a font, falling back to the default fonts and then to those among the assets, and layout
 * breaks the text into lines and measures them, so that a picture has the size measured for it as
 * long as it stays within kLargestSide. Opened fonts stay in _fonts until the destructor closes
 * them, and SDL_ttf has to be running from the first opening until then.
 */
#include "mw/sdl/SdlFontBackend.h"

#include "mw/FileUtils.h"
#include "mw/Log.h"
#include "mw/sdl/SdlTexture.h"
#include "SurfacePtr.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace mw::sdl {

namespace {

int pointSizeOf(const FontDescription& font)
{
    // Sizes are made whole and at least 1: 12.5 becomes 13, and 0.3 is raised to 1.
    return std::max(1, static_cast<int>(std::lround(font.size)));
}

int widthOf(TTF_Font* font, const std::string& text)
{
    int width = 0;
    int height = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

// Empty parts are kept, so two separators in a row give an empty string between them and a blank
// line in the text keeps its height. An empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// Greedy line breaking at spaces.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int wrapWidth, std::vector<std::string>& lines)
{
    std::string line;
    for (const std::string& word : split(paragraph, ' ')) {
        const std::string candidate = line.empty() ? word : line + ' ' + word;
        // A single word wider than wrapWidth stays whole on a line of its own. With 100 pixels,
        // where "aa bb" takes 90 and "aa bb cc" 140, the lines are "aa bb" and "cc".
        if (!line.empty() && widthOf(font, candidate) > wrapWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    lines.push_back(line);
}

// Whether the font draws something of a test string: a font file can open and
// still have damaged glyphs, which draw nothing at all.
bool drawsText(TTF_Font* font)
{
    SurfacePtr sample(TTF_RenderUTF8_Blended(font, "Ag", SDL_Color{255, 255, 255, 255}));
    if (!sample || SDL_LockSurface(sample.get()) != 0) {
        return false;
    }
    bool drawn = false;
    for (int y = 0; y < sample->h && !drawn; ++y) {
        // Blended text comes as 32-bit pixels, and pitch counts bytes, so rows are stepped in
        // bytes before being read as whole pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(sample->pixels) +
                                                                 static_cast<std::size_t>(y) * sample->pitch);
        for (int x = 0; x < sample->w && !drawn; ++x) {
            drawn = (row[x] & sample->format->Amask) != 0;
        }
    }
    SDL_UnlockSurface(sample.get());
    return drawn;
}

// The byte length of the first count characters of a UTF-8 text.
std::size_t bytesOfCharacters(const std::string& text, int count)
{
    std::size_t at = 0;
    for (int characters = 0; at < text.size() && characters < count; ++characters) {
        ++at;
        // Bytes of the form 10xxxxxx continue a character: the first 2 characters of "né!" take 3
        // bytes, one for n and two for é.
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80) {
            ++at;
        }
    }
    return at;
}

// The start of the line that fits in width pixels.
std::string partThatFits(TTF_Font* font, const std::string& line, int width)
{
    int extent = 0;
    int count = 0;
    // Reports how many characters fit, not bytes, so using the count in substr directly could cut
    // one in half.
    if (TTF_MeasureUTF8(font, line.c_str(), width, &extent, &count) != 0) {
        return {};
    }
    return line.substr(0, bytesOfCharacters(line, count));
}

} // namespace

SdlFontBackend::SdlFontBackend(SDL_Renderer* renderer, std::vector<std::string> defaultFonts)
    : _renderer(renderer),
      _defaultFonts(std::move(defaultFonts))
{
}

SdlFontBackend::~SdlFontBackend()
{
    for (auto& [key, font] : _fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
}

std::vector<std::string> SdlFontBackend::standardDefaultFonts()
{
    return {"fonts/system/Arial.ttf", "fonts/arial.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

// The font belongs to _fonts and must not be closed by the caller. The size is part of the key, so
// one file at two sizes is opened twice.
TTF_Font* SdlFontBackend::open(const std::string& path, int pointSize)
{
    const auto key = std::make_pair(path, pointSize);
    if (const auto found = _fonts.find(key); found != _fonts.end()) {
        return found->second;
    }
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pointSize);
    if (font == nullptr && !path.empty()) {
        mw::log("font %s cannot be opened: %s", path.c_str(), TTF_GetError());
    }
    if (font != nullptr && !drawsText(font)) {
        mw::log("font %s opens but draws nothing (damaged glyphs); it is not used", path.c_str());
        TTF_CloseFont(font);
        font = nullptr;
    }
    // A failure is stored too, as null, so a bad font is tried and logged once per size and not at
    // each text drawn.
    _fonts[key] = font;
    return font;
}

TTF_Font* SdlFontBackend::defaultFont(int pointSize)
{
    for (const std::string& name : _defaultFonts) {
        const std::string path =
            FileUtils::isAbsolutePath(name) ? name : FileUtils::getInstance()->fullPathForFilename(name);
        if (path.empty()) {
            continue;
        }
        if (TTF_Font* font = open(path, pointSize)) {
            return font;
        }
    }
    for (const std::string& path : gameFonts()) {
        if (TTF_Font* font = open(path, pointSize)) {
            return font;
        }
    }
    return nullptr;
}

// Every .ttf file under fonts/ of each asset search path, in name order: the
// last resort when no default font opens (a system font the assets link to
// may have been removed), so that text is still drawn.
std::vector<std::string> SdlFontBackend::gameFonts()
{
    std::vector<std::string> found;
    for (const std::string& folder : FileUtils::getInstance()->getSearchPaths()) {
        std::error_code error;
        // With an error code a missing fonts folder does not throw; it just ends the loop for this
        // search path.
        std::filesystem::recursive_directory_iterator entries(std::filesystem::path(folder) / "fonts", error);
        for (; !error && entries != std::filesystem::recursive_directory_iterator(); entries.increment(error)) {
            if (entries->path().extension() == ".ttf") {
                found.push_back(entries->path().string());
            }
        }
    }
    // Directory order is not fixed, so sorting makes the same files give the same fallback at
    // every run.
    std::sort(found.begin(), found.end());
    return found;
}

TTF_Font* SdlFontBackend::fontFor(const FontDescription& font)
{
    const int pointSize = pointSizeOf(font);
    // The path is opened as written, without the lookup in the search paths that default fonts
    // get.
    if (TTF_Font* own = open(font.fontPath, pointSize)) {
        return own;
    }
    return defaultFont(pointSize);
}

SdlFontBackend::Layout SdlFontBackend::layout(TTF_Font* font, const std::string& text, float wrapWidth) const
{
    Layout result;
    // Anything below 1 after rounding down, such as 0 or 0.8, means no wrapping.
    const int wrap = static_cast<int>(std::floor(wrapWidth));
    for (const std::string& paragraph : split(text, '\n')) {
        if (wrap > 0) {
            wrapParagraph(font, paragraph, wrap, result.lines);
        } else {
            result.lines.push_back(paragraph);
        }
    }
    for (const std::string& line : result.lines) {
        result.widths.push_back(widthOf(font, line));
        result.width = std::max(result.width, result.widths.back());
    }
    // Blank lines count in full: three lines at a skip of 20 make 60. An empty text is one line, 0
    // wide and one skip high.
    result.height = static_cast<int>(result.lines.size()) * TTF_FontLineSkip(font);
    return result;
}

Size SdlFontBackend::measureText(const FontDescription& font, const std::string& text, float wrapWidth)
{
    TTF_Font* ttf = fontFor(font);
    if (ttf == nullptr) {
        return Size::ZERO;
    }
    const Layout lines = layout(ttf, text, wrapWidth);
    return Size(static_cast<float>(lines.width), static_cast<float>(lines.height));
}

RenderedText SdlFontBackend::renderText(const FontDescription& font, const std::string& text, float wrapWidth,
                                        TextHAlignment alignment)
{
    RenderedText rendered;
    TTF_Font* ttf = fontFor(font);
    if (ttf == nullptr) {
        return rendered;
    }
    const Layout lines = layout(ttf, text, wrapWidth);
    // Text with nothing to show, such as an empty string, ends here without a texture.
    if (lines.width <= 0 || lines.height <= 0) {
        return rendered;
    }
    const int width = std::min(lines.width, kLargestSide);
    const int height = std::min(lines.height, kLargestSide);
    if (width < lines.width || height < lines.height) {
        mw::log("text: a %d x %d picture is larger than %d pixels a side; drawing the part that fits", lines.width,
                lines.height, kLargestSide);
    }
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!canvas) {
        mw::log("text: cannot make a %d x %d picture: %s", width, height, SDL_GetError());
        return rendered;
    }
    // White without alpha, not black, so that smoothing at glyph edges when the picture is scaled
    // does not mix in dark colour.
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    const int lineSkip = TTF_FontLineSkip(ttf);
    // Lines that start below a cut canvas are left out; one that crosses its lower edge is clipped
    // by the blit.
    for (std::size_t i = 0; i < lines.lines.size() && static_cast<long>(i) * lineSkip < height; ++i) {
        const std::string shown = lines.widths[i] > width ? partThatFits(ttf, lines.lines[i], width) : lines.lines[i];
        if (shown.empty()) {
            continue;
        }
        SurfacePtr line(TTF_RenderUTF8_Blended(ttf, shown.c_str(), white));
        if (!line) {
            continue;
        }
        // For a 200 pixel canvas and a 120 pixel line the room is 80: centred text starts at 40,
        // right-aligned at 80. A cut line has no room and starts at 0.
        const int room = std::max(0, width - std::min(lines.widths[i], width));
        const int x = alignment == TextHAlignment::Left ? 0 : alignment == TextHAlignment::Center ? room / 2 : room;
        SDL_Rect target{x, static_cast<int>(i) * lineSkip, line->w, line->h};
        SDL_SetSurfaceBlendMode(line.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(line.get(), nullptr, canvas.get(), &target);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, canvas.get());
    if (texture == nullptr) {
        mw::log("text: cannot make a texture: %s", SDL_GetError());
        return rendered;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    rendered.width = width;
    rendered.height = height;
    rendered.texture = std::make_unique<SdlTexture>(texture);
    return rendered;
}

} // namespace mw::sdl
