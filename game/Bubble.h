#pragma once

#include "board/BubbleKind.h"

#include "mw/Sprite.h"
#include "mw/Vec2.h"

#include <functional>
#include <string>
#include <utility>

// One bubble of the game: a settled board cell, a shot in flight, a bullet in
// the launcher or the reserve beside it. Its kind's id (BubbleKinds) selects
// the sprite frame "bubble%d.png". It is always shown 36 x 36 points (a blank 36 x 32),
// whatever its frame's size. The six neighbour links are plain pointers: the
// scene's lists own the bubbles, and a link is cleared (disconnectBubble) before
// its bubble leaves the board.
class Bubble : public mw::Sprite {
public:
    static constexpr int kBlank = static_cast<int>(BubbleKind::Blank);
    static constexpr int kSpread = static_cast<int>(BubbleKind::Spread);
    static constexpr int kFireball = static_cast<int>(BubbleKind::Fireball);
    static constexpr int kArrow = static_cast<int>(BubbleKind::Arrow);
    static constexpr int kThunder = static_cast<int>(BubbleKind::Thunder);
    static constexpr int kBomb = static_cast<int>(BubbleKind::Bomb);
    static constexpr float kDisplaySize = 36;
    static constexpr float kBlankDisplayHeight = 32;

    // A bubble of the kind at the cell; null (nothing left behind) when the
    // kind's sprite frame is not in the sprite-frame cache.
    static Bubble* objectWithID(int type, int column, int row);
    static std::string frameName(int type);
    static bool isPlainColor(int type) { return BubbleKinds::isPlainColour(type); }
    static bool isSpecial(int type) { return BubbleKinds::isSpecial(type); }

    ~Bubble() override;

    // The kind of `bubbleType` (blank for an id outside the table).
    BubbleKind kind() const { return BubbleKinds::fromId(bubbleType).value_or(BubbleKind::Blank); }
    // The colour the kind's picture is painted in.
    mw::Color3B drawnColour() const
    {
        const std::uint32_t colour = BubbleKinds::info(kind()).colour;
        return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                static_cast<std::uint8_t>(colour)};
    }

    // Turns the bubble into another kind (specials lose their power) and
    // tells the kind listener.
    void setBubbleColor(int type);
    // The same, after a delay in seconds.
    void setBubbleColor(int type, float delay);
    // 0 or less removes the power overlay; 1..5 adds the overlay of that power.
    void setPower(int power);
    // Pulses the scale for about twice `duration` seconds; `shaking` meanwhile.
    void startShaking(float duration);
    // Clears every neighbour's link back to this bubble (its own links stay).
    void disconnectBubble();
    // Who hears of every change of kind (the board, while the bubble is on it); none by default.
    using KindListener = std::function<void(const Bubble&)>;
    void setKindListener(KindListener listener) { _kindListener = std::move(listener); }

    int bubbleType = 0;
    int column = 0;
    int row = 0;
    int power = 0;
    bool shaking = false;
    mw::Vec2 velocity;
    Bubble* topLeft = nullptr;
    Bubble* topRight = nullptr;
    Bubble* left = nullptr;
    Bubble* right = nullptr;
    Bubble* bottomLeft = nullptr;
    Bubble* bottomRight = nullptr;

    static constexpr const char* kOverlayName = "Overlay Effect";

private:
    void applyDisplayScale();

    KindListener _kindListener;
};
