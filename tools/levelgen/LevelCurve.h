#pragma once

#include "tools/levelgen/LevelRecordFile.h"

#include <string>
#include <vector>

// LevelCurve is the difficulty curve the measured levels must follow, read in
// bands of ten levels: the casual player's shots per game rise band by band
// (by the band's median), no level takes more than twice its band's median or
// less than half of it, the strong player wins every level and needs more than
// one shot on every level after the first, and the casual player's win rate
// falls gently from near certain in the first band to about two in three in
// the last: never much from one band to the next, never far from a straight
// fall. (A game the casual player loses is a long one, dozens of shots that
// burst nothing; a band lost half the time would take more shots a game than
// the player's rules below allow.)
class LevelCurve {
public:
    static constexpr int kBandSize = 10;
    static constexpr double kFirstBandWinRate = 0.9;
    static constexpr double kLastBandLowestWinRate = 0.45;
    static constexpr double kLastBandHighestWinRate = 0.85;
    // How much the win rate may rise or fall from one band to the next.
    static constexpr double kLargestRise = 0.1;
    static constexpr double kLargestFall = 0.2;
    // The win rate the redrawing aims at: near certain in the first band,
    // falling evenly to two in three in the last.
    static constexpr double kFirstBandTarget = 0.97;
    static constexpr double kLastBandTarget = 0.65;
    // How far a band's win rate may lie from its target.
    static constexpr double kLargestDeparture = 0.3;
    // A level in a band that breaks a band rule is drawn again when it lies
    // this far from its band's aim (misfit).
    static constexpr double kLargestMisfit = 0.3;

    // The player's rules, read level by level: the casual win rate never
    // moves by more than this from one level to the next, no level takes the
    // casual player more than this many shots a game (the median of its
    // games, LevelRecord::typicalCasualShots), and the first levels are
    // not all won in every game.
    static constexpr double kLargestWinRateStep = 0.3;
    static constexpr double kMostCasualShots = 70;
    static constexpr int kGentleRiseLevels = 60;
    // What breaking one of them adds to a level's misfit: more than any
    // distance from the band's aim, so a design that breaks none fits better.
    static constexpr double kCliffPenalty = 10;

    // Records in level order, level 1 first.
    static double bandMedianShots(const std::vector<LevelRecord>& records, int band);
    static double bandWinRate(const std::vector<LevelRecord>& records, int band);
    // The 0-based indices of the levels to draw again, in order: those that
    // break a rule of their own, those far from their band's aim in a band
    // that breaks a band rule or comes before one that does, and for the
    // player's rules each level with too many shots, the one of a steep step
    // further from its aim and, when the first levels are all won, those of
    // their last two bands far from their aim.
    static std::vector<int> offenders(const std::vector<LevelRecord>& records);
    // Every rule broken, the player's rules too, one line each; empty when
    // the curve holds.
    static std::vector<std::string> problems(const std::vector<LevelRecord>& records);
    // Every one of the player's rules broken, one line each; empty when they
    // hold.
    static std::vector<std::string> cliffs(const std::vector<LevelRecord>& records);
    // How far a record, put at this index, lies from its band's aim (0 on
    // it): the casual shots against a smooth rising curve through the bands'
    // medians (exponential, fitted by least squares on their logarithms),
    // plus twice the distance of the win rate from the band's target, plus
    // kCliffPenalty for each of the player's rules it breaks there (too many
    // shots, a steep step from the level before or after it, every game won
    // while the first levels are all won).
    static double misfit(const std::vector<LevelRecord>& records, int index, const LevelRecord& record);
    static double targetWinRate(int band, int bands);
    static double fittedShots(const std::vector<LevelRecord>& records, int band);

private:
    // One break of the player's rules: the level (-1 for the first levels all
    // won), whether it is a steep step from the level before, and its line.
    struct Cliff {
        int index;
        bool step;
        std::string text;
    };
    static std::vector<Cliff> findCliffs(const std::vector<LevelRecord>& records);
    static std::vector<int> cliffOffenders(const std::vector<LevelRecord>& records);
    static bool steepStep(const LevelRecord& before, const LevelRecord& after);
    static bool allWonFromTheStart(const std::vector<LevelRecord>& records);
    static std::string levelProblem(const std::vector<LevelRecord>& records, int index);
    static std::vector<std::string> bandProblems(const std::vector<LevelRecord>& records, int band);
    static int bandCount(const std::vector<LevelRecord>& records);
};
