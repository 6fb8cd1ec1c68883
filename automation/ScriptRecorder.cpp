/*
 * Writes a game down as script lines that ScriptParser can read back. Events first go through
 * catchUp, which writes the frames since _lastFrame, so they are replayed on the frame they
 * happened in; callers must pass frames in rising order. A key press waits in _held until its
 * release, or another event, decides how it is written. finish adds the closing frames, after
 * which text or save gives out the lines.
 */
#include "automation/ScriptRecorder.h"

#include "automation/ScriptParser.h"

#include "shell/NumberText.h"
#include "automation/ScriptCommand.h"
#include "mw/Director.h"
#include "mw/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

namespace {

// The first lines: who wrote the recording, and the frame it was played in
// (a comment, which every reader skips: recordings without it read the same).
void addHeading(std::vector<std::string>& lines)
{
    const mw::Size frame = mw::Director::getInstance()->getFrameSize();
    lines.push_back("# recorded by marblewick");
    lines.push_back("# frame " + std::to_string(std::lround(frame.width)) + "x" +
                    std::to_string(std::lround(frame.height)));
}

} // namespace

ScriptRecorder::ScriptRecorder(const std::string& firstScene, long seed)
{
    addHeading(_lines);
    _lines.push_back("scene " + firstScene);
    _lines.push_back("seed " + std::to_string(seed));
}

ScriptRecorder::ScriptRecorder(long seed) : ScriptRecorder(std::vector<std::string>{"seed " + std::to_string(seed)}) {}

ScriptRecorder::ScriptRecorder(const std::vector<std::string>& opening)
{
    addHeading(_lines);
    _lines.insert(_lines.end(), opening.begin(), opening.end());
}

std::string ScriptRecorder::exactNumber(float value)
{
    return NumberText::shortest(value);
}

void ScriptRecorder::catchUp(unsigned long frame)
{
    // With _lastFrame at 10, an event at 25 writes `frames 15`; a second event at 25 writes no
    // frames line.
    if (frame > _lastFrame) {
        _lines.push_back("frames " + std::to_string(frame - _lastFrame));
        _lastFrame = frame;
    }
}

void ScriptRecorder::event(const std::string& line, unsigned long frame)
{
    _held.reset(); // the held key's press can no longer be written in place
    catchUp(frame);
    _lines.push_back(line);
}

void ScriptRecorder::touch(TouchPhase phase, float x, float y, unsigned long frame)
{
    const char* name = phase == TouchPhase::Down ? "down" : phase == TouchPhase::Move ? "move" : "up";
    event(std::string(name) + ' ' + exactNumber(x) + ' ' + exactNumber(y), frame);
}

void ScriptRecorder::keyPressed(mw::KeyCode key, unsigned long frame)
{
    // A key without a script name is left out, and returning before the reset keeps another key's
    // pending press.
    if (ScriptCommand::keyNameFor(key) == nullptr) {
        return;
    }
    _held.reset();
    catchUp(frame);
    // Stored after catchUp, so the index is that of the line a `hold` would take. The press itself
    // writes no line yet.
    _held = HeldKey{key, frame, _lines.size()};
}

void ScriptRecorder::keyReleased(mw::KeyCode key, unsigned long frame)
{
    const char* name = ScriptCommand::keyNameFor(key);
    if (name == nullptr) {
        return;
    }
    // `hold` needs this key's press still pending and no line written since; otherwise the release
    // is written as `key`, at its own frame.
    if (!_held || _held->key != key || _held->line != _lines.size()) {
        event(std::string("key ") + name, frame);
        return;
    }
    const unsigned long frames = frame - _held->frame;
    _lines.push_back(frames == 0 ? std::string("key ") + name
                                 : "hold " + std::string(name) + ' ' + std::to_string(frames));
    // The `hold` line covers its own frames. Pressed at 10 and released at 25, it reads 15, and
    // counting must go on from 25 or they would be played twice.
    _lastFrame = frame;
    _held.reset();
}

// In pieces of at most kTypedPiece bytes, each cut before the lead byte of a
// UTF-8 sequence: escaped, a piece stays far below the longest line a script may have.
void ScriptRecorder::typed(const std::string& text, unsigned long frame)
{
    std::size_t start = 0;
    // Runs at least once, so empty text still writes a `text` line.
    do {
        std::size_t end = std::min(text.size(), start + kTypedPiece);
        // Steps back over bytes of the form 10xxxxxx. Keeping end above start + 1 leaves at least
        // one byte in the piece, so malformed text cannot stall the loop.
        while (end < text.size() && end > start + 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;
        }
        event("text " + ScriptParser::escapedText(std::string_view(text).substr(start, end - start)), frame);
        start = end;
    } while (start < text.size());
}

void ScriptRecorder::background(unsigned long frame)
{
    event("background", frame);
}

void ScriptRecorder::foreground(unsigned long frame)
{
    event("foreground", frame);
}

void ScriptRecorder::focusLost(unsigned long frame)
{
    event("focus-lost", frame);
}

void ScriptRecorder::command(const std::string& line, unsigned long frame)
{
    event(line, frame);
}

void ScriptRecorder::finish(unsigned long frame)
{
    // A key still down at the end gets no line; its frames go into the closing `frames`.
    _held.reset();
    catchUp(frame);
}

std::string ScriptRecorder::text() const
{
    std::string script;
    for (const std::string& line : _lines) {
        script += line;
        script += '\n';
    }
    return script;
}

bool ScriptRecorder::save(const std::string& path) const
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text();
    // Closing flushes the buffer, so the check after it also sees a write that failed late, as on
    // a full disk.
    file.close();
    if (!file) {
        mw::log("the recording could not be written to %s", path.c_str());
        return false;
    }
    return true;
}
