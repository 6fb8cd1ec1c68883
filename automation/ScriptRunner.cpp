/*
 * Carries out a parsed script one command after another, turning each into calls on the director,
 * the application, the settings store or the host that steps frames. run loops over execute, which
 * hands the command to record and then switches on its kind. Script frames, whether from a tap, a
 * hold or a wait, go through runFrame, so _frames is the one clock that recordings and dumps read.
 * Touches and keys are recorded in the helpers that send them, because the automatic player's
 * touches arrive there without passing through execute. _quit and _status carry a stop and a
 * failure back to run.
 */
#include "automation/ScriptRunner.h"

#include "shell/Services.h"
#include "shell/DailyChallenge.h"
#include "shell/StartUp.h"
#include "shell/DumpWriter.h"
#include "automation/SceneDump.h"
#include "automation/ScriptHost.h"
#include "automation/ScriptRecorder.h"
#include "automation/SoundRecorder.h"
#include "mw/Application.h"
#include "mw/Director.h"
#include "mw/Log.h"
#include "mw/Scene.h"
#include "mw/ui/TextInput.h"
#include "shell/AdvertisementWrapper.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Kind = ScriptCommand::Kind;

mw::Director* director()
{
    return mw::Director::getInstance();
}

} // namespace

ScriptRunner::ScriptRunner(ScriptHost& host, std::ostream& out, SoundRecorder* sounds, ScriptRecorder* recorder)
    : _host(host),
      _out(out),
      _sounds(sounds),
      _recorder(recorder)
{
}

int ScriptRunner::run(const std::vector<ScriptCommand>& commands)
{
    for (const ScriptCommand& command : commands) {
        // Looked at before each command, so a quit or a closed window skips the rest while the
        // flush and the status below still happen.
        if (isStopped()) {
            break;
        }
        execute(command);
    }
    _out.flush();
    return _status;
}

// Only notes the failure: nothing is thrown and the run is not stopped, so a caller that cannot go
// on has to return by itself, as autoplay does.
void ScriptRunner::fail(const ScriptCommand& command, const char* format, ...)
{
    // vsnprintf cuts a message longer than 511 characters and still ends it with a null.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    mw::log("script line %d: %s", command.line, text);
    _status = 1;
}

bool ScriptRunner::isStopped() const
{
    return _quit || director()->isEndRequested() || _host.isStopRequested();
}

void ScriptRunner::runFrame()
{
    // Completions come before the step, so this frame already sees what they changed.
    if (Services::hasHttp()) {
        Services::http().dispatchCompletions();
    }
    _host.runFrame(kFrameTime);
    // Counted after the step: an event sent before the first frame is recorded at 0, one sent
    // right after it at 1.
    ++_frames;
}

// The recorder gets the touch before the director does, stamped with the frames finished so far,
// so it stands ahead of the next frame in the recording. The other touch and key helpers keep the
// same order.
void ScriptRunner::touchDown(float x, float y)
{
    if (_recorder != nullptr) {
        _recorder->touch(ScriptRecorder::TouchPhase::Down, x, y, _frames);
    }
    director()->dispatchTouchBegan(x, y);
}
void ScriptRunner::touchMove(float x, float y)
{
    if (_recorder != nullptr) {
        _recorder->touch(ScriptRecorder::TouchPhase::Move, x, y, _frames);
    }
    director()->dispatchTouchMoved(x, y);
}
void ScriptRunner::touchUp(float x, float y)
{
    if (_recorder != nullptr) {
        _recorder->touch(ScriptRecorder::TouchPhase::Up, x, y, _frames);
    }
    director()->dispatchTouchEnded(x, y);
}

void ScriptRunner::pressKey(mw::KeyCode key)
{
    if (_recorder != nullptr) {
        _recorder->keyPressed(key, _frames);
    }
    director()->dispatchKeyPressed(key);
}

// The recorder pairs this with the press by frame count: a key released at the count it was
// pressed at becomes `key NAME`, one released 5 frames later `hold NAME 5`.
void ScriptRunner::releaseKey(mw::KeyCode key)
{
    if (_recorder != nullptr) {
        _recorder->keyReleased(key, _frames);
    }
    director()->dispatchKeyReleased(key);
}

