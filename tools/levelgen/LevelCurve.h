#pragma once

#include "tools/levelgen/LevelRecordFile.h"

#include <string>
#include <vector>

// LevelCurve is the difficulty curve the measured levels must follow, read in
// bands of ten levels: the casual player's shots per game rise band by band
// (by the band's median), no level takes more than twice its band's median or
// less than half of it, the strong player wins every level and needs more than
// one shot on every level after the first, and the casual player's win rate
// falls gently from near certain in the first band to about a half in the last.
class LevelCurve {
public:
    static constexpr int kBandSize = 10;
    static constexpr double kFirstBandWinRate = 0.9;
    static constexpr double kLastBandLowestWinRate = 0.3;
    static constexpr double kLastBandHighestWinRate = 0.7;
    // How much the win rate may rise or fall from one band to the next.
    static constexpr double kLargestRise = 0.1;
    static constexpr double kLargestFall = 0.25;

    // Records in level order, level 1 first.
    static double bandMedianShots(const std::vector<LevelRecord>& records, int band);
    static double bandWinRate(const std::vector<LevelRecord>& records, int band);
    // The 0-based indices of the levels that break a rule of their own: the
    // ones to draw again.
    static std::vector<int> offenders(const std::vector<LevelRecord>& records);
    // Every rule broken, one line each; empty when the curve holds.
    static std::vector<std::string> problems(const std::vector<LevelRecord>& records);
    // How far a level's casual shots lie from its band's median (0 on it).
    static double distanceFromMedian(const std::vector<LevelRecord>& records, int index, const LevelRecord& record);

private:
    static std::string levelProblem(const std::vector<LevelRecord>& records, int index);
    static int bandCount(const std::vector<LevelRecord>& records);
};
