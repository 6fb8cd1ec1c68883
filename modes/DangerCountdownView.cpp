/*
 * Shows the last seconds of a countdown as a ticking digit, a flashing line and glowing screen
 * edges. The owner calls follow() with the time left, and everything on show is worked out from
 * that value, so the view keeps no clock of its own. Only the digit shown and the line's colour
 * are remembered, so that the tick and the recolouring happen on a change and not on every call.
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
// Each second's digit pops in larger and settles.
constexpr float kPopScale = 0.35f;
// The edges flare as each second begins and fade to a glow by its end.
constexpr float kEdgeGlow = 70;
constexpr float kEdgeFlare = 185;

} // namespace

// The digit and the edges become children of parent and start hidden; the line's parts are held by
// reference here and only recoloured.
DangerCountdownView::DangerCountdownView(mw::Node* parent, std::vector<mw::RefPtr<mw::Sprite>> lineParts,
                                         const mw::Vec2& digitCentre, const mw::Rect& screen, SoundPlayer playSound)
    : _lineParts(std::move(lineParts)),
      _digit(mw::Sprite::create()),
      _playSound(std::move(playSound))
{
    _digit->setAnchorPoint(mw::Vec2::ANCHOR_MIDDLE);
    _digit->setPosition(digitCentre);
    _digit->setVisible(false);
    parent->addChild(_digit.get(), kDigitZ);
    // The strip's picture fades from red at its left to nothing at its right;
    // turned, its left lies along each edge of the screen.
    const float left = screen.getMinX();
    const float right = screen.getMaxX();
    const float bottom = screen.getMinY();
    const float top = screen.getMaxY();
    const float midX = screen.getMidX();
    const float midY = screen.getMidY();
    // The strip's height runs along the edge, so the side edges are stretched to the screen's
    // height and the top and bottom ones to its width.
    addEdge(parent, {left, midY}, 0, screen.size.height);
    addEdge(parent, {right, midY}, 180, screen.size.height);
    addEdge(parent, {midX, top}, 90, screen.size.width);
    addEdge(parent, {midX, bottom}, -90, screen.size.width);
}

void DangerCountdownView::addEdge(mw::Node* parent, const mw::Vec2& position, float rotation, float length)
{
    mw::Sprite* edge = mw::Sprite::createWithSpriteFrameName(kEdgeFrame);
    // A missing picture costs only this edge; _edges then simply holds fewer sprites.
    if (!edge) {
        return;
    }
    const float side = edge->getContentSize().height;
    edge->setAnchorPoint({0, 0.5f});
    edge->setPosition(position);
    edge->setRotation(rotation);
    if (side > 0) {
        // A picture 36 high on an edge of 720 is scaled by 20.
        edge->setScaleY(length / side);
    }
    edge->setVisible(false);
    parent->addChild(edge, kEdgeZ);
    _edges.emplace_back(edge);
}

void DangerCountdownView::follow(bool running, float secondsLeft)
{
    // Rounded up, so 2.3 seconds left shows 3, and 0 is reached only when no time remains. A
    // stopped countdown, or one above kMostSeconds, also clears the digit, the flash and the
    // edges.
    const int seconds = running ? static_cast<int>(std::ceil(secondsLeft)) : 0;
    if (seconds < 1 || seconds > kMostSeconds) {
        showSeconds(0, 0);
        flashLine(false);
        pulseEdges(0, 0);
        return;
    }
    showSeconds(seconds, secondsLeft);
    // With 2.2 seconds left, 8.8 has the fraction 0.8 and the line is lit; at 2.3, 9.2 gives 0.2
    // and it is not.
    flashLine(std::fmod(secondsLeft * kFlashesPerSecond, 1.0f) >= 0.5f);
    pulseEdges(seconds, secondsLeft);
}

void DangerCountdownView::showSeconds(int seconds, float secondsLeft)
{
    // The tick sounds only when the number changes to one above zero. Clearing stores 0, so a
    // countdown that starts again on the same digit ticks again.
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
        // The cube makes the pop settle fast: the scale is 1.35 with 3.0 seconds left, about 1.04
        // at 2.5 and nears 1 as the second ends.
        _digit->setScale(1 + kPopScale * fresh * fresh * fresh);
    }
}

void DangerCountdownView::pulseEdges(int seconds, float secondsLeft)
{
    const float fresh = seconds > 0 ? secondsLeft - static_cast<float>(seconds - 1) : 0;
    for (const mw::RefPtr<mw::Sprite>& edge : _edges) {
        edge->setVisible(seconds > 0);
        // The two constants add up to 255, the most an opacity byte holds, reached when fresh is
        // 1. At 2.5 seconds left fresh is 0.5, giving 70 + 46.25, cut to 116.
        edge->setOpacity(static_cast<std::uint8_t>(kEdgeGlow + kEdgeFlare * fresh * fresh));
    }
}

void DangerCountdownView::flashLine(bool on)
{
    if (on == _lineFlashing) {
        return;
    }
    _lineFlashing = on;
    for (const mw::RefPtr<mw::Sprite>& part : _lineParts) {
        // The resting colour is plain white, so a tint given to these parts elsewhere is lost
        // after the first flash.
        part->setColor(on ? kFlashColor : kRestColor);
    }
}
