#pragma once

#include "mw/Node.h"
#include "mw/Rect.h"
#include "mw/RefPtr.h"
#include "mw/Sprite.h"
#include "mw/Vec2.h"

#include <functional>
#include <string>
#include <vector>

// What the player sees and hears of the danger countdown: while it runs, the
// danger line and its pegs flash red, the whole seconds left (7 .. 1) stand
// large and opaque over the board's lower part (a light figure in a dark rim,
// readable on every bubble colour), the screen's edges pulse red once a
// second, and "DangerTick" sounds as each of those seconds begins. It only follows the countdown, frame by frame, from the
// scene's `countdownRunning` and `dangerCountdown`, and changes nothing of the
// game: the frame the countdown is reset, everything is back to rest.
class DangerCountdownView {
public:
    using SoundPlayer = std::function<void(const std::string&)>;

    static constexpr const char* kTickSound = "DangerTick";
    static constexpr const char* kDigitFrameFormat = "countdown_%d.png";
    static constexpr int kMostSeconds = 7;
    static constexpr int kDigitZ = 6;
    static constexpr int kEdgeZ = 6;
    static constexpr const char* kEdgeFrame = "danger_edge.png";

    // The digit is added to `parent` at `digitCentre`, the red edges along
    // the sides of `screen`; `lineParts` are the danger line's sprites (they
    // keep their own colour at rest).
    DangerCountdownView(mw::Node* parent, std::vector<mw::RefPtr<mw::Sprite>> lineParts, const mw::Vec2& digitCentre,
                        const mw::Rect& screen, SoundPlayer playSound);

    // One frame: the countdown's state after this frame's game step.
    void follow(bool running, float secondsLeft);

    // The whole second shown, 0 when none is.
    int shownSeconds() const { return _shownSeconds; }
    bool lineFlashing() const { return _lineFlashing; }
    const mw::Sprite* digit() const { return _digit.get(); }
    // The four edge strips: left, right, top, bottom.
    const std::vector<mw::RefPtr<mw::Sprite>>& edges() const { return _edges; }

private:
    void showSeconds(int seconds, float secondsLeft);
    void flashLine(bool on);
    void addEdge(mw::Node* parent, const mw::Vec2& position, float rotation, float length);
    void pulseEdges(int seconds, float secondsLeft);

    std::vector<mw::RefPtr<mw::Sprite>> _lineParts;
    mw::RefPtr<mw::Sprite> _digit;
    std::vector<mw::RefPtr<mw::Sprite>> _edges;
    SoundPlayer _playSound;
    int _shownSeconds = 0;
    bool _lineFlashing = false;
};
