#pragma once

#include <string>

// The verifier's judgement of a replay from the game's state dump at its end:
// proven only when the daily game's (DailyModeScene's) board was cleared, in
// exactly the claimed frames of play (its clearFrames) and with exactly the
// claimed score.
struct Verdict {
    bool proven = false;
    std::string reason; // why not, for a refused run

    static Verdict judge(const std::string& dump, int claimedFrames, long long claimedScore);
    static Verdict refused(std::string reason) { return Verdict{false, std::move(reason)}; }
};
