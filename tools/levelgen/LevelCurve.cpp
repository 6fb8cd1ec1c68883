/*
 * Judges a list of measured levels against the curve's rules and picks the ones to draw again.
 * Levels fall into bands by index; band medians, pooled win rates and a fitted curve give the
 * figures that the level, band and cliff checks compare with the limits in the header. problems()
 * turns broken rules into text, while offenders() turns them into indices, with misfit() deciding
 * between levels that share the blame. Nothing is kept between calls, so a caller can replace a
 * record and ask again.
 */
#include "tools/levelgen/LevelCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// A line that does not fit is cut at 199 characters and still ends with a zero. The arguments must
// match the pattern's specifiers in type and order.
template <class... Numbers>
std::string format(const char* pattern, Numbers... numbers)
{
    char text[200];
    std::snprintf(text, sizeof text, pattern, numbers...);
    return text;
}

} // namespace

// Rounds up, so a short last band still counts: 95 records give (95 + 9) / 10 = 10 bands, and no
// records give 0.
int LevelCurve::bandCount(const std::vector<LevelRecord>& records)
{
    return static_cast<int>((records.size() + kBandSize - 1) / kBandSize);
}

// Sorts a copy, so the records stay in level order. A short last band gives the median of the
// levels it has; a band past the end gives 0.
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

// Pools wins and games instead of averaging the levels' rates, so a level with more games weighs
// more: 9 of 10 and 10 of 30 give 19 / 40 = 0.475.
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
    // Of ten bands, band 3 aims at 0.97 - 0.32 * 3 / 9, about 0.86. A single band would divide by
    // zero, so it takes the first band's target.
    const double progress = bands > 1 ? static_cast<double>(band) / (bands - 1) : 0;
    return kFirstBandTarget + (kLastBandTarget - kFirstBandTarget) * progress;
}

