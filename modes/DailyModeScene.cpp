/*
 * Runs one day's seeded game in two ways: as a player's own game, recorded and handed over at the
 * win, or as a playback of a recorded run. The choice rests on _watched, which is filled in after
 * the scene is built, so it is acted on only when the enter transition ends. From there stepFrame
 * drives both: it advances _frames, steps the timer game, then either queues the recorded inputs
 * now due or checks for the win. _frames is the clock both share, stamping inputs while recording
 * and releasing them while watching.
 */
#include "modes/DailyModeScene.h"

#include "modes/DailyBoard.h"
#include "shell/DailyChallenge.h"
#include "shell/DailyRuns.h"
#include "shell/DumpWriter.h"
#include "shell/Navigation.h"

#include "mw/Label.h"

#include <cmath>

namespace {

// The request of the day's game: its seed and the daily difficulty.
GameRequest dailyRequest(const GameRequest& request, const std::string& day)
{
    // The caller's other settings are kept; mode, difficulty and seed are overwritten, so no
    // caller can start a daily game that differs from the day's.
    GameRequest daily = request;
    daily.mode = GameMode::Daily;
    daily.difficulty = DailyChallenge::kDifficulty;
    daily.seed = DailyChallenge::seedFor(day);
    return daily;
}

// The watch's line at the bottom of the screen, below the launcher.
constexpr float kWatchLabelY = 30;
constexpr float kWatchFontSize = 20;
constexpr int kWatchLabelZOrder = 2000;

} // namespace

mw::Scene* DailyModeScene::createScene(const GameRequest& request)
{
    return sceneHolding(create(request));
}

DailyModeScene* DailyModeScene::create(const GameRequest& request)
{
    return createFor(DailyChallenge::playedDay(), request);
}

// makeFor is given only the request, so _day is still empty while the scene is being built. Code
// that needs the day has to run after this returns.
DailyModeScene* DailyModeScene::createFor(const std::string& day, const GameRequest& request)
{
    DailyModeScene* scene = makeFor<DailyModeScene>(dailyRequest(request, day));
    if (scene != nullptr) {
        scene->_day = day;
    }
    return scene;
}

// _watched is set on the finished scene, so isWatching() is false during construction and true by
// the time the scene enters.
mw::Scene* DailyModeScene::createWatching(const Watched& watched)
{
    DailyModeScene* scene = createFor(watched.day, GameRequest{.mode = GameMode::Daily});
    if (scene != nullptr) {
        scene->_watched = watched;
    }
    return sceneHolding(scene);
}

// Play time is kept in seconds, so the product can fall just short of a whole frame; rounding
// turns 1499.98 into 1500 where a plain cast would give 1499.
int DailyModeScene::clearFrames() const
{
    return static_cast<int>(std::lround(play().playTime * DailyChallenge::kFramesPerSecond));
}

void DailyModeScene::onEnterTransitionDidFinish()
{
    // The transition also finishes when a scene pushed over this one is popped, such as a watch
    // opened from the board. Only the first entry may start a recording or a watch; a second start
    // would replace the recorder or add another label.
    const bool first = !_entered;
    _entered = true;
    TimerModeScene::onEnterTransitionDidFinish();
    if (!first) {
        return;
    }
    if (isWatching()) {
        startWatching();
    } else {
        startRecording();
    }
}

void DailyModeScene::onExit()
{
    // Both handlers capture this, so the Director must let go of them before the scene can be
    // destroyed.
    TimerModeScene::onExit();
    if (_recorder) {
        mw::Director::getInstance()->setInputObserver(nullptr);
    }
    if (isWatching()) {
        mw::Director::getInstance()->setInputInterceptor(nullptr);
    }
}

void DailyModeScene::startRecording()
{
    DailyRuns::opened();
    _recorder = RunRecorder::make({"day " + _day, "scene daily"});
    // Without a recorder no observer is set, and the win check in stepFrame then neither stores a
    // run nor shows the board.
    if (_recorder) {
        mw::Director::getInstance()->setInputObserver(
            [this](const mw::Director::DeliveredInput& input) { record(input); });
    }
}

void DailyModeScene::record(const mw::Director::DeliveredInput& input)
{
    using Phase = mw::EventDispatcher::TouchPhase;
    // The recording is finished once the run is kept, so taps on the win panel and the board stay
    // out of it.
    if (_runKept) {
        return;
    }
    // Each input is stamped with the number of frames already stepped: one arriving between frames
    // 5 and 6 gets 5. Cancelled touches are left out.
    if (!input.isTouch) {
        _recorder->key(input.keyPressed, input.key, _frames);
    } else if (input.phase != Phase::Cancelled) {
        const RunRecorder::Touch touch = input.phase == Phase::Began   ? RunRecorder::Touch::Down
                                         : input.phase == Phase::Moved ? RunRecorder::Touch::Move
                                                                       : RunRecorder::Touch::Up;
        _recorder->touch(touch, input.location.x, input.location.y, _frames);
    }
}

