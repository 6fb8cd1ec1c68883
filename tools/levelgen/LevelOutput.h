#pragma once

#include "tools/levelgen/LevelDesigner.h"
#include "tools/levelgen/LevelRecordFile.h"

#include <map>
#include <string>
#include <vector>

// LevelOutput is what both level tools write from the designed levels: the
// map files "map-001.bsmap" to "map-100.bsmap", the level table in a page and
// the curve's picture, and the command line they read those paths from. Each
// write answers the problems it met, one line each (none when all went well).
class LevelOutput {
public:
    // Writes every level's map into `mapsDir` (made when missing), after the
    // designer's checks: a repeated board or a level that breaks a rule is a
    // problem, and so is a map that cannot be written.
    static std::vector<std::string> writeMaps(const std::vector<Level>& levels, const std::string& mapsDir);
    // Writes the level and band tables into `tablePath` and the curve into
    // `plotPath`; an empty path writes nothing.
    static std::vector<std::string> writeTables(const std::vector<Level>& levels,
                                                const std::map<int, LevelRecord>& records,
                                                const std::string& tablePath, const std::string& plotPath);
    // Prints each problem on the error stream after the tool's name; true
    // when there were none.
    static bool report(const char* tool, const std::vector<std::string>& problems);
    // Reads "--flag value" pairs into the strings `flags` names. False for a
    // flag it does not name or one without its value.
    static bool readFlags(int argc, char** argv, const std::map<std::string, std::string*>& flags);
};
