// mw_levelgen writes the puzzle levels: the map files "map-001.bsmap" to
// "map-100.bsmap" into a folder and, optionally, the level table.
//
//   mw_levelgen --maps DIR [--designs FILE] [--table FILE]
//
// --designs names the committed designs file (LevelRecordFile): the seed each
// level is drawn from and the measured figures the table shows. Exits 1 when a
// level fails its checks or a file cannot be written, 2 on a bad command line.

#include "tools/levelgen/LevelDesigner.h"
#include "tools/levelgen/LevelTable.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Options {
    std::string mapsDir;
    std::string tablePath;
    std::string designsPath;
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
        } else if (flag == "--designs") {
            options.designsPath = value;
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
        std::fprintf(stderr, "usage: mw_levelgen --maps DIR [--designs FILE] [--table FILE]\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(options.mapsDir, error);

    const auto records = options.designsPath.empty() ? std::map<int, LevelRecord>{}
                                                     : LevelRecordFile::read(options.designsPath);
    const std::vector<Level> levels = LevelDesigner::designAll(LevelRecordFile::attempts(records));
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
        const std::string path = (std::filesystem::path(options.mapsDir) / name).string();
        if (!level.grid.toMapData().writeToFile(path)) {
            std::fprintf(stderr, "mw_levelgen: cannot write %s\n", path.c_str());
            sound = false;
        }
    }
    if (!options.tablePath.empty()) {
        if (!LevelTable::writeInto(options.tablePath, LevelTable::render(levels, records))) {
            std::fprintf(stderr, "mw_levelgen: cannot write %s\n", options.tablePath.c_str());
            sound = false;
        }
    }
    return sound ? 0 : 1;
}