// Fits a straight line to the logarithms of the medians, so equal steps in band mean equal ratios
// in shots: medians of 10 and 20 in bands 0 and 1 give 40 for band 2.
double LevelCurve::fittedShots(const std::vector<LevelRecord>& records, int band)
{
    double n = 0, sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (int b = 0; b < bandCount(records); ++b) {
        const double median = bandMedianShots(records, b);
        // A median of 0 has no logarithm, so such a band stays out of the sums.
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
    // With one usable band the spread is 0, and the curve is flat at that band's median.
    const double slope = spread > 0 ? (n * sumXY - sumX * sumY) / spread : 0;
    const double intercept = (sumY - slope * sumX) / n;
    return std::exp(intercept + slope * band);
}

// The record may be a candidate not yet in the list: its neighbours and the fitted aim come from
// the records as they stand, including the one now at this index.
double LevelCurve::misfit(const std::vector<LevelRecord>& records, int index, const LevelRecord& record)
{
    const int band = index / kBandSize;
    const double aim = fittedShots(records, band);
    if (aim <= 0 || record.casualShots <= 0 || record.casualGames == 0) {
        return 1e9;
    }
    double penalty = 0;
    if (record.typicalCasualShots() > kMostCasualShots) {
        // The logarithm grows with the excess, so of two designs over the limit the one nearer to
        // it fits better.
        penalty += kCliffPenalty + std::log(record.typicalCasualShots() / kMostCasualShots);
    }
    for (const int neighbour : {index - 1, index + 1}) {
        if (neighbour >= 0 && neighbour < std::ssize(records) &&
            steepStep(records[static_cast<std::size_t>(neighbour)], record)) {
            penalty += kCliffPenalty + std::abs(record.casualWinRate() -
                                                records[static_cast<std::size_t>(neighbour)].casualWinRate());
        }
    }
    // Among the first levels, all won, a design won in every game keeps them so.
    if (index < kGentleRiseLevels && record.casualWins == record.casualGames && allWonFromTheStart(records)) {
        penalty += kCliffPenalty;
    }
    // The logarithm treats double and half the aim alike, about 0.69 each. With 20 shots against
    // an aim of 16 and a win rate 0.05 off target, the sum is 0.22 + 0.10 = 0.32, just over
    // kLargestMisfit.
    return penalty + std::abs(std::log(record.casualShots / aim)) +
           2 * std::abs(record.casualWinRate() - targetWinRate(band, bandCount(records)));
}

// Returns the first rule the level breaks, or an empty string. The check for games comes first
// because the later ones read measured figures.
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
    for (const int index : cliffOffenders(records)) {
        found.push_back(index);
    }
    // A level can be found by both loops, and unique() drops adjacent duplicates alone, so the
    // sort has to come first.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::vector<int> LevelCurve::cliffOffenders(const std::vector<LevelRecord>& records)
{
    const auto misfitAt = [&](int i) { return misfit(records, i, records[static_cast<std::size_t>(i)]); };
    std::vector<int> found;
    for (const Cliff& cliff : findCliffs(records)) {
        if (cliff.index < 0) {
            // All won from the start: the levels of the last two bands before
            // the end of the rise that lie far above their target are drawn again.
            const int last = std::min<int>(kGentleRiseLevels, static_cast<int>(std::ssize(records)));
            // With 60 records or more this covers indices 40 to 59.
            for (int i = std::max(0, last - 2 * kBandSize); i < last; ++i) {
                if (misfitAt(i) > kLargestMisfit) {
                    found.push_back(i);
                }
            }
        } else if (cliff.step) {
            // Of the two levels of a step, the one further from its band's aim.
            found.push_back(misfitAt(cliff.index - 1) > misfitAt(cliff.index) ? cliff.index - 1 : cliff.index);
        } else {
            found.push_back(cliff.index);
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
        // After a rate of 0.80 the next band may lie between 0.60 and 0.90.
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
        found.push_back(name + format("casual win rate %.2f, not between %.2f and %.2f", rate,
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
    for (std::string& cliff : cliffs(records)) {
        found.push_back(std::move(cliff));
    }
    return found;
}

// One level can give two entries, a step and too many shots. An unmeasured level gives neither.
std::vector<LevelCurve::Cliff> LevelCurve::findCliffs(const std::vector<LevelRecord>& records)
{
    std::vector<Cliff> found;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const LevelRecord& record = records[i];
        if (record.casualGames == 0) {
            continue;
        }
        const int level = static_cast<int>(i) + 1;
        if (i > 0 && steepStep(records[i - 1], record)) {
            found.push_back({static_cast<int>(i), true,
                             format("level %d: casual win rate %.2f after %.2f on level %d", level,
                                    record.casualWinRate(), records[i - 1].casualWinRate(), level - 1)});
        }
        if (record.typicalCasualShots() > kMostCasualShots) {
            found.push_back({static_cast<int>(i), false,
                             format("level %d: %.1f casual shots a game, more than %.0f", level,
                                    record.typicalCasualShots(), kMostCasualShots)});
        }
    }
    if (allWonFromTheStart(records)) {
        found.push_back({-1, false,
                         format("levels 1-%d: the casual player wins every game of every one",
                                static_cast<int>(std::min<std::size_t>(kGentleRiseLevels, records.size())))});
    }
    return found;
}

// The small margin absorbs rounding: 0.9 and 0.6 may differ by a hair more than 0.3 as doubles,
// yet a step of just 0.3 is allowed.
bool LevelCurve::steepStep(const LevelRecord& before, const LevelRecord& after)
{
    return before.casualGames > 0 && after.casualGames > 0 &&
           std::abs(after.casualWinRate() - before.casualWinRate()) > kLargestWinRateStep + 1e-9;
}

// Looks at the first 60 levels, or as many as there are. An empty list is ruled out separately,
// because all_of() is true for an empty range.
bool LevelCurve::allWonFromTheStart(const std::vector<LevelRecord>& records)
{
    const auto gentle = records.begin() + std::min<std::ptrdiff_t>(kGentleRiseLevels, std::ssize(records));
    return gentle != records.begin() && std::all_of(records.begin(), gentle, [](const LevelRecord& r) {
               return r.casualGames > 0 && r.casualWins == r.casualGames;
           });
}

std::vector<std::string> LevelCurve::cliffs(const std::vector<LevelRecord>& records)
{
    std::vector<std::string> found;
    for (Cliff& cliff : findCliffs(records)) {
        found.push_back(std::move(cliff.text));
    }
    return found;
}
