#pragma once

#include "modes/TimerModeScene.h"

#include <string>

// The daily challenge: the timer mode's game at normal difficulty on the board
// and bubble sequence of one day's seed (DailyChallenge), the same for every
// player that day. Its figure is the clear time in frames of play (lower is
// better; the score breaks ties). It keeps the timer mode's rules, panels and
// records; a new game plays the same day again.
class DailyModeScene : public TimerModeScene {
public:
    // A scene holding the daily game of DailyChallenge::playedDay().
    static mw::Scene* createScene(const GameRequest& request);
    static DailyModeScene* create(const GameRequest& request);

    // The frames of play so far: the clear time once the game is won.
    int clearFrames() const;
    const std::string& day() const { return _day; }

    const char* dumpSceneName() const override;
    void dumpState(DumpWriter& out) const override;

private:
    std::string _day;
};
