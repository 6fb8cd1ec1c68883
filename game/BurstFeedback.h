#pragma once

#include "mw/Color3B.h"
#include "mw/Node.h"
#include "mw/Vec2.h"

#include <functional>
#include <string>

// What the player sees of a burst besides the burst itself: the points a burst
// or a drop scored rising from where it happened ("+30"), and the streak of
// bursting shots ("Combo x2") each time it grows past one. It only shows what
// the scene tells it: it draws no random number and changes nothing of the
// game. Its texts rise and fade on their own and then leave through `remove`
// (the scene's common end of a temporary node).
class BurstFeedback {
public:
    using Remover = std::function<void(mw::Node*)>;

    // Under the top bar (its score stays readable), over the board.
    static constexpr int kZOrder = 7;
    static constexpr float kPointsFontSize = 26;
    static constexpr float kComboFontSize = 30;
    static constexpr float kRiseSeconds = 0.9f;

    // Texts go on `parent` (scene space) and stay inside the visible width
    // `width` from `left`.
    void attach(mw::Node* parent, float left, float width, Remover remove);

    // A burst scored `points` (none: no text) around `where`; `comboCount` is
    // the streak after it, shown when it grew to two or more.
    void burst(int points, int comboCount, const mw::Vec2& where);
    // A drop scored `points` around `where`.
    void drop(int points, const mw::Vec2& where);

private:
    void rise(const std::string& text, float size, const mw::Vec2& where, const mw::Color3B& color);

    // The scene that holds this view.
    mw::Node* _parent = nullptr;
    float _left = 0;
    float _width = 0;
    Remover _remove;
    int _shownCombo = 0;
};
