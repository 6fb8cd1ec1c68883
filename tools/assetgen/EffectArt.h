#pragma once

// The animation frames of the effects and the start banners: a bubble
// bursting ("gembreak_1..6", played on a bubble scaled to 0.6), the bomb's
// explosion ("bombexplosion_1..7", at full size, about four cells across),
// burning ("fire_1..3"), the thunder strike ("plasma_1..3") and its bolt
// flying to each target ("plasma_child_1..4", its head at the right end, the
// anchor), score sparkles ("ic_normal_score_001..005"), the big whole seconds of the
// danger countdown ("countdown_1..7") and the "ready.png" and "go.png" banners. 1 pixel per point.

#include "tools/assetgen/FontBook.h"
#include "tools/assetgen/NamedPicture.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {

class EffectArt {
public:
    explicit EffectArt(const FontBook& fonts) : _fonts(fonts) {}

    PictureList sheetFrames() const;

private:
    Canvas burst(int frame) const;
    Canvas explosion(int frame) const;
    Canvas flame(int frame) const;
    Canvas strike(int frame) const;
    Canvas bolt(int frame) const;
    Canvas sparkle(int frame) const;
    Canvas banner(const char* text, int width, int height, Rgb colour) const;
    // A big whole second of the danger countdown, drawn at the size it is shown.
    Canvas countdownDigit(int seconds) const;
    Canvas dangerEdge() const;

    const FontBook& _fonts;
};

} // namespace assetgen