void DailyModeScene::stepFrame(float dt)
{
    // Counted before the game steps, so the frame that wins is part of the length given to
    // finish().
    ++_frames;
    TimerModeScene::stepFrame(dt);
    if (isWatching()) {
        queueWatchedInputs();
        return;
    }
    // Game over with rows left is a loss and is not handed over. _runKept makes the handover
    // happen once, though this condition stays true on later frames.
    if (play().gameOver && rows().rowsLeft == 0 && !_runKept && _recorder) {
        _runKept = true;
        DailyRuns::add(_day, clearFrames(), counters().score(), _recorder->finish(_frames));
        showBoard();
    }
}

void DailyModeScene::showBoard()
{
    if (DailyBoard* board =
            DailyBoard::create(_day, visibleSize().width, visibleOrigin().y + visibleSize().height - 20)) {
        addChild(board, kBoardZOrder);
    }
}

void DailyModeScene::startWatching()
{
    mw::Director::getInstance()->setInputInterceptor(
        [this](const mw::Director::DeliveredInput& input) { takePlayersInput(input); });
    _watchLabel = ModeHud::makeLabel("Watching " + _watched->name + " - " + kLeaveText, kWatchFontSize);
    _watchLabel->setPosition(visibleOrigin().x + visibleSize().width / 2, visibleOrigin().y + kWatchLabelY);
    addChild(_watchLabel, kWatchLabelZOrder);
    // Inputs stamped 0 came before the first step, so they are queued here rather than after a
    // frame has run.
    queueWatchedInputs();
}

// Walks the inputs in order from _nextInput, which never goes back, so each is replayed at most
// once. An input stamped 5 is queued at the end of frame 5 and so reaches the game before frame 6,
// as it did when recorded. This relies on the inputs being sorted by frame.
void DailyModeScene::queueWatchedInputs()
{
    using Kind = RunPlayback::Input::Kind;
    using Phase = mw::EventDispatcher::TouchPhase;
    mw::Director* director = mw::Director::getInstance();
    const RunPlayback::Inputs& inputs = _watched->run.inputs;
    // A run proven ends at its win; what a forged one does after the end is not played.
    for (; !play().gameOver && _nextInput < inputs.size() && inputs[_nextInput].frame <= _frames; ++_nextInput) {
        const RunPlayback::Input& input = inputs[_nextInput];
        const mw::Vec2 at(input.x, input.y);
        switch (input.kind) {
        case Kind::Down:
            director->replay({true, Phase::Began, at});
            break;
        case Kind::Move:
            director->replay({true, Phase::Moved, at});
            break;
        case Kind::Up:
            director->replay({true, Phase::Ended, at});
            break;
        case Kind::KeyPressed:
        case Kind::KeyReleased:
            // For a key the touch phase and position are only fillers; keyPressed and key carry
            // the event.
            director->replay({false, Phase::Began, {}, input.kind == Kind::KeyPressed, input.key});
            break;
        case Kind::Away:
            // Marks the pause as the run's own, so the override below lets it through while the
            // flag is up.
            _replayingAbsence = true;
            ModeScene::pauseForAbsence();
            _replayingAbsence = false;
            break;
        }
    }
    // The inputs and the recorded length are used up, yet the game goes on: the run stops here
    // without an ending, and the label says so.
    if (_nextInput == inputs.size() && _frames >= _watched->run.frames && !play().gameOver) {
        _watchLabel->setString("The run of " + _watched->name + " ends here - " + kLeaveText);
    }
}

// A pause that the run did not contain would put the game in a state its later inputs were not
// made for.
void DailyModeScene::pauseForAbsence()
{
    // Watching, only the run's own absences pause its game.
    if (!isWatching() || _replayingAbsence) {
        ModeScene::pauseForAbsence();
    }
}

void DailyModeScene::takePlayersInput(const mw::Director::DeliveredInput& input)
{
    using Phase = mw::EventDispatcher::TouchPhase;
    // Only the end of a tap or key press leaves, so the press itself and any moves are swallowed
    // here too.
    const bool released = input.isTouch ? input.phase == Phase::Ended : !input.keyPressed;
    if (released) {
        leaveWatch();
    }
}

void DailyModeScene::leaveWatch()
{
    // Several releases, or a release and a panel button, may ask to leave; a second pop would take
    // away the scene underneath as well.
    if (_leaving) {
        return;
    }
    _leaving = true;
    mw::Director* director = mw::Director::getInstance();
    director->setInputInterceptor(nullptr);
    // With nothing beneath to return to, the title takes this scene's place instead.
    if (director->getSceneStackSize() > 1) {
        director->popScene();
    } else if (mw::Scene* title = Navigation::current().title(false)) {
        replaceWith(title);
    }
}

void DailyModeScene::menuReplayCallback(mw::Ref* sender)
{
    isWatching() ? leaveWatch() : TimerModeScene::menuReplayCallback(sender);
}

void DailyModeScene::menuQuitCallback(mw::Ref* sender)
{
    isWatching() ? leaveWatch() : TimerModeScene::menuQuitCallback(sender);
}

ModeScene::FirstGameHints DailyModeScene::firstGameHints() const
{
    return {SettingsKeys::timerHintShown(), {}};
}

const char* DailyModeScene::dumpSceneName() const
{
    return "DailyModeScene";
}

void DailyModeScene::dumpState(DumpWriter& out) const
{
    TimerModeScene::dumpState(out);
    out.field("day", day());
    out.field("clearFrames", clearFrames());
    out.field("watching", isWatching());
}
