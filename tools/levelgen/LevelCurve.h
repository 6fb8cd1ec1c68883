#pragma once

#include "tools/levelgen/LevelRecordFile.h"

#include <string>
#include <vector>

// LevelCurve is the difficulty curve the measured levels must follow, read in
// bands of ten levels: the casual player's shots per game rise band by band
// (by the band's median), no level takes more than twice its band's median or
// less than half of it, the strong player wins every level and needs more than
// one shot on every level after the first, and the casual player's win rate
// falls gently from near certain in the first band to about a half in the last:
// never much from one band to the next, never far from a straight fall.
class LevelCurve {
public:
    static constexpr int kBandSize = 10;
    static constexpr double kFirstBandWinRate = 0.9;
    static constexpr double kLastBandLowestWinRate = 0.3;
    static constexpr double kLastBandHighestWinRate = 0.7;
    // How much the win rate may rise or fall from one band to the next.
    static constexpr double kLargestRise = 0.1;
    static constexpr double kLargestFall = 0.2;
    // The win rate the redrawing aims at: near certain in the first band,
    // falling evenly to a half in the last.
    static constexpr double kFirstBandTarget = 0.97;
    static constexpr double kLastBandTarget = 0.5;
    // How far a band's win rate may lie from its target.
    static constexpr double kLargestDeparture = 0.3;
    // A level in a band that breaks a band rule is drawn again when it lies
    // this far from its band's aim (misfit).
    static constexpr double kLargestMisfit = 0.3;

    // The player's rules, read level by level: the casual win rate never
    // moves by more than this from one level to the next, no level takes the
    // casual player more than this many shots a game, and the first levels are
    // not all won in every game.
    static constexpr double kLargestWinRateStep = 0.3;
    static constexpr double kMostCasualShots = 70;
    static constexpr int kGentleRiseLevels = 60;

    // Records in level order, level 1 first.
    static double bandMedianShots(const std::vector<LevelRecord>& records, int band);
    static double bandWinRate(const std::vector<LevelRecord>& records, int band);
    // The 0-based indices of the levels to draw again: those that break a rule
    // of their own, and those far from their band's aim in a band that breaks
    // a band rule or comes before one that does.
    static std::vector<int> offenders(const std::vector<LevelRecord>& records);
    // Every rule broken, one line each; empty when the curve holds.
    static std::vector<std::string> problems(const std::vector<LevelRecord>& records);
    // Every one of the player's rules broken, one line each; empty when they
    // hold. The tool reports them; they do not fail it.
    static std::vector<std::string> cliffs(const std::vector<LevelRecord>& records);
    // How far a record, put at this index, lies from its band's aim (0 on
    // it): the casual shots against a smooth rising curve through the bands'
    // medians (exponential, fitted by least squares on their logarithms),
    // plus twice the distance of the win rate from the band's target.
    static double misfit(const std::vector<LevelRecord>& records, int index, const LevelRecord& record);
    static double targetWinRate(int band, int bands);
    static double fittedShots(const std::vector<LevelRecord>& records, int band);

private:
    static std::string levelProblem(const std::vector<LevelRecord>& records, int index);
    static std::vector<std::string> bandProblems(const std::vector<LevelRecord>& records, int band);
    static int bandCount(const std::vector<LevelRecord>& records);
};
