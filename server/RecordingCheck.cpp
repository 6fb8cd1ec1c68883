/*
 * Reduces an uploaded recording to bare player inputs and builds the script that replays them.
 * check() tests size and bytes, drops the opening lines, parses the remainder with ScriptParser
 * and accepts it only if each command is an input and the frames stay within the limit.
 * replayScript() puts the given day and the daily scene in front of those inputs.
 */
#include "server/RecordingCheck.h"

#include "automation/ScriptParser.h"

#include <algorithm>
#include <string_view>

namespace {

using Kind = ScriptCommand::Kind;

bool isOpeningLine(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') {
        return true;
    }
    // With no blank after the word, npos minus first is still a count past the end, which substr()
    // cuts to the line, so a bare word is compared whole.
    const std::string_view word = line.substr(first, line.find_first_of(" \t", first) - first);
    return word == "seed" || word == "scene" || word == "day";
}

// The frames a command runs.
long framesOf(const ScriptCommand& command)
{
    // A Frames of 60, a Tap and a Hold of 30 add up to 60 + 1 + 30 = 91; the other kinds take no
    // frame.
    switch (command.kind) {
    case Kind::Frames:
    case Kind::Hold:
        return command.count;
    case Kind::Tap:
        return 1;
    default:
        return 0;
    }
}

bool isInput(Kind kind)
{
    switch (kind) {
    case Kind::Frames:
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
    case Kind::Tap:
    case Kind::Key:
    case Kind::Hold:
    case Kind::Background:
    case Kind::Foreground:
    case Kind::FocusLost:
        return true;
    default:
        return false;
    }
}

} // namespace

RecordingCheck::Result RecordingCheck::check(const std::string& recording, int maxBytes, long maxFrames)
{
    Result result;
    if (recording.size() > static_cast<std::size_t>(maxBytes)) {
        return Result{413, "the recording is larger than " + std::to_string(maxBytes) + " bytes", "", 0};
    }
    const auto isText = [](char c) { return (c >= 0x20 && c < 0x7f) || c == '\n' || c == '\r' || c == '\t'; };
    if (!std::all_of(recording.begin(), recording.end(), isText)) {
        return Result{400, "the recording holds a byte that is not printable text", "", 0};
    }
    std::string_view rest = recording;
    int skipped = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (!isOpeningLine(rest.substr(0, end))) {
            break;
        }
        ++skipped;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const ScriptParser::Result parsed = ScriptParser::parse(rest);
    if (!parsed.ok()) {
        return Result{400, "the recording cannot be read after its opening " + std::to_string(skipped) +
                               " lines: " + parsed.error,
                      "", 0};
    }
    for (const ScriptCommand& command : parsed.commands) {
        if (!isInput(command.kind)) {
            return Result{400, "line " + std::to_string(command.line + skipped) + " of the recording is not an input",
                          "", 0};
        }
        result.frames += framesOf(command);
        if (result.frames > maxFrames) {
            return Result{413, "the recording runs longer than " + std::to_string(maxFrames) + " frames", "", 0};
        }
    }
    result.inputs = std::string(rest);
    return result;
}

std::string RecordingCheck::replayScript(const std::string& day, const std::string& inputs)
{
    std::string script = "day " + day + "\nscene daily\n" + inputs;
    // dump needs a line of its own, and inputs may end without a newline, since check() keeps the
    // text as it came.
    if (!script.empty() && script.back() != '\n') {
        script += '\n';
    }
    return script + "dump\n";
}
