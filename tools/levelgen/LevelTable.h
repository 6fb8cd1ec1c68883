#pragma once

#include "tools/levelgen/LevelDesigner.h"

#include <map>
#include <string>
#include <vector>

// What the automatic player reported for a level.
struct LevelResult {
    int shots;
    int stars;
};

// LevelTable is the Markdown table of the levels: number, shape, colour layout,
// colours, bubbles, rows, blank and special bubbles, and the automatic
// player's shots to win and stars, shown as "-" until a results file gives
// them. A results file has one line per level, "level,shots,stars"; lines
// starting with '#' and lines that do not parse are skipped.
class LevelTable {
public:
    static constexpr const char* BeginMarker = "<!-- level table: begin -->";
    static constexpr const char* EndMarker = "<!-- level table: end -->";

    static std::map<int, LevelResult> readResults(const std::string& path);
    static std::string render(const std::vector<Level>& levels, const std::map<int, LevelResult>& results);
    // Writes the table into a file: between the two markers when the file
    // already holds them (the rest of the page is kept), otherwise as the
    // whole file. False when the file cannot be written.
    static bool writeInto(const std::string& path, const std::string& table);
};
