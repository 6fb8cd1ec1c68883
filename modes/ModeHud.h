#pragma once

#include "mw/Color3B.h"
#include "mw/Label.h"
#include "mw/Menu.h"
#include "mw/MenuItemSprite.h"
#include "mw/Node.h"
#include "mw/Rect.h"
#include "mw/Size.h"
#include "mw/Sprite.h"
#include "mw/Vec2.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The pictures, labels and menus that a mode scene shows around its board:
// the top bar with its two labels, the pause panel, the end-of-level and
// end-of-game panels with their texts, and the "ready" / "go" pictures of the
// start sequence. Builders only: each one adds nodes to the parent it is given
// and hands back the nodes the scene keeps; the scene decides what the buttons
// do. Positions are in the parent's space (design points, y up); W × H is the
// visible size and O the visible origin of the screen area passed in.
// A missing sprite frame or picture file leaves an empty sprite in its place
// (and a log line), never a crash.
class ModeHud {
public:
    using Callback = mw::MenuItem::Callback;

    static constexpr const char* kFont = "fonts/UVN Da Lat.ttf";
    static constexpr float kHudFontSize = 30;
    static constexpr float kPanelFontSize = 35;
    static constexpr int kPanelZ = 10;
    // The title of the hint cards that teach a mode and the pause panel's button that shows one.
    static constexpr const char* kHowToPlayText = "How to play";
    // "Ready?" and "GO!" each slide in, rest and slide out, a third of this each.
    static constexpr float kBannerPassSeconds = 1.5f;
    static constexpr mw::Color3B kRecordColor{128, 0, 0};

    // The visible part of the design area.
    struct ScreenArea {
        mw::Size size;
        mw::Vec2 origin;
    };

    // A button: a menu item with a normal and a pressed sprite frame.
    struct Button {
        const char* normalFrame;
        const char* pressedFrame;
        mw::Vec2 position;
        Callback action;
        float scale = 1;
    };

    // The nodes of the top bar a scene keeps.
    struct TopBar {
        mw::Sprite* bar = nullptr;
        mw::Menu* menu = nullptr;
        mw::Node* scorePanel = nullptr;
        mw::Label* scoreLabel = nullptr;
        mw::Node* secondaryPanel = nullptr;
        mw::Label* secondaryLabel = nullptr;
    };

    // The actions of the pause panel's six buttons.
    struct PauseActions {
        Callback resume;
        Callback restart;
        Callback home;
        Callback rate;
        Callback moreApps;
        Callback audioToggle;
        Callback howToPlay;
    };

    struct PausePanel {
        mw::Node* layer = nullptr;
        mw::MenuItemSprite* soundToggleItem = nullptr;
    };

    // A text of a result panel, made afresh each time under its name.
    struct PanelText {
        const char* name;
        std::string text;
        mw::Vec2 anchor;
        mw::Vec2 position;
        std::optional<mw::Color3B> color; // none: the label's own colour
        float scale = 1.0f;
    };

    // The top bar at the top centre of the screen (scene z 8, scale 0.95) with
    // the pause button, the two leaves beside it and two panels holding the
    // score label (scorePanelFrame) and the second label (secondaryPanelFrame).
    static TopBar buildTopBar(mw::Node* scene, const ScreenArea& area, const char* scorePanelFrame,
                              const char* secondaryPanelFrame, const Callback& onPause);

    // The hidden pause panel (scene z 10): a blocker, the panel picture and its
    // six buttons. soundOn chooses the picture of the sound button.
    // The pause panel: resume, restart, home, rate, more apps, sound and, under
    // them, the text button "How to play".
    static PausePanel buildPausePanel(mw::Node* scene, const ScreenArea& area, const PauseActions& actions,
                                      bool soundOn);

    // The hidden panel shown when a level or game is won: a blocker, rotating
    // light rays behind the badge picture, and a row of buttons below (their
    // positions are in the button menu at (W/2, H/2 - 150)).
    static mw::Node* buildWinPanel(mw::Node* scene, const ScreenArea& area, const char* badgeFile,
                                   std::initializer_list<Button> buttons);

    // The hidden game-over panel: a blocker, its picture and a row of buttons
    // below, placed as on the win panel.
    static mw::Node* buildLosePanel(mw::Node* scene, const ScreenArea& area, const char* pictureFile,
                                    std::initializer_list<Button> buttons);

    // Removes the panel's label of that name and makes it again (size 35, z 3),
    // so a panel shown twice never stacks two texts.
    static mw::Label* replacePanelText(mw::Node* panel, const PanelText& text);

    // Slides "ready" (after 1 s) down from above the screen (all that shows,
    // area and all), where it waits, and then "go" (after goDelay seconds) in
    // from the left, across the middle of the area (scene z 5); each removes
    // itself when it has passed.
    static void runReadyGo(mw::Node* scene, const ScreenArea& area, const mw::Rect& screen, float goDelay);

    // The sound button shows "btn_soundon.png" or "btn_soundoff.png".
    static void showSoundState(mw::MenuItemSprite* soundToggleItem, bool soundOn);

    // A printf-style text for a label.
    static std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
    // A label of the game font, or an empty stand-in label when the font is
    // missing (the HUD then shows nothing but keeps working).
    static mw::Label* makeLabel(const std::string& text, float size);
    // A sprite of the frame, or an empty sprite when the frame is missing.
    static mw::Sprite* frameSprite(const char* frameName);
    // A sprite of the picture file, or an empty sprite when it cannot be read.
    static mw::Sprite* fileSprite(const char* fileName);
    static mw::MenuItemSprite* makeButton(const Button& button);
    // A button of outlined yellow text ("How to play") centred on position.
    static mw::MenuItem* textButton(const std::string& text, mw::Vec2 position, const Callback& action,
                                    float fontSize = kTextButtonFontSize);
    static constexpr float kTextButtonFontSize = 28;

private:
    static constexpr float kHowToPlayMargin = 12;
    static constexpr float kHowToPlayDrop = 80;
    static constexpr mw::Color3B kHowToPlayColor{255, 226, 110};
    static constexpr mw::Color3B kHowToPlayRim{60, 30, 10};
    static mw::Node* buildPanelBase(mw::Node* scene, const ScreenArea& area);
    static void addBlocker(mw::Node* parent, const ScreenArea& area, mw::Vec2 menuPosition, mw::Vec2 itemPosition);
    static mw::Menu* addButtonMenu(mw::Node* parent, mw::Vec2 position, int z, const std::vector<mw::MenuItem*>& items);
    static void addButtonRow(mw::Node* panel, const ScreenArea& area, std::initializer_list<Button> buttons);
    static std::pair<mw::Node*, mw::Label*> addLabelledPanel(mw::Sprite* bar, const char* frame, mw::Vec2 position);
};
