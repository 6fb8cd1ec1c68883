#pragma once

#include "modes/ModeHud.h"
#include "shell/SettingsKeys.h"

#include "mw/Node.h"
#include "mw/RefPtr.h"

#include <span>

namespace mw {
class EventListenerTouchOneByOne;
}

// A card of short hints over the lower board: one line for each thing to know,
// each with the picture it is about, under a title. The first game of a mode
// shows its card once its start sequence's texts have gone, and a one-time
// card follows the first time a special, the upgrade bird or a swap of the
// bullets comes up; the pause panel's "How to play" shows the mode's card again.
// It is only something to read: it takes no touch from the game (the touch
// that dismisses it goes on to the board as well), draws no random number and
// changes nothing of the game. It goes at the first touch, or by itself after
// kShownSeconds. Whether a one-time card has been shown is remembered in the
// settings store.
class HintCard : public mw::Node {
public:
    static constexpr int kZOrder = 9;
    static constexpr float kFontSize = 20;
    static constexpr float kShownSeconds = 8;
    static constexpr const char* kHowToPlay = ModeHud::kHowToPlayText;

    // The dark see-through backing of a card, w x h, anchored at its bottom left.
    static mw::Sprite* backing(float w, float h);

    // One hint: the sprite frame that illustrates it and its text.
    struct Line {
        const char* iconFrame;
        const char* text;
    };

    // The card of the lines under `title`, added to `scene`, when `shown` was
    // never set; `shown` is set then. Null when the card was shown before.
    static HintCard* showOnce(mw::Node* scene, const ModeHud::ScreenArea& area, const BoolSetting& shown,
                              const char* title, std::span<const Line> lines);
    // The card, whether or not it was shown before.
    static HintCard* show(mw::Node* scene, const ModeHud::ScreenArea& area, const char* title,
                          std::span<const Line> lines, int zOrder = kZOrder);

    bool initWithLines(const ModeHud::ScreenArea& area, const char* title, std::span<const Line> lines);
    void onEnter() override;
    void onExit() override;
    // Takes the card off the screen; nothing when it is gone already.
    void dismiss();
    bool isShowing() const { return getParent() != nullptr; }

private:
    void addLine(const Line& line, float y, float width);

    mw::RefPtr<mw::EventListenerTouchOneByOne> _touchListener;
};
