#pragma once

#include "modes/ModeScene.h"

namespace mw {
class Scene;
}

class ModeSceneTestAccess;

// The time-attack mode: a board of a fixed number of rows (20, 30 or 16 by
// difficulty) cleared against a clock that runs only during play. The board
// is held so that its lowest occupied row rests on y 400 and, for its last ten
// rows, parks with its top row near the top of the screen. No points, powers,
// streaks or birds, and the game cannot be lost: it ends when the last row is
// cleared, and the fastest clear in whole seconds is kept per difficulty
// (SettingsKeys::kNoTimerRecord when there is none). The long aiming guide is
// on for the whole game. Any difficulty number other than 1 and 2 plays like
// 0 and still names its own record.
class TimerModeScene : public ModeScene {
public:
    // A scene holding a timer game of the request's difficulty.
    static mw::Scene* createScene(const GameRequest& request);
    static TimerModeScene* create(const GameRequest& request);

    bool init() override;
    void initGameVariables();
    void initBoard();
    void initHUD();
    void initMessages();

    void updateBoard(float dt) override;
    // The timer's own flight: shots that settle climb to the board's ceiling
    // at most; fireballs, arrows and thunder act on contact and leave as in
    // every mode. Returns the shot that settled this frame, or null.
    Bubble* updateFlyingBubble(float dt) override;
    std::optional<float> shotCeilingBoardY() const override;
    void MoveBubbleBoard(float dt) override;
    // The clock and the rows left.
    void updateHUD() override;

    // Keeps the clear time as the record when it is the first or strictly
    // faster in whole seconds, and writes the result texts.
    void saveResult(bool won);
    void showWinScene();

    void menuReplayCallback(mw::Ref* sender) override;

    const char* dumpSceneName() const override;
    void dumpState(DumpWriter& out) const override;

    // The rows of the board: how many it was dealt, how many are left and
    // the lowest one occupied.
    struct Rows {
        int totalRows = 0;
        int rowsLeft = 0;
        int lowestRow = 0;
    };
    const Rows& rows() const { return _rows; }

protected:
    void stepFrame(float dt) override;
    float dangerLineY() const override;
    float startBoardY() const override;
    void winPanelBackAction() override;
    FirstGameHints firstGameHints() const override;
    // Whether a faster clear becomes the record (not in a game played back).
    virtual bool keepsRecord() const { return true; }

private:
    void scanBoard();
    void resolveLanding(Bubble* landed);
    bool serveRequests();
    float ceilingY() const;
    void writeResultTexts(int clearSeconds, int bestSeconds);

    Rows _rows;

    friend class ModeSceneTestAccess;
};
