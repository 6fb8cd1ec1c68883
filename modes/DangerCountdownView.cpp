/*
 * Turns the countdown's state, passed in once a frame, into a digit, a tick and a flashing line.
 * follow() works out the whole second and the flash phase and hands them to showSeconds() and
 * flashLine(). Both remember what is shown, so picture, sound and tint are set only on a change,
 * while the digit's size and opacity are reckoned anew in each frame that shows it.
 */
#include "modes/DangerCountdownView.h"

#include "mw/Color3B.h"

#include <cmath>
#include <cstdio>

namespace {

// The line flashes four times a second.
constexpr float kFlashesPerSecond = 4;
constexpr mw::Color3B kFlashColor{255, 70, 50};
constexpr mw::Color3B kRestColor{255, 255, 255};
// Each second's digit pops in larger and settles; it stays see-through
// enough for the board under it to read.
constexpr float kPopScale = 0.35f;
constexpr float kLeastOpacity = 150;
constexpr float kOpacityRise = 90;

} // namespace

DangerCountdownView::DangerCountdownView(mw::Node* parent, std::vector<mw::RefPtr<mw::Sprite>> lineParts,
                                         const mw::Vec2& digitCentre, SoundPlayer playSound)
    : _lineParts(std::move(lineParts)),
      _digit(mw::Sprite::create()),
      _playSound(std::move(playSound))
{
    _digit->setAnchorPoint(mw::Vec2::ANCHOR_MIDDLE);
    _digit->setPosition(digitCentre);
    _digit->setVisible(false);
    parent->addChild(_digit.get(), kDigitZ);
}

void DangerCountdownView::follow(bool running, float secondsLeft)
{
    // Rounds up, so 2.3 seconds left shows 3 and exactly 2 shows 2.
    const int seconds = running ? static_cast<int>(std::ceil(secondsLeft)) : 0;
    if (seconds < 1 || seconds > kMostSeconds) {
        showSeconds(0, 0);
        flashLine(false);
        return;
    }
    showSeconds(seconds, secondsLeft);
    // At 2.2 s left, 8.8 has the fraction 0.8 and the line is lit; at 2.1 s, 8.4 leaves it at
    // rest.
    flashLine(std::fmod(secondsLeft * kFlashesPerSecond, 1.0f) >= 0.5f);
}

void DangerCountdownView::showSeconds(int seconds, float secondsLeft)
{
    // Passing through 0 at rest clears the stored second, so a new countdown that starts on the
    // same digit ticks again.
    if (seconds != _shownSeconds) {
        _shownSeconds = seconds;
        _digit->setVisible(seconds > 0);
        if (seconds > 0) {
            char frameName[32];
            std::snprintf(frameName, sizeof frameName, kDigitFrameFormat, seconds);
            _digit->setSpriteFrame(frameName);
            _playSound(kTickSound);
        }
    }
    if (seconds > 0) {
        // From 1 as the second begins to 0 as it ends.
        const float fresh = secondsLeft - static_cast<float>(seconds - 1);
        // Cubed, the size drops fast at first, while opacity falls evenly from 240 to 150. At 2.5
        // s left, fresh is 0.5, the scale about 1.04 and the opacity 195.
        _digit->setScale(1 + kPopScale * fresh * fresh * fresh);
        _digit->setOpacity(static_cast<std::uint8_t>(kLeastOpacity + kOpacityRise * fresh));
    }
}

void DangerCountdownView::flashLine(bool on)
{
    if (on == _lineFlashing) {
        return;
    }
    _lineFlashing = on;
    for (const mw::RefPtr<mw::Sprite>& part : _lineParts) {
        part->setColor(on ? kFlashColor : kRestColor);
    }
}
