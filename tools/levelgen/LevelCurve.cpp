#include "tools/levelgen/LevelCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

template <class... Numbers>
std::string format(const char* pattern, Numbers... numbers)
{
    char text[200];
    std::snprintf(text, sizeof text, pattern, numbers...);
    return text;
}

} // namespace

int LevelCurve::bandCount(const std::vector<LevelRecord>& records)
{
    return static_cast<int>((records.size() + kBandSize - 1) / kBandSize);
}

double LevelCurve::bandMedianShots(const std::vector<LevelRecord>& records, int band)
{
    std::vector<double> shots;
    for (std::size_t i = static_cast<std::size_t>(band) * kBandSize;
         i < records.size() && i < static_cast<std::size_t>(band + 1) * kBandSize; ++i) {
        shots.push_back(records[i].casualShots);
    }
    if (shots.empty()) {
        return 0;
    }
    std::sort(shots.begin(), shots.end());
    const std::size_t middle = shots.size() / 2;
    return shots.size() % 2 == 1 ? shots[middle] : (shots[middle - 1] + shots[middle]) / 2;
}

double LevelCurve::bandWinRate(const std::vector<LevelRecord>& records, int band)
{
    int wins = 0;
    int games = 0;
    for (std::size_t i = static_cast<std::size_t>(band) * kBandSize;
         i < records.size() && i < static_cast<std::size_t>(band + 1) * kBandSize; ++i) {
        wins += records[i].casualWins;
        games += records[i].casualGames;
    }
    return games == 0 ? 0 : static_cast<double>(wins) / games;
}

double LevelCurve::distanceFromMedian(const std::vector<LevelRecord>& records, int index, const LevelRecord& record)
{
    const double median = bandMedianShots(records, index / kBandSize);
    if (median <= 0 || record.casualShots <= 0) {
        return 1e9;
    }
    return std::abs(std::log(record.casualShots / median));
}

std::string LevelCurve::levelProblem(const std::vector<LevelRecord>& records, int index)
{
    const LevelRecord& r = records[static_cast<std::size_t>(index)];
    const std::string name = "level " + std::to_string(index + 1) + ": ";
    if (r.casualGames == 0) {
        return name + "not measured";
    }
    if (r.strongStars == 0) {
        return name + "the strong player never wins";
    }
    if (index > 0 && r.strongShots < 2) {
        return name + "won in one shot";
    }
    const double median = bandMedianShots(records, index / kBandSize);
    if (r.casualShots > 2 * median || r.casualShots < median / 2) {
        return name + format("%.1f casual shots against its band's median of %.1f", r.casualShots, median);
    }
    return "";
}

std::vector<int> LevelCurve::offenders(const std::vector<LevelRecord>& records)
{
    std::vector<int> found;
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
        if (!levelProblem(records, i).empty()) {
            found.push_back(i);
        }
    }
    return found;
}

std::vector<std::string> LevelCurve::problems(const std::vector<LevelRecord>& records)
{
    std::vector<std::string> found;
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
        if (std::string problem = levelProblem(records, i); !problem.empty()) {
            found.push_back(problem);
        }
    }
    const int bands = bandCount(records);
    for (int band = 1; band < bands; ++band) {
        const std::string name = "band " + std::to_string(band + 1) + ": ";
        const double median = bandMedianShots(records, band);
        const double before = bandMedianShots(records, band - 1);
        if (median <= before) {
            found.push_back(name + format("median of %.1f casual shots, not above the band before's %.1f", median,
                                          before));
        }
        const double rate = bandWinRate(records, band);
        const double rateBefore = bandWinRate(records, band - 1);
        if (rate > rateBefore + kLargestRise || rate < rateBefore - kLargestFall) {
            found.push_back(name + format("casual win rate %.2f after %.2f", rate, rateBefore));
        }
    }
    if (bands > 0 && bandWinRate(records, 0) < kFirstBandWinRate) {
        found.push_back(format("band 1: casual win rate %.2f, below %.2f", bandWinRate(records, 0),
                               kFirstBandWinRate));
    }
    const double last = bands > 0 ? bandWinRate(records, bands - 1) : 0;
    if (bands > 1 && (last < kLastBandLowestWinRate || last > kLastBandHighestWinRate)) {
        found.push_back(format("last band: casual win rate %.2f, not near a half (%.1f to %.1f)", last,
                               kLastBandLowestWinRate, kLastBandHighestWinRate));
    }
    return found;
}
