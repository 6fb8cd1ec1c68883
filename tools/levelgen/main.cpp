// mw_levelgen writes the puzzle levels: the map files "map-001.bsmap" to
// "map-100.bsmap" into a folder and, optionally, the level table and the
// curve's picture.
//
//   mw_levelgen --maps DIR [--designs FILE] [--table FILE] [--plot FILE]
//
// --designs names the committed designs file (LevelRecordFile): the seed each
// level is drawn from and the measured figures the table and the plot
// (LevelPlot, an SVG picture) show. It plays nothing and links the map format
// alone, so the build runs it again only when the designs or the tool change;
// mw_levelmeasure plays the levels and writes the designs file. Exits 1 when a
// level fails its checks or a file cannot be written, 2 on a bad command line.

#include "tools/levelgen/LevelDesigner.h"
#include "tools/levelgen/LevelOutput.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    std::string mapsDir;
    std::string designsPath;
    std::string tablePath;
    std::string plotPath;
    if (!LevelOutput::readFlags(argc, argv,
                                {{"--maps", &mapsDir},
                                 {"--designs", &designsPath},
                                 {"--table", &tablePath},
                                 {"--plot", &plotPath}}) ||
        mapsDir.empty()) {
        std::fprintf(stderr, "usage: mw_levelgen --maps DIR [--designs FILE] [--table FILE] [--plot FILE]\n");
        return 2;
    }
    const auto records = designsPath.empty() ? std::map<int, LevelRecord>{} : LevelRecordFile::read(designsPath);
    const std::vector<Level> levels = LevelDesigner::designAll(LevelRecordFile::attempts(records));
    const bool mapsWritten = LevelOutput::report("mw_levelgen", LevelOutput::writeMaps(levels, mapsDir));
    const bool tablesWritten =
        LevelOutput::report("mw_levelgen", LevelOutput::writeTables(levels, records, tablePath, plotPath));
    return mapsWritten && tablesWritten ? 0 : 1;
}
