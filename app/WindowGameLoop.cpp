#include "app/WindowGameLoop.h"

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
    Sink(ScriptRecorder* recorder, const unsigned long& frames) : recorder_(recorder), frames_(frames) {}

    void onTouch(TouchPhase phase, const mw::Vec2& p) override {
        if (recorder_ != nullptr) {
            using Recorded = ScriptRecorder::TouchPhase;
            const Recorded recorded = phase == TouchPhase::Began   ? Recorded::Down
                                      : phase == TouchPhase::Moved ? Recorded::Move
                                                                   : Recorded::Up;
            recorder_->touch(recorded, p.x, p.y, frames_);
        }
        DirectorEventSink::onTouch(phase, p);
    }
    void onKey(mw::KeyCode code, bool pressed) override {
        if (recorder_ != nullptr) {
            pressed ? recorder_->keyPressed(code, frames_) : recorder_->keyReleased(code, frames_);
        }
        DirectorEventSink::onKey(code, pressed);
    }
    void onText(const std::string& text) override {
        if (mw::ui::TextInput::insertText(text) && recorder_ != nullptr) {
            recorder_->typed(text, frames_);
        }
    }
    void onDeleteBackward() override { mw::ui::TextInput::deleteBackward(); }
    void onMinimised() override {
        if (recorder_ != nullptr) {
            recorder_->background(frames_);
        }
        DirectorEventSink::onMinimised();
    }
    void onRestored() override {
        if (recorder_ != nullptr) {
            recorder_->foreground(frames_);
        }
        DirectorEventSink::onRestored();
        restored_ = true;
    }

    // Whether the window came back since the last call.
    bool takeRestored() { return std::exchange(restored_, false); }

private:
    ScriptRecorder* recorder_;
    const unsigned long& frames_;
    bool restored_ = false;
};

WindowGameLoop::WindowGameLoop(mw::sdl::SdlPlatform& platform, ScriptRecorder* recorder)
    : platform_(platform), events_(std::make_unique<Sink>(recorder, frames_)) {}

WindowGameLoop::~WindowGameLoop() = default;

void WindowGameLoop::run() {
    mw::sdl::FramePacer pacer(mw::Director::getInstance()->getAnimationInterval());
    while (step()) {
        if (events_->takeRestored()) {
            pacer.restart();
        }
        pacer.wait();
    }
}

bool WindowGameLoop::step() {
    auto* director = mw::Director::getInstance();
    over_ = over_ || director->isEndRequested();
    if (!over_) {
        platform_.pollEvents(*events_);
        over_ = events_->isCloseRequested();
    }
    if (over_) {
        return false;
    }
    if (director->isAnimating()) {
        Services::http().dispatchCompletions();
        platform_.runFrame(static_cast<float>(director->getAnimationInterval()));
        ++frames_;
    }
    return true;
}

void WindowGameLoop::enterBackground() { events_->onMinimised(); }

void WindowGameLoop::enterForeground() { events_->onRestored(); }
