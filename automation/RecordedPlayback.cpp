/*
 * Turns a recording's text into a list of inputs, each stamped with the frame it falls on. The
 * run's frame total doubles as the clock: commands that take time advance it, and an input is
 * stamped with its value at that point.
 */
#include "automation/RecordedPlayback.h"

#include "automation/ScriptParser.h"

namespace {

using Kind = ScriptCommand::Kind;
using Input = RunPlayback::Input;

bool isOpening(Kind kind)
{
    return kind == Kind::Seed || kind == Kind::Day || kind == Kind::Scene;
}

// Adds what the command gives to the run; false when it is no input.
bool add(const ScriptCommand& command, RunPlayback::Run& run)
{
    const auto push = [&run](Input::Kind kind, const ScriptCommand& c, unsigned long frame) {
        run.inputs.push_back(Input{frame, kind, c.x, c.y, c.key});
    };
    switch (command.kind) {
    case Kind::Frames:
        run.frames += static_cast<unsigned long>(command.count);
        return true;
    case Kind::Down:
        push(Input::Kind::Down, command, run.frames);
        return true;
    case Kind::Move:
        push(Input::Kind::Move, command, run.frames);
        return true;
    case Kind::Up:
        push(Input::Kind::Up, command, run.frames);
        return true;
    case Kind::Tap:
        push(Input::Kind::Down, command, run.frames);
        // A tap met at frame 10 gives Down at 10 and Up at 11, and whatever follows starts from
        // 11.
        run.frames += 1;
        push(Input::Kind::Up, command, run.frames);
        return true;
    case Kind::Key:
        push(Input::Kind::KeyPressed, command, run.frames);
        push(Input::Kind::KeyReleased, command, run.frames);
        return true;
    case Kind::Hold:
        push(Input::Kind::KeyPressed, command, run.frames);
        // A hold of 5 met at frame 20 is pressed at 20 and released at 25; a plain key has both on
        // the same frame.
        run.frames += static_cast<unsigned long>(command.count);
        push(Input::Kind::KeyReleased, command, run.frames);
        return true;
    case Kind::Background:
    case Kind::FocusLost:
        push(Input::Kind::Away, command, run.frames);
        return true;
    case Kind::Foreground:
        // Coming back is accepted but adds no input; only the going away is kept.
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<RunPlayback::Run> RecordedPlayback::read(const std::string& recording, std::string& problem)
{
    const ScriptParser::Result parsed = ScriptParser::parse(recording);
    if (!parsed.ok()) {
        problem = parsed.error;
        return std::nullopt;
    }
    RunPlayback::Run run;
    bool opening = true;
    for (const ScriptCommand& command : parsed.commands) {
        // Seed, day and scene lines are skipped only ahead of the first other command. A later one
        // reaches add, which knows no input for it, and the whole recording is refused.
        if (opening && isOpening(command.kind)) {
            continue;
        }
        opening = false;
        if (!add(command, run)) {
            problem = "line " + std::to_string(command.line) + " of the recording is no input";
            return std::nullopt;
        }
    }
    return run;
}

void RecordedPlayback::install()
{
    RunPlayback::install(&RecordedPlayback::read);
}