// The lines a recording takes as they stand, and what reaches the game
// through the application rather than the director.
void ScriptRunner::record(const ScriptCommand& command)
{
    if (_recorder == nullptr) {
        return;
    }
    switch (command.kind) {
    case Kind::Seed:
        _recorder->command("seed " + std::to_string(command.count), _frames);
        break;
    case Kind::Day:
        _recorder->command("day " + command.text, _frames);
        break;
    case Kind::Scene:
        // Passed without a command word, unlike the seed and the day, so the text must already be
        // the whole line.
        _recorder->command(command.text, _frames);
        break;
    case Kind::Text:
        _recorder->typed(command.text, _frames);
        break;
    case Kind::Background:
        _recorder->background(_frames);
        break;
    case Kind::Foreground:
        _recorder->foreground(_frames);
        break;
    case Kind::FocusLost:
        _recorder->focusLost(_frames);
        break;
    // Touch and key commands are written by their helpers, and a line here would record them
    // twice. Frames need none either, since the count given with the next event covers them.
    default:
        break;
    }
}

void ScriptRunner::execute(const ScriptCommand& command)
{
    // Recorded before it is carried out, so text that finds no field being edited is in the
    // recording as well.
    record(command);
    switch (command.kind) {
    case Kind::Seed:
        // Kept as the fixed seed too, so that the loading work of a later
        // scene seeds with it instead of the time.
        StartUp::setFixedSeed(command.count);
        srand48(command.count);
        break;
    case Kind::Day:
        DailyChallenge::chooseDay(command.text);
        break;
    case Kind::Scene:
        startScene(command.scene);
        break;
    case Kind::Frames:
        // The stop is tested before every frame, so a game that ends itself at frame 3 of 100 does
        // not run the other 97.
        for (long i = 0; i < command.count && !isStopped(); ++i) {
            runFrame();
        }
        break;
    case Kind::Down:
        touchDown(command.x, command.y);
        break;
    case Kind::Move:
        touchMove(command.x, command.y);
        break;
    case Kind::Up:
        touchUp(command.x, command.y);
        break;
    case Kind::Tap:
        touchDown(command.x, command.y);
        // The frame between lets the game step with the finger down: a tap begun at count 10 goes
        // up at 11.
        runFrame();
        touchUp(command.x, command.y);
        break;
    case Kind::Key:
        pressKey(command.key);
        releaseKey(command.key);
        break;
    case Kind::Hold:
        pressKey(command.key);
        for (long i = 0; i < command.count && !isStopped(); ++i) {
            runFrame();
        }
        // Sent even when the hold was cut short, so that neither the game nor the recorder is left
        // with the key down.
        releaseKey(command.key);
        break;
    case Kind::Text:
    case Kind::Detach: {
        const bool taken =
            command.kind == Kind::Text ? mw::ui::TextInput::insertText(command.text) : mw::ui::TextInput::detach();
        if (!taken) {
            fail(command, "no text field is being edited");
        }
        break;
    }
    case Kind::Background:
    case Kind::Foreground:
    case Kind::FocusLost:
        changeLifecycle(command);
        break;
    case Kind::Set:
        writeSetting(command);
        break;
    case Kind::Autoplay:
        autoplay(command);
        break;
    case Kind::WaitHttp:
        waitForHttp();
        break;
    case Kind::Dump:
        printDump();
        break;
    case Kind::Settings:
        printSettings();
        break;
    case Kind::Screenshot:
        if (!_host.saveScreenshot(command.text)) {
            fail(command, "the screenshot %s could not be written", command.text.c_str());
        }
        break;
    case Kind::Quit:
        _quit = true;
        break;
    }
}

