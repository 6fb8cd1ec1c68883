/*
 * Passes a mode's touches and keys, each with its frame, on to a script recorder and returns the
 * finished recording as text.
 */
#include "automation/RecordedRun.h"

void RecordedRun::touch(Touch phase, float x, float y, unsigned long frame)
{
    using Phase = ScriptRecorder::TouchPhase;
    _script.touch(phase == Touch::Down ? Phase::Down : phase == Touch::Move ? Phase::Move : Phase::Up, x, y, frame);
}

void RecordedRun::key(bool pressed, mw::KeyCode code, unsigned long frame)
{
    pressed ? _script.keyPressed(code, frame) : _script.keyReleased(code, frame);
}

std::string RecordedRun::finish(unsigned long frame)
{
    // Writes the frames since the last event; text() joins the lines already there and would leave
    // them out.
    _script.finish(frame);
    return _script.text();
}

void RecordedRun::install()
{
    RunRecorder::install([](const std::vector<std::string>& opening) -> std::unique_ptr<RunRecorder> {
        return std::make_unique<RecordedRun>(opening);
    });
}
