#pragma once

// The panel pictures under "Graphics/": the title-menu backdrops (game type,
// difficulty, options, continue prompt), the pause panel, the end-of-game
// badges and the light rays behind them, and the one-pixel dimming backdrop.
// They are wooden boards in the cartoon style; wherever the game writes a text
// or places a button of its own, the board leaves a plain parchment strip or
// ribbon for it at that place. 1 pixel per point.

#include "tools/assetgen/FontBook.h"
#include "tools/assetgen/NamedPicture.h"
#include "tools/assetgen/Paint.h"

#include <initializer_list>

namespace assetgen {

class PanelArt {
public:
    explicit PanelArt(const FontBook& fonts) : _fonts(fonts) {}

    PictureList pictures() const;

private:
    // A board of w x h with a carved frame.
    void board(cairo_t* cr, double w, double h) const;
    // A light strip for a caption or a value, centred on cy.
    void strip(cairo_t* cr, double x, double cy, double w, double h) const;
    // A coloured ribbon across the board, centred on cy, for a white label.
    void ribbon(cairo_t* cr, double cx, double cy, double w, double h, Rgb colour) const;
    void heading(cairo_t* cr, const char* text, double cx, double cy, double size) const;

    Canvas gameTypeBackdrop() const;
    Canvas difficultyBackdrop() const;
    Canvas optionsBackdrop() const;
    Canvas continueBackdrop() const;
    Canvas pausePanel() const;
    // How the game places the dark labels of a badge: from 125 points left of
    // the badge's centre, or centred on it.
    enum class RowLabels { FromLeft, Centred };
    // An end-of-game badge (440 wide, `height` high, its centre half way
    // down): a heading, a ribbon for the white label 40 above the centre when
    // `ribbonLabel`, and strips for the dark labels at the given heights above
    // the centre, each centred across the badge.
    Canvas resultBadge(const char* title, Rgb colour, bool ribbonLabel, std::initializer_list<double> rows,
                       RowLabels rowLabels, bool starTray, int height = 300) const;
    Canvas targetBadge() const;
    Canvas lightRays() const;

    const FontBook& _fonts;
};

} // namespace assetgen