// Does the loading work once, ahead of the first scene. When that scene is "loading" the call is
// left out, as the scene does the work itself, and the flag is set all the same so that a later
// scene does not repeat it.
void ScriptRunner::startScene(const SceneRequest& request)
{
    if (!_loadingWorkDone && request.name != "loading") {
        StartUp::doLoadingWork();
    }
    _loadingWorkDone = true;
    const SceneFactory::Entry* entry = SceneFactory::find(request.name);
    const SceneFactory::Entry* title = SceneFactory::find("title");
    // The title is started first and the wanted scene pushed on top, so that there is a scene
    // underneath to return to.
    if (entry->pushedOverTitle && title != nullptr) {
        director()->runWithScene(title->make(SceneRequest{"title"}));
        director()->pushScene(entry->make(request));
        // The push takes effect at the end of a frame: one of no time, not
        // counted as a script frame.
        director()->mainLoop(0);
        return;
    }
    director()->runWithScene(entry->make(request));
}

// The last branch takes whatever is neither Background nor FocusLost, so execute must send only
// the three lifecycle kinds here.
void ScriptRunner::changeLifecycle(const ScriptCommand& command)
{
    mw::Application* application = mw::Application::getInstance();
    if (application == nullptr) {
        fail(command, "there is no application to send to the background or foreground");
    } else if (command.kind == Kind::Background) {
        application->applicationDidEnterBackground();
    } else if (command.kind == Kind::FocusLost) {
        application->applicationDidLoseFocus();
    } else {
        application->applicationWillEnterForeground();
    }
}

// Runs frames until no transfer and no picture is pending. Both are asked again on each turn,
// since a frame may start new work. Giving up after kHttpWaitFrames is not a failure and leaves
// the status alone.
void ScriptRunner::waitForHttp()
{
    const auto frameTime = std::chrono::milliseconds(17);
    const mw::ImageDecoder& pictures = director()->getImageDecoder();
    for (int i = 0; i < kHttpWaitFrames && !isStopped(); ++i) {
        const bool transfers = Services::hasHttp() && Services::http().hasPending();
        if (!transfers && pictures.pendingCount() == 0) {
            break;
        }
        if (transfers) {
            Services::http().waitForCompletions(frameTime);
        } else {
            // With only pictures left there is no completion to wait for, so a short sleep lets
            // time pass between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        runFrame();
    }
}

void ScriptRunner::autoplay(const ScriptCommand& command)
{
    ScriptPlayer* player = ScriptPlayer::instance();
    if (player == nullptr) {
        fail(command, "autoplay: this build has no automatic player");
        return;
    }
    std::string problem;
    // A missing number is passed as nullopt, so the player can tell it from a count of 0.
    const std::optional<long> shots = command.hasCount ? std::optional<long>(command.count) : std::nullopt;
    // The runner itself is the player's context, so the player's frames and touches are counted
    // and recorded like the script's own.
    if (!player->play(*this, shots, problem)) {
        fail(command, "autoplay: %s", problem.c_str());
    }
}

void ScriptRunner::writeSetting(const ScriptCommand& command)
{
    mw::SettingsStore& store = Services::settings();
    if (command.valueType == ScriptCommand::ValueType::Boolean) {
        store.setBoolForKey(command.text, command.value != 0);
    } else {
        store.setIntegerForKey(command.text, command.value);
    }
    // Flushed after each write, so that a failure is logged with the line of the command that met
    // it.
    if (!store.flush()) {
        fail(command, "the settings store could not be written");
    }
}

void ScriptRunner::printDump()
{
    SceneDump::Common common;
    common.frame = _frames;
    if (_sounds != nullptr) {
        // Taking the names empties the recorder, so a sound is listed only in the first dump after
        // it was played.
        common.sounds = _sounds->takePlayedNames();
    }
    common.hostCalls = AdvertisementWrapper::takeHostCalls();
    // Each dump reaches a reader of a pipe as soon as it is written.
    _out << SceneDump::write(common) << '\n' << std::flush;
}

// The stored type picks the form of each value: a Boolean goes out as a bool instead of 0 or 1,
// and what is neither Boolean nor Text as a number.
void ScriptRunner::printSettings()
{
    DumpWriter json;
    for (const mw::SettingsStore::Entry& entry : Services::settings().entries()) {
        if (entry.type == mw::SettingsStore::ValueType::Boolean) {
            json.field(entry.key, entry.value != 0);
        } else if (entry.type == mw::SettingsStore::ValueType::Text) {
            json.field(entry.key, entry.text);
        } else {
            json.field(entry.key, entry.value);
        }
    }
    _out << json.str() << '\n' << std::flush;
}
