#pragma once

#include "tools/levelgen/LevelDesigner.h"
#include "tools/levelgen/LevelRecordFile.h"

#include <map>
#include <string>
#include <vector>

// LevelTable is the Markdown table of the levels: number, shape, colour layout,
// colours, bubbles, rows, blank and special bubbles, then the measured figures
// of the designs file: the strong player's shots to win and stars, the casual
// player's wins out of its games and its shots a game; "-" for a level that
// was not measured. Beside it, a short table of the bands of ten levels: the
// medians of both players' shots and the casual player's win rate.
class LevelTable {
public:
    static constexpr const char* BeginMarker = "<!-- level table: begin -->";
    static constexpr const char* EndMarker = "<!-- level table: end -->";
    static constexpr const char* BandBeginMarker = "<!-- band table: begin -->";
    static constexpr const char* BandEndMarker = "<!-- band table: end -->";

    static std::string render(const std::vector<Level>& levels, const std::map<int, LevelRecord>& records);
    static std::string renderBands(const std::map<int, LevelRecord>& records, int levelCount);
    // Writes the tables into a file: each between its two markers when the
    // file already holds them (the rest of the page is kept); a file without
    // the level table's markers becomes the band table and the level table.
    // False when the file cannot be written.
    static bool writeInto(const std::string& path, const std::string& table, const std::string& bands);
};
