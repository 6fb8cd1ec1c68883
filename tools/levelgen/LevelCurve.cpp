#include "tools/levelgen/LevelCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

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

double LevelCurve::targetWinRate(int band, int bands)
{
    const double progress = bands > 1 ? static_cast<double>(band) / (bands - 1) : 0;
    return kFirstBandTarget + (kLastBandTarget - kFirstBandTarget) * progress;
}

double LevelCurve::fittedShots(const std::vector<LevelRecord>& records, int band)
{
    double n = 0, sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (int b = 0; b < bandCount(records); ++b) {
        const double median = bandMedianShots(records, b);
        if (median > 0) {
            const double y = std::log(median);
            n += 1;
            sumX += b;
            sumY += y;
            sumXX += static_cast<double>(b) * b;
            sumXY += b * y;
        }
    }
    if (n == 0) {
        return 0;
    }
    const double spread = n * sumXX - sumX * sumX;
    const double slope = spread > 0 ? (n * sumXY - sumX * sumY) / spread : 0;
    const double intercept = (sumY - slope * sumX) / n;
    return std::exp(intercept + slope * band);
}

double LevelCurve::misfit(const std::vector<LevelRecord>& records, int index, const LevelRecord& record)
{
    const int band = index / kBandSize;
    const double aim = fittedShots(records, band);
    if (aim <= 0 || record.casualShots <= 0 || record.casualGames == 0) {
        return 1e9;
    }
    return std::abs(std::log(record.casualShots / aim)) +
           2 * std::abs(record.casualWinRate() - targetWinRate(band, bandCount(records)));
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
        // A band that breaks a rule against the one before it is mended on both sides.
        const int band = i / kBandSize;
        const bool bandBroken = !bandProblems(records, band).empty() ||
                                (band + 1 < bandCount(records) && !bandProblems(records, band + 1).empty());
        if (!levelProblem(records, i).empty() ||
            (bandBroken && misfit(records, i, records[static_cast<std::size_t>(i)]) > kLargestMisfit)) {
            found.push_back(i);
        }
    }
    return found;
}

std::vector<std::string> LevelCurve::bandProblems(const std::vector<LevelRecord>& records, int band)
{
    std::vector<std::string> found;
    const int bands = bandCount(records);
    const std::string name = "band " + std::to_string(band + 1) + ": ";
    const double rate = bandWinRate(records, band);
    if (band > 0) {
        const double median = bandMedianShots(records, band);
        const double before = bandMedianShots(records, band - 1);
        if (median <= before) {
            found.push_back(name +
                            format("median of %.1f casual shots, not above the band before's %.1f", median, before));
        }
        const double rateBefore = bandWinRate(records, band - 1);
        if (rate > rateBefore + kLargestRise || rate < rateBefore - kLargestFall) {
            found.push_back(name + format("casual win rate %.2f after %.2f", rate, rateBefore));
        }
    }
    if (const double target = targetWinRate(band, bands); std::abs(rate - target) > kLargestDeparture) {
        found.push_back(name + format("casual win rate %.2f, far from the target %.2f", rate, target));
    }
    if (band == 0 && rate < kFirstBandWinRate) {
        found.push_back(name + format("casual win rate %.2f, below %.2f", rate, kFirstBandWinRate));
    }
    if (band > 0 && band == bands - 1 && (rate < kLastBandLowestWinRate || rate > kLastBandHighestWinRate)) {
        found.push_back(name + format("casual win rate %.2f, not near a half (%.1f to %.1f)", rate,
                                      kLastBandLowestWinRate, kLastBandHighestWinRate));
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
    for (int band = 0; band < bandCount(records); ++band) {
        for (std::string& problem : bandProblems(records, band)) {
            found.push_back(std::move(problem));
        }
    }
    return found;
}

std::vector<std::string> LevelCurve::cliffs(const std::vector<LevelRecord>& records)
{
    std::vector<std::string> found;
    char line[160];
    for (std::size_t i = 0; i < records.size(); ++i) {
        const LevelRecord& record = records[i];
        if (record.casualGames == 0) {
            continue;
        }
        const int level = static_cast<int>(i) + 1;
        if (i > 0 && records[i - 1].casualGames > 0 &&
            std::abs(record.casualWinRate() - records[i - 1].casualWinRate()) > kLargestWinRateStep + 1e-9) {
            std::snprintf(line, sizeof line, "level %d: casual win rate %.2f after %.2f on level %d", level,
                          record.casualWinRate(), records[i - 1].casualWinRate(), level - 1);
            found.emplace_back(line);
        }
        if (record.casualShots > kMostCasualShots) {
            std::snprintf(line, sizeof line, "level %d: %.1f casual shots a game, more than %.0f", level,
                          record.casualShots, kMostCasualShots);
            found.emplace_back(line);
        }
    }
    const auto gentle = records.begin() + std::min<std::ptrdiff_t>(kGentleRiseLevels, std::ssize(records));
    if (gentle != records.begin() && std::all_of(records.begin(), gentle, [](const LevelRecord& r) {
            return r.casualGames > 0 && r.casualWins == r.casualGames;
        })) {
        std::snprintf(line, sizeof line, "levels 1-%d: the casual player wins every game of every one",
                      static_cast<int>(gentle - records.begin()));
        found.emplace_back(line);
    }
    return found;
}
