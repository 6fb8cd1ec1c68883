// mw_levelgen writes the puzzle levels: the map files "map-001.bsmap" to
// "map-100.bsmap" into a folder and, optionally, the level table.
//
//   mw_levelgen --maps DIR [--table FILE] [--results FILE]
//
// --results names the automatic player's "level,shots,stars" lines, which
// fill the table's last two columns. Exits 1 when a level fails its checks or
// a file cannot be written, 2 on a bad command line.

#include "tools/levelgen/LevelDesigner.h"
#include "tools/levelgen/LevelTable.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Options {
    std::string mapsDir;
    std::string tablePath;
    std::string resultsPath;
};

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        const std::string value = argv[++i];
        if (flag == "--maps") {
            options.mapsDir = value;
        } else if (flag == "--table") {
            options.tablePath = value;
        } else if (flag == "--results") {
            options.resultsPath = value;
        } else {
            return false;
        }
    }
    return !options.mapsDir.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: mw_levelgen --maps DIR [--table FILE] [--results FILE]\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(options.mapsDir, error);

    std::vector<Level> levels;
    bool sound = true;
    for (int number = 1; number <= LevelDesigner::LevelCount; ++number) {
        Level level = LevelDesigner::design(number);
        for (const std::string& problem : LevelDesigner::problems(level)) {
            std::fprintf(stderr, "mw_levelgen: %s\n", problem.c_str());
            sound = false;
        }
        char name[32];
        std::snprintf(name, sizeof name, "map-%03d.bsmap", number);
        const std::string path = (std::filesystem::path(options.mapsDir) / name).string();
        if (!level.grid.toMapData().writeToFile(path)) {
            std::fprintf(stderr, "mw_levelgen: cannot write %s\n", path.c_str());
            sound = false;
        }
        levels.push_back(std::move(level));
    }
    if (!options.tablePath.empty()) {
        const auto results = options.resultsPath.empty() ? std::map<int, LevelResult>{}
                                                         : LevelTable::readResults(options.resultsPath);
        if (!LevelTable::writeInto(options.tablePath, LevelTable::render(levels, results))) {
            std::fprintf(stderr, "mw_levelgen: cannot write %s\n", options.tablePath.c_str());
            sound = false;
        }
    }
    return sound ? 0 : 1;
}
