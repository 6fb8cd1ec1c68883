// mw_levelmeasure plays the puzzle levels to find how hard they are, draws
// the ones that break the difficulty curve again, and writes the designs
// file, the maps and, optionally, the level table and the curve's picture.
//
//   mw_levelmeasure --maps DIR --designs FILE --assets DIR [--workers N] [--rounds N] [--table FILE]
//                   [--plot FILE]
//
// It plays every level of the designs file with both automatic players
// (LevelMeasure, with the sprite sheets of --assets, in at most --workers
// processes, 6 by default), draws the levels that break the difficulty curve
// (LevelCurve) again from later seeds for up to --rounds rounds (8 by
// default, 0 only measures), keeping the best fitting, and writes the seeds
// and figures back into the designs file. The curve includes the player's
// rules (LevelCurve::cliffs): no steep step of the casual win rate from one
// level to the next, no level that takes too many casual shots, some losses
// among the first levels. It links the game's puzzle mode and players;
// mw_levelgen, which the build runs, does not. Exits 1 when a level fails its
// checks, the curve does not hold after measuring (each broken rule printed,
// one line each) or a file cannot be written, 2 on a bad command line.

#include "tools/levelgen/LevelCurve.h"
#include "tools/levelgen/LevelDesigner.h"
#include "tools/levelgen/LevelMeasure.h"
#include "tools/levelgen/LevelOutput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

constexpr const char* kTool = "mw_levelmeasure";

struct Options {
    std::string mapsDir;
    std::string designsPath;
    std::string assetsDir;
    std::string tablePath;
    std::string plotPath;
    int workers = 6;
    int rounds = 8;
};

// The designs tried for each level that breaks the curve in the first round;
// each later round tries one more.
constexpr int kCandidatesPerLevel = 8;

bool parseOptions(int argc, char** argv, Options& options)
{
    std::string workers = std::to_string(options.workers);
    std::string rounds = std::to_string(options.rounds);
    if (!LevelOutput::readFlags(argc, argv,
                                {{"--maps", &options.mapsDir},
                                 {"--designs", &options.designsPath},
                                 {"--assets", &options.assetsDir},
                                 {"--table", &options.tablePath},
                                 {"--plot", &options.plotPath},
                                 {"--workers", &workers},
                                 {"--rounds", &rounds}})) {
        return false;
    }
    options.workers = std::atoi(workers.c_str());
    options.rounds = std::atoi(rounds.c_str());
    return !options.mapsDir.empty() && !options.designsPath.empty() && !options.assetsDir.empty() &&
           options.workers > 0 && options.rounds >= 0;
}

// Worse fits sort later: a level the strong player cannot win, or wins in one
// shot, before any distance from the band's aim.
std::pair<bool, double> misfit(const std::vector<LevelRecord>& records, int index, const LevelRecord& record)
{
    const bool broken = record.strongStars == 0 || (index > 0 && record.strongShots < 2);
    return {broken, LevelCurve::misfit(records, index, record)};
}

// Draws each level that breaks the curve again from a few later seeds, all
// measured together, and keeps whichever design fits its band best.
void redrawOffenders(std::vector<Level>& levels, std::vector<LevelRecord>& records, const Options& options)
{
    for (int round = 0; round < options.rounds; ++round) {
        const std::vector<int> offenders = LevelCurve::offenders(records);
        std::string numbers;
        for (int index : offenders) {
            numbers += " " + std::to_string(index + 1);
        }
        for (const std::string& problem : LevelCurve::problems(records)) {
            std::fprintf(stderr, "mw_levelmeasure: round %d: %s\n", round + 1, problem.c_str());
        }
        std::fprintf(stderr, "mw_levelmeasure: round %d, %zu levels to draw again:%s\n", round + 1, offenders.size(),
                     numbers.c_str());
        if (offenders.empty()) {
            return;
        }
        std::vector<Level> candidates;
        std::vector<int> owners;
        for (int index : offenders) {
            std::vector<Level> others = levels;
            others.erase(others.begin() + index);
            int next = levels[static_cast<std::size_t>(index)].attempt + 1;
            for (int c = 0; c < kCandidatesPerLevel + round; ++c) {
                candidates.push_back(LevelDesigner::design(index + 1, others, next));
                owners.push_back(index);
                next = candidates.back().attempt + 1;
            }
        }
        const std::vector<LevelRecord> measured =
            LevelMeasure::measureAll(candidates, options.assetsDir, options.workers);
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            const auto index = static_cast<std::size_t>(owners[c]);
            if (misfit(records, owners[c], measured[c]) < misfit(records, owners[c], records[index])) {
                levels[index] = candidates[c];
                records[index] = measured[c];
            }
        }
    }
}

bool measureLevels(std::vector<Level>& levels, std::map<int, LevelRecord>& records, const Options& options)
{
    std::vector<LevelRecord> measured = LevelMeasure::measureAll(levels, options.assetsDir, options.workers);
    if (std::all_of(measured.begin(), measured.end(), [](const LevelRecord& r) { return r.casualGames == 0; })) {
        std::fprintf(stderr, "mw_levelmeasure: no level could be played with the assets of %s\n",
                     options.assetsDir.c_str());
        return false;
    }
    redrawOffenders(levels, measured, options);
    records.clear();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        records[levels[i].plan.number] = measured[i];
    }
    for (int band = 0; band * LevelCurve::kBandSize < static_cast<int>(measured.size()); ++band) {
        std::fprintf(stderr, "mw_levelmeasure: band %d: median %.1f casual shots, casual win rate %.2f\n", band + 1,
                     LevelCurve::bandMedianShots(measured, band), LevelCurve::bandWinRate(measured, band));
    }
    const std::vector<std::string> problems = LevelCurve::problems(measured);
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "mw_levelmeasure: %s\n", problem.c_str());
    }
    if (!problems.empty()) {
        std::fprintf(stderr, "mw_levelmeasure: the curve does not hold: %zu rules broken\n", problems.size());
    }
    if (!LevelRecordFile::write(options.designsPath, records)) {
        std::fprintf(stderr, "mw_levelmeasure: cannot write %s\n", options.designsPath.c_str());
        return false;
    }
    return problems.empty();
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: mw_levelmeasure --maps DIR --designs FILE --assets DIR [--workers N]"
                             " [--rounds N] [--table FILE] [--plot FILE]\n");
        return 2;
    }
    auto records = LevelRecordFile::read(options.designsPath);
    std::vector<Level> levels = LevelDesigner::designAll(LevelRecordFile::attempts(records));
    const bool curveHolds = measureLevels(levels, records, options);
    const bool mapsWritten = LevelOutput::report(kTool, LevelOutput::writeMaps(levels, options.mapsDir));
    const bool tablesWritten = LevelOutput::report(
        kTool, LevelOutput::writeTables(levels, records, options.tablePath, options.plotPath));
    return curveHolds && mapsWritten && tablesWritten ? 0 : 1;
}
