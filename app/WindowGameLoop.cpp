/*
 * Drives the game one frame at a time: each step polls the window's events into a sink, which
 * writes them down and hands them on, and then runs a frame. The loop and the sink share one frame
 * counter, so a recorded event carries the number of frames run before it. Idle stretches are
 * slept through and their due frames caught up in a burst.
 */
#include "app/WindowGameLoop.h"

#include "app/StopSignals.h"

#include "shell/Services.h"
#include "automation/ScriptRecorder.h"
#include "mw/Director.h"
#include "mw/sdl/DirectorEventSink.h"
#include "mw/sdl/FramePacer.h"
#include "mw/sdl/SdlPlatform.h"
#include "mw/ui/TextInput.h"

#include <utility>

// Passes the window's events to the game and, when recording, writes them down.
class WindowGameLoop::Sink final : public mw::sdl::DirectorEventSink {
public:
    // The counter is held by reference, so it must outlive the sink; the loop declares _frames
    // before _events for that reason.
    Sink(ScriptRecorder* recorder, const unsigned long& frames) : _recorder(recorder), _frames(frames) {}

    void onTouch(TouchPhase phase, const mw::Vec2& p) override
    {
        if (_recorder != nullptr) {
            using Recorded = ScriptRecorder::TouchPhase;
            const Recorded recorded = phase == TouchPhase::Began   ? Recorded::Down
                                      : phase == TouchPhase::Moved ? Recorded::Move
                                                                   : Recorded::Up;
            _recorder->touch(recorded, p.x, p.y, _frames);
        }
        DirectorEventSink::onTouch(phase, p);
    }
    void onKey(mw::KeyCode code, bool pressed) override
    {
        if (_recorder != nullptr) {
            pressed ? _recorder->keyPressed(code, _frames) : _recorder->keyReleased(code, _frames);
        }
        DirectorEventSink::onKey(code, pressed);
    }
    void onText(const std::string& text) override
    {
        // Text is written down only when insertText returns true, so this event is recorded after
        // delivery while the others are recorded before it.
        if (mw::ui::TextInput::insertText(text) && _recorder != nullptr) {
            _recorder->typed(text, _frames);
        }
    }
    void onDeleteBackward() override { mw::ui::TextInput::deleteBackward(); }
    void onMinimised() override
    {
        if (_recorder != nullptr) {
            _recorder->background(_frames);
        }
        DirectorEventSink::onMinimised();
    }
    void onFocusLost() override
    {
        if (_recorder != nullptr) {
            _recorder->focusLost(_frames);
        }
        DirectorEventSink::onFocusLost();
    }
    void onRestored() override
    {
        if (_recorder != nullptr) {
            _recorder->foreground(_frames);
        }
        DirectorEventSink::onRestored();
        _restored = true;
    }

    // Whether the window came back since the last call.
    bool takeRestored() { return std::exchange(_restored, false); }

private:
    ScriptRecorder* _recorder;
    const unsigned long& _frames;
    bool _restored = false;
};

WindowGameLoop::WindowGameLoop(mw::sdl::SdlPlatform& platform, ScriptRecorder* recorder)
    : _platform(platform),
      _events(std::make_unique<Sink>(recorder, _frames))
{
}

WindowGameLoop::~WindowGameLoop() = default;

void WindowGameLoop::run()
{
    auto* director = mw::Director::getInstance();
    mw::sdl::FramePacer pacer(director->getAnimationInterval());
    while (step()) {
        if (_events->takeRestored()) {
            pacer.restart();
        }
        if (director->isIdle()) {
            // The due frames run back to back with no polling between them, so input that ended
            // the wait is polled by the next step, after those frames.
            const int due = pacer.waitIdle(kMostIdleFrames, [this](int ms) { _platform.waitForEvent(ms); });
            for (int frame = 0; frame < due && !_over; ++frame) {
                runFrame();
            }
        }
        pacer.wait();
    }
}

bool WindowGameLoop::step()
{
    auto* director = mw::Director::getInstance();
    // Once set, _over stays set: no later step polls or runs a frame. A close request found while
    // polling also drops the frame that would have followed.
    _over = _over || director->isEndRequested() || StopSignals::received() != 0;
    if (!_over) {
        _platform.pollEvents(*_events);
        _over = _events->isCloseRequested();
    }
    if (_over) {
        return false;
    }
    runFrame();
    return true;
}

void WindowGameLoop::runFrame()
{
    auto* director = mw::Director::getInstance();
    // While the director is not animating, the counter stands still and HTTP completions wait, yet
    // step still returns true, so the loop goes on polling for the event that brings the window
    // back.
    if (director->isAnimating()) {
        Services::http().dispatchCompletions();
        _platform.runFrame(static_cast<float>(director->getAnimationInterval()));
        ++_frames;
    }
}

void WindowGameLoop::enterBackground()
{
    // Sent through the sink rather than straight to the director, so that a recorder writes it
    // down as it does the window's own minimising.
    _events->onMinimised();
}

void WindowGameLoop::enterForeground()
{
    _events->onRestored();
}
