#include "mw/HeadlessFontBackend.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace mw {

namespace {

constexpr float kAdvancePerSize = 0.5f;
constexpr float kLinePerSize = 1.25f;

std::size_t codePoints(const std::string& text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
    // points; a two-byte letter counts once.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The text's lines after breaking at '\n' and, with a wrap width, between words.
std::vector<std::size_t> lineLengths(const std::string& text, float advance, float wrapWidth)
{
    std::vector<std::size_t> lengths;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        if (wrapWidth <= 0) {
            lengths.push_back(codePoints(paragraph));
            continue;
        }
        std::istringstream words(paragraph);
        std::string word;
        std::size_t line = 0;
        bool lineStarted = false;
        while (words >> word) {
            // The 1 is the space before the word. With font size 20 (advance 10) and wrap width
            // 60, "abc def" needs 3 + 1 + 3 = 7, or 70, so it becomes two lines of 3.
            std::size_t needed = (lineStarted ? line + 1 : 0) + codePoints(word);
            // Only a started line can break, so a word wider than the wrap width still gets a line
            // of its own.
            if (lineStarted && static_cast<float>(needed) * advance > wrapWidth) {
                lengths.push_back(line);
                line = codePoints(word);
            } else {
                line = needed;
            }
            lineStarted = true;
        }
        lengths.push_back(line);
    }
    if (lengths.empty()) lengths.push_back(0);
    return lengths;
}

} // namespace

Size HeadlessFontBackend::measureText(const FontDescription& font, const std::string& text, float wrapWidth)
{
    if (text.empty()) return Size::ZERO;
    float advance = font.size * kAdvancePerSize;
    std::vector<std::size_t> lines = lineLengths(text, advance, wrapWidth);
    std::size_t longest = *std::max_element(lines.begin(), lines.end());
    return {static_cast<float>(longest) * advance, static_cast<float>(lines.size()) * font.size * kLinePerSize};
}

RenderedText HeadlessFontBackend::renderText(const FontDescription& font, const std::string& text, float wrapWidth,
                                             TextHAlignment)
{
    Size size = measureText(font, text, wrapWidth);
    RenderedText rendered;
    rendered.width = static_cast<int>(size.width + 0.5f);
    rendered.height = static_cast<int>(size.height + 0.5f);
    return rendered;
}

} // namespace mw
