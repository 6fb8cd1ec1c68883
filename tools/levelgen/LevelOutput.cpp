/*
 * Writes designed levels out as map files, tables and a plot, and handles the command line and
 * error output around that. Failures are gathered as lines of text instead of stopping the work,
 * so one run can list several, and an empty list counts as success.
 */
#include "tools/levelgen/LevelOutput.h"

#include "tools/levelgen/LevelPlot.h"
#include "tools/levelgen/LevelTable.h"

#include <cstdio>
#include <filesystem>

std::vector<std::string> LevelOutput::writeMaps(const std::vector<Level>& levels, const std::string& mapsDir)
{
    std::vector<std::string> problems = LevelDesigner::repeats(levels);
    std::error_code error;
    std::filesystem::create_directories(mapsDir, error);
    for (const Level& level : levels) {
        for (const std::string& problem : LevelDesigner::problems(level)) {
            problems.push_back(problem);
        }
        char name[32];
        std::snprintf(name, sizeof name, "map-%03d.bsmap", level.plan.number);
        const std::string path = (std::filesystem::path(mapsDir) / name).string();
        // The map is written even when the checks above found problems with the level.
        if (!level.grid.toMapData().writeToFile(path)) {
            problems.push_back("cannot write " + path);
        }
    }
    return problems;
}

std::vector<std::string> LevelOutput::writeTables(const std::vector<Level>& levels,
                                                  const std::map<int, LevelRecord>& records,
                                                  const std::string& tablePath, const std::string& plotPath)
{
    std::vector<std::string> problems;
    // An empty path short-circuits before anything is rendered, and a failed table does not keep
    // the plot from being written.
    if (!tablePath.empty() &&
        !LevelTable::writeInto(tablePath, LevelTable::render(levels, records),
                               LevelTable::renderBands(records, LevelDesigner::LevelCount))) {
        problems.push_back("cannot write " + tablePath);
    }
    if (!plotPath.empty() &&
        !LevelPlot::write(plotPath, LevelPlot::render(records, LevelDesigner::LevelCount))) {
        problems.push_back("cannot write " + plotPath);
    }
    return problems;
}

bool LevelOutput::readFlags(int argc, char** argv, const std::map<std::string, std::string*>& flags)
{
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const auto found = flags.find(flag);
        // Pairs read before a bad flag are already stored when this returns false. A repeated flag
        // keeps its last value.
        if (found == flags.end() || i + 1 >= argc) {
            return false;
        }
        *found->second = argv[++i];
    }
    return true;
}

bool LevelOutput::report(const char* tool, const std::vector<std::string>& problems)
{
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "%s: %s\n", tool, problem.c_str());
    }
    return problems.empty();
}
