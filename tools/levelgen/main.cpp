// mw_levelgen writes the puzzle levels: the map files "map-001.bsmap" to
// "map-100.bsmap" into a folder and, optionally, the level table.
//
//   mw_levelgen --maps DIR [--designs FILE] [--table FILE] [--plot FILE]
//   mw_levelgen --maps DIR --designs FILE --measure --assets DIR [--workers N] [--rounds N] [--table FILE] [--plot
//   FILE]
//
// --designs names the committed designs file (LevelRecordFile): the seed each
// level is drawn from and the measured figures the table and the plot
// (LevelPlot, an SVG picture) show. --measure
// plays every level with both automatic players (LevelMeasure, with the sprite
// sheets of --assets, in at most --workers processes, 6 by default), draws the
// levels that break the difficulty curve (LevelCurve) again from later seeds
// for up to --rounds rounds (8 by default, 0 only measures), keeping the best
// fitting, and writes the designs file. Exits 1 when a level
// fails its checks, the curve does not hold after measuring or a file cannot
// be written, 2 on a bad command line.

#include "tools/levelgen/LevelCurve.h"
#include "tools/levelgen/LevelDesigner.h"
#include "tools/levelgen/LevelMeasure.h"
#include "tools/levelgen/LevelPlot.h"
#include "tools/levelgen/LevelTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace {

struct Options {
    std::string mapsDir;
    std::string tablePath;
    std::string designsPath;
    std::string assetsDir;
    std::string plotPath;
    bool measure = false;
    int workers = 6;
    int rounds = 8;
};

// The designs tried for each level that breaks the curve in the first round;
// each later round tries one more.
constexpr int kCandidatesPerLevel = 4;

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--measure") {
            options.measure = true;
            continue;
        }
        if (i + 1 >= argc) {
            return false;
        }
        const std::string value = argv[++i];
        if (flag == "--maps") {
            options.mapsDir = value;
        } else if (flag == "--table") {
            options.tablePath = value;
        } else if (flag == "--designs") {
            options.designsPath = value;
        } else if (flag == "--plot") {
            options.plotPath = value;
        } else if (flag == "--assets") {
            options.assetsDir = value;
        } else if (flag == "--workers") {
            options.workers = std::atoi(value.c_str());
        } else if (flag == "--rounds") {
            options.rounds = std::atoi(value.c_str());
        } else {
            return false;
        }
    }
    const bool measureComplete = !options.measure || (!options.assetsDir.empty() && !options.designsPath.empty());
    return !options.mapsDir.empty() && measureComplete && options.workers > 0 && options.rounds >= 0;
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
            std::fprintf(stderr, "mw_levelgen: round %d: %s\n", round + 1, problem.c_str());
        }
        std::fprintf(stderr, "mw_levelgen: round %d, %zu levels to draw again:%s\n", round + 1, offenders.size(),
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
        std::fprintf(stderr, "mw_levelgen: no level could be played with the assets of %s\n",
                     options.assetsDir.c_str());
        return false;
    }
    redrawOffenders(levels, measured, options);
    records.clear();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        records[levels[i].plan.number] = measured[i];
    }
    for (int band = 0; band * LevelCurve::kBandSize < static_cast<int>(measured.size()); ++band) {
        std::fprintf(stderr, "mw_levelgen: band %d: median %.1f casual shots, casual win rate %.2f\n", band + 1,
                     LevelCurve::bandMedianShots(measured, band), LevelCurve::bandWinRate(measured, band));
    }
    bool holds = true;
    for (const std::string& problem : LevelCurve::problems(measured)) {
        std::fprintf(stderr, "mw_levelgen: %s\n", problem.c_str());
        holds = false;
    }
    if (!LevelRecordFile::write(options.designsPath, records)) {
        std::fprintf(stderr, "mw_levelgen: cannot write %s\n", options.designsPath.c_str());
        return false;
    }
    return holds;
}

bool writeMaps(const std::vector<Level>& levels, const std::string& mapsDir)
{
    bool sound = true;
    for (const std::string& repeat : LevelDesigner::repeats(levels)) {
        std::fprintf(stderr, "mw_levelgen: %s\n", repeat.c_str());
        sound = false;
    }
    for (const Level& level : levels) {
        for (const std::string& problem : LevelDesigner::problems(level)) {
            std::fprintf(stderr, "mw_levelgen: %s\n", problem.c_str());
            sound = false;
        }
        char name[32];
        std::snprintf(name, sizeof name, "map-%03d.bsmap", level.plan.number);
        const std::string path = (std::filesystem::path(mapsDir) / name).string();
        if (!level.grid.toMapData().writeToFile(path)) {
            std::fprintf(stderr, "mw_levelgen: cannot write %s\n", path.c_str());
            sound = false;
        }
    }
    return sound;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: mw_levelgen --maps DIR [--designs FILE] [--table FILE] [--plot FILE]\n"
                             "       mw_levelgen --maps DIR --designs FILE --measure --assets DIR [--workers N]"
                             " [--rounds N] [--table FILE] [--plot FILE]\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(options.mapsDir, error);

    auto records =
        options.designsPath.empty() ? std::map<int, LevelRecord>{} : LevelRecordFile::read(options.designsPath);
    std::vector<Level> levels = LevelDesigner::designAll(LevelRecordFile::attempts(records));
    bool sound = !options.measure || measureLevels(levels, records, options);
    sound = writeMaps(levels, options.mapsDir) && sound;
    if (!options.tablePath.empty() &&
        !LevelTable::writeInto(options.tablePath, LevelTable::render(levels, records),
                               LevelTable::renderBands(records, LevelDesigner::LevelCount))) {
        std::fprintf(stderr, "mw_levelgen: cannot write %s\n", options.tablePath.c_str());
        sound = false;
    }
    if (!options.plotPath.empty() &&
        !LevelPlot::write(options.plotPath, LevelPlot::render(records, LevelDesigner::LevelCount))) {
        std::fprintf(stderr, "mw_levelgen: cannot write %s\n", options.plotPath.c_str());
        sound = false;
    }
    return sound ? 0 : 1;
}
