#pragma once

#include "mw/Sprite.h"
#include "mw/Vec2.h"

#include <string>

// One bubble of the game: a settled board cell, a shot in flight, a bullet in
// the launcher or the reserve beside it. Its kind selects the sprite frame
// "bubble%d.png": 0 blank, 1..9 plain colours, 10 spread, 11 fireball, 12 arrow,
// 13 thunder, 14 bomb. It is always shown 36 x 36 points (a blank 36 x 32),
// whatever its frame's size. The six neighbour links are plain pointers: the
// scene's lists own the bubbles, and a link is cleared (disconnectBubble) before
// its bubble leaves the board.
class Bubble : public mw::Sprite {
public:
    static constexpr int kBlank = 0;
    static constexpr int kSpread = 10;
    static constexpr int kFireball = 11;
    static constexpr int kArrow = 12;
    static constexpr int kThunder = 13;
    static constexpr int kBomb = 14;
    static constexpr float kDisplaySize = 36;
    static constexpr float kBlankDisplayHeight = 32;

    // A bubble of the kind at the cell; null (nothing left behind) when the
    // kind's sprite frame is not in the sprite-frame cache.
    static Bubble* objectWithID(int type, int column, int row);
    static std::string frameName(int type);
    static bool isPlainColor(int type) { return type >= 1 && type <= 9; }
    static bool isSpecial(int type) { return type > 9; }
    // Fireballs, arrows and thunder act on the bubbles they meet instead of settling.
    static bool strikesOnContact(int type) { return type == kFireball || type == kArrow || type == kThunder; }

    ~Bubble() override;

    // Turns the bubble into another kind (specials lose their power).
    void setBubbleColor(int type);
    // The same, after a delay in seconds.
    void setBubbleColor(int type, float delay);
    // 0 or less removes the power overlay; 1..5 adds the overlay of that power.
    void setPower(int power);
    // Pulses the scale for about twice `duration` seconds; `shaking` meanwhile.
    void startShaking(float duration);
    // Clears every neighbour's link back to this bubble (its own links stay).
    void disconnectBubble();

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
};
