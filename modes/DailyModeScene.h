#pragma once

#include "modes/TimerModeScene.h"
#include "shell/RunPlayback.h"
#include "shell/RunRecorder.h"

#include "mw/Director.h"

#include <memory>
#include <optional>
#include <string>

namespace mw {
class Label;
}

// The daily challenge: the timer mode's game at normal difficulty on the board
// and bubble sequence of one day's seed (DailyChallenge), the same for every
// player that day. Its figure is the clear time in frames of play (lower is
// better; the score breaks ties). It keeps the timer mode's rules, panels and
// records; a new game plays the same day again. It records its own inputs (the
// recorder's format, counted in its frames from the end of the enter
// transition, as a script's `scene daily` starts it) and, once won, hands the
// run to DailyRuns.
//
// Watching, it plays a recorded run of a day back instead: each recorded input
// reaches the game at the frame it did when the run was made (queued at the
// end of the frame before, as the Director queues a player's), so the game
// goes exactly as it went. The player's own touches and keys never reach it:
// a tap, a key or a controller's button leaves the watch (the scene it was
// pushed over comes back). A watch records nothing, keeps no record and sends
// nothing; the player looking away pauses nothing (the run's own absences do).
class DailyModeScene : public TimerModeScene {
public:
    // A scene holding the daily game of DailyChallenge::playedDay().
    static mw::Scene* createScene(const GameRequest& request);
    static DailyModeScene* create(const GameRequest& request);

    // A recorded run of a day, to watch.
    struct Watched {
        std::string day;
        std::string name; // whose run it is
        RunPlayback::Run run;
    };
    // A scene playing the run back; push it over the scene to come back to.
    static mw::Scene* createWatching(const Watched& watched);

    // The frames of play so far: the clear time once the game is won.
    int clearFrames() const;
    const std::string& day() const { return _day; }
    bool isWatching() const { return _watched.has_value(); }

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void pauseForAbsence() override;
    // Watching, the panels' new game and home buttons leave the watch.
    void menuReplayCallback(mw::Ref* sender) override;
    void menuQuitCallback(mw::Ref* sender) override;

    const char* dumpSceneName() const override;
    void dumpState(DumpWriter& out) const override;

    static constexpr const char* kLeaveText = "tap to leave";

protected:
    // Counts the game's frames; at the win, the run goes to DailyRuns.
    void stepFrame(float dt) override;
    // None, first or in play: every player's daily game, and its replay on
    // the server, shows the same screens whatever hints this install has seen.
    FirstGameHints firstGameHints() const override;
    void offerInPlayHints() override {}
    bool keepsRecord() const override { return !isWatching(); }

private:
    // Above the win panel.
    static constexpr int kBoardZOrder = 1000;

    static DailyModeScene* createFor(const std::string& day, const GameRequest& request);
    void startRecording();
    void record(const mw::Director::DeliveredInput& input);
    // The leaderboard panel, once the game is won.
    void showBoard();

    void startWatching();
    // Queues the run's inputs of the frames run so far for the next frame.
    void queueWatchedInputs();
    void takePlayersInput(const mw::Director::DeliveredInput& input);
    void leaveWatch();

    std::string _day;
    // The game's own recording, from the end of the enter transition.
    std::unique_ptr<RunRecorder> _recorder;
    unsigned long _frames = 0;
    bool _entered = false;
    bool _runKept = false;

    std::optional<Watched> _watched;
    std::size_t _nextInput = 0;
    bool _replayingAbsence = false;
    bool _leaving = false;
    mw::Label* _watchLabel = nullptr;
};
