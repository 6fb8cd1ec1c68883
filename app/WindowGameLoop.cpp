#include "app/WindowGameLoop.h"

#include "shell/Services.h"
#include "automation/ScriptRecorder.h"
#include "mw/Director.h"
#include "mw/sdl/DirectorEventSink.h"
#include "mw/sdl/FramePacer.h"
#include "mw/sdl/SdlPlatform.h"
#include "mw/ui/TextInput.h"

#include <utility>

namespace {

// Passes the window's events to the game and, when recording, writes them down.
class RecordingSink final : public mw::sdl::DirectorEventSink {
public:
    RecordingSink(ScriptRecorder* recorder, const unsigned long& frames) : recorder_(recorder), frames_(frames) {}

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

} // namespace

WindowGameLoop::WindowGameLoop(mw::sdl::SdlPlatform& platform, ScriptRecorder* recorder)
    : platform_(platform), recorder_(recorder) {}

void WindowGameLoop::run() {
    auto* director = mw::Director::getInstance();
    const float frameTime = static_cast<float>(director->getAnimationInterval());
    unsigned long frames = 0;
    RecordingSink events(recorder_, frames);
    mw::sdl::FramePacer pacer(director->getAnimationInterval());
    while (!director->isEndRequested()) {
        platform_.pollEvents(events);
        if (events.isCloseRequested()) {
            break;
        }
        if (events.takeRestored()) {
            pacer.restart();
        }
        if (director->isAnimating()) {
            Services::http().dispatchCompletions();
            platform_.runFrame(frameTime);
            ++frames;
        }
        pacer.wait();
    }
}
