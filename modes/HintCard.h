#pragma once

#include "modes/ModeHud.h"
#include "shell/SettingsKeys.h"

#include "mw/Node.h"
#include "mw/RefPtr.h"

#include <span>

namespace mw {
class EventListenerTouchOneByOne;
}

// The card of short hints over the lower board that the first game of a mode
// shows during its start sequence: one line for each thing a new player needs,
// each with the picture it is about. It is only something to read: it takes no
// touch from the game (a touch that dismisses it goes on to the board as well),
// draws no random number and changes nothing of the game. It goes at the first
// touch or when play starts, whichever comes first. Whether a mode's card has
// been shown is remembered in the settings store, so each card shows once.
class HintCard : public mw::Node {
public:
    static constexpr int kZOrder = 9;
    static constexpr float kFontSize = 20;

    // The dark see-through backing of a card, w x h, anchored at its bottom left.
    static mw::Sprite* backing(float w, float h);

    // One hint: the sprite frame that illustrates it and its text.
    struct Line {
        const char* iconFrame;
        const char* text;
    };

    // The card of the lines, added to `scene`, when `shown` was never set;
    // `shown` is set then. Null when the card was shown before.
    static HintCard* showOnce(mw::Node* scene, const ModeHud::ScreenArea& area, const BoolSetting& shown,
                              std::span<const Line> lines);

    bool initWithLines(const ModeHud::ScreenArea& area, std::span<const Line> lines);
    void onEnter() override;
    void onExit() override;
    // Takes the card off the screen; nothing when it is gone already.
    void dismiss();

private:
    void addLine(const Line& line, float y, float width);

    mw::RefPtr<mw::EventListenerTouchOneByOne> _touchListener;
};
