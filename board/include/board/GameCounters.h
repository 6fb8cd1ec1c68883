#pragma once

// The counters one game keeps for its rules: the score, the streak of shots
// that burst a group in a row (`comboCount`), the frame's score multiplier,
// and the requests one step of a frame leaves for the board's later steps: a
// burst of the collected bubbles, a check for what no longer hangs, and a
// spread of `spreadColor`. The frame serves them in that order; a served burst
// asks for the drop check after it.
class GameCounters {
public:
    // Back to a new game's: no points, no streak, no request (the multiplier
    // is the frame's own, and a spread's colour is chosen with each spread).
    void reset();

    int score() const { return _score; }
    void setScore(int score) { _score = score; }
    void addPoints(int points) { _score += points; }

    int comboCount() const { return _comboCount; }
    // A landed shot burst its group: the streak grows and the burst is asked for.
    void shotBurst();
    // A landed shot burst nothing: the streak ends.
    void streakBroken() { _comboCount = 0; }

    int scoreMultiplier() const { return _scoreMultiplier; }
    void setScoreMultiplier(int multiplier) { _scoreMultiplier = multiplier; }

    bool needBurst() const { return _needBurst; }
    bool needDropCheck() const { return _needDropCheck; }
    bool needSpread() const { return _needSpread; }
    bool anyRequest() const { return _needBurst || _needDropCheck || _needSpread; }
    int spreadColor() const { return _spreadColor; }
    void requestBurst() { _needBurst = true; }
    void requestDropCheck() { _needDropCheck = true; }
    // A strike on a whole kind holds the drop check until its bolts have struck.
    void cancelDropCheck() { _needDropCheck = false; }
    void requestSpread(int colour);
    // The burst was served: the drop check follows.
    void burstServed();
    void dropCheckServed() { _needDropCheck = false; }
    void spreadServed() { _needSpread = false; }

private:
    int _score = 0;
    int _comboCount = 0;
    int _scoreMultiplier = 0;
    bool _needBurst = false;
    bool _needDropCheck = false;
    bool _needSpread = false;
    int _spreadColor = 0;
};
