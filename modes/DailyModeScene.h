#pragma once

#include "modes/TimerModeScene.h"
#include "shell/RunRecorder.h"

#include "mw/Director.h"

#include <memory>
#include <string>

// The daily challenge: the timer mode's game at normal difficulty on the board
// and bubble sequence of one day's seed (DailyChallenge), the same for every
// player that day. Its figure is the clear time in frames of play (lower is
// better; the score breaks ties). It keeps the timer mode's rules, panels and
// records; a new game plays the same day again. It records its own inputs (the
// recorder's format, counted in its frames from the end of the enter
// transition, as a script's `scene daily` starts it) and, once won, hands the
// run to DailyRuns.
class DailyModeScene : public TimerModeScene {
public:
    // A scene holding the daily game of DailyChallenge::playedDay().
    static mw::Scene* createScene(const GameRequest& request);
    static DailyModeScene* create(const GameRequest& request);

    // The frames of play so far: the clear time once the game is won.
    int clearFrames() const;
    const std::string& day() const { return _day; }

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    const char* dumpSceneName() const override;
    void dumpState(DumpWriter& out) const override;

protected:
    // Counts the game's frames; at the win, the run goes to DailyRuns.
    void stepFrame(float dt) override;
    // None, first or in play: every player's daily game, and its replay on
    // the server, shows the same screens whatever hints this install has seen.
    FirstGameHints firstGameHints() const override;
    void offerInPlayHints() override {}

private:
    // Above the win panel.
    static constexpr int kBoardZOrder = 1000;

    void record(const mw::Director::DeliveredInput& input);
    // The leaderboard panel, once the game is won.
    void showBoard();

    std::string _day;
    // The game's own recording, from the end of the enter transition.
    std::unique_ptr<RunRecorder> _recorder;
    unsigned long _frames = 0;
    bool _runKept = false;
};
