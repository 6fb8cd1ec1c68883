#pragma once

// The buttons of the menus and panels, each in its normal and pressed state
// ("play.png" / "playclick.png", ...), with a caption in the title face or a
// white icon; the difficulty marks, the level-select tiles, star strips and page
// indicators, the stars of the puzzle win panel and the editor's plain button.
// Drawn at 1 pixel per point, except the win panel's two big stars: the game
// flies the lit one in from eight times its size, so both are drawn at 2 pixels
// per point for a sheet of that density (fineFrames).

#include "tools/assetgen/FontBook.h"
#include "tools/assetgen/NamedPicture.h"
#include "tools/assetgen/Paint.h"

#include <string>

namespace assetgen {

class ButtonArt {
public:
    enum class Icon {
        Gear,
        Apps,
        Star,
        Back,
        Home,
        Restart,
        Next,
        Pause,
        SoundOn,
        SoundOff,
        MusicOn,
        MusicOff,
        Infinity,
        Map,
        Clock,
    };

    explicit ButtonArt(const FontBook& fonts) : _fonts(fonts) {}

    PictureList sheetFrames() const;
    // "ic_star_gray.png" and "ic_star_lighting.png", 100 points across at 2 pixels per point.
    PictureList fineFrames() const;
    // "Editor/Button.png".
    PictureList editorPictures() const;

    // White icon with a dark ring, fitting a box of `size` around (cx, cy).
    static void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, Rgb ring);

private:
    Canvas captionButton(const std::string& caption, int w, int h, Rgb colour, bool pressed) const;
    Canvas iconButton(Icon icon, int size, Rgb colour, bool pressed) const;
    // A game-type item: the round icon at the left of a wider frame, as the
    // game widens the item to the right for its caption.
    Canvas modeButton(Icon icon, Rgb colour, bool pressed) const;
    Canvas difficultyMark(int level) const;
    Canvas levelTile(bool pressed, bool locked) const;
    Canvas starStrip(int lit) const;
    // 100 points across, drawn at `pixelsPerPoint`.
    Canvas bigStar(bool lit, int pixelsPerPoint) const;
    Canvas pageDot(bool lit) const;

    const FontBook& _fonts;
};

} // namespace assetgen
