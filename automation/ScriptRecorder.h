#pragma once

#include "mw/KeyCode.h"

#include <optional>
#include <string>
#include <vector>

// Writes what a player does in the window as a script that replays the same
// game: a heading (the comments "# recorded by marblewick" and "# frame WxH",
// the frame's size in pixels as the Director has it when the recording
// starts), the first scene, the seed, then every input event preceded by the
// frames run since the one before (`frames N`). Each event is given with the
// number of frames run so far, and reaches the game before the next frame.
// Coordinates are written in the shortest form that reads back as the same
// float. A key pressed and released with nothing else in between becomes
// `key NAME` or `hold NAME N`; a key released after other events is written
// as `key NAME` at its release. Keys the script cannot name are left out.
class ScriptRecorder {
public:
    enum class TouchPhase { Down, Move, Up };

    // firstScene is the scene line's argument ("loading", "editor").
    ScriptRecorder(const std::string& firstScene, long seed);
    // Only the seed: the scenes come as lines (a script run's own).
    explicit ScriptRecorder(long seed);
    // The given opening lines (`day 2027-01-04`, `scene daily`), then the events.
    explicit ScriptRecorder(const std::vector<std::string>& opening);

    void touch(TouchPhase phase, float x, float y, unsigned long frame);
    void keyPressed(mw::KeyCode key, unsigned long frame);
    void keyReleased(mw::KeyCode key, unsigned long frame);
    // The most bytes of typed text one `text` line holds.
    static constexpr std::size_t kTypedPiece = std::size_t{64} << 10;

    // Text typed into the text field being edited (escaped as the parser
    // reads it; a long text in several lines).
    void typed(const std::string& text, unsigned long frame);
    void background(unsigned long frame);
    void foreground(unsigned long frame);
    // The window lost the focus (a game in play paused).
    void focusLost(unsigned long frame);
    // A script line written as it stands (a script run's `seed` and `scene`).
    void command(const std::string& line, unsigned long frame);
    // The frames run after the last event, up to frame (the end of the run).
    void finish(unsigned long frame);

    // The script so far, one command a line.
    std::string text() const;
    // Writes the script to path; false (and a log line) on failure.
    bool save(const std::string& path) const;

    // The shortest decimal that reads back as the same float.
    static std::string exactNumber(float value);

private:
    struct HeldKey {
        mw::KeyCode key;
        unsigned long frame;
        std::size_t line; // where its line goes
    };

    void event(const std::string& line, unsigned long frame);
    void catchUp(unsigned long frame);

    std::vector<std::string> _lines;
    std::optional<HeldKey> _held;
    unsigned long _lastFrame = 0;
};
