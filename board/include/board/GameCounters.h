#pragma once

// The counters one game keeps for its rules: the score, the streak of shots
// that burst a group in a row (`comboCount`) and the frame's score multiplier.
class GameCounters {
public:
    // Back to a new game's: no points, no streak (the multiplier is the
    // frame's own; the next frame sets it).
    void reset();

    int score() const { return _score; }
    void setScore(int score) { _score = score; }
    void addPoints(int points) { _score += points; }

    int comboCount() const { return _comboCount; }
    // A landed shot burst its group.
    void extendStreak() { _comboCount += 1; }
    // A landed shot burst nothing.
    void breakStreak() { _comboCount = 0; }

    int scoreMultiplier() const { return _scoreMultiplier; }
    void setScoreMultiplier(int multiplier) { _scoreMultiplier = multiplier; }

private:
    int _score = 0;
    int _comboCount = 0;
    int _scoreMultiplier = 0;
};
