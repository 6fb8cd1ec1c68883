#pragma once

#include "shell/Dumpable.h"

#include "mw/Layer.h"

#include <string>

namespace mw {
class Label;
class Scene;
} // namespace mw

class DailyBoard;
class DailyNameDialog;

// The daily challenge's own screen, pushed over the title by its Daily entry:
// the day's leaderboard (DailyBoard: every entry can be watched) and the
// buttons to play the day's game, to change the display name (the
// DailyNameDialog, shown at once the first time) and to go back to the title.
// Opening it is opening the daily challenge (DailyRuns::opened).
// Every button is a menu item, so the keyboard and a controller walk them as
// any menu; the back key goes back too.
class DailyPanelScene : public mw::Layer, public Dumpable {
public:
    static constexpr const char* kPlayText = "Play";
    static constexpr const char* kBackText = "Back";
    static constexpr const char* kNameText = "Name";

    static mw::Scene* createScene();
    static DailyPanelScene* create();

    bool init() override;
    void onKeyReleased(mw::KeyCode code, mw::Event* event) override;
    // Shows the board of the day played now, when it changed.
    void update(float dt) override;

    const char* dumpSceneName() const override;
    void dumpState(DumpWriter& out) const override;

private:
    void showBoard();
    void addButtons();
    static void playButtonSound();
    void play();
    void back();
    // The name dialog, over everything; the first opening asks at once.
    void askName();
    void showName();

    std::string _day;
    DailyBoard* _board = nullptr;
    mw::Label* _nameLine = nullptr;
    DailyNameDialog* _nameDialog = nullptr;
};
