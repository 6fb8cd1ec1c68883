#pragma once

#include "tools/levelgen/LevelRecordFile.h"

#include <map>
#include <string>

// LevelPlot draws the measured difficulty curve as a small SVG picture: the
// shots each level takes the strong player to win and the casual player on
// average, against the level number (left axis, shots), and the casual
// player's win rate over each band of ten levels (right axis, 0 to 100 %).
// Levels without figures leave a gap in the lines.
class LevelPlot {
public:
    static constexpr int Width = 720;
    static constexpr int Height = 320;

    static std::string render(const std::map<int, LevelRecord>& records, int levelCount);
    // False when the file cannot be written.
    static bool write(const std::string& path, const std::string& svg);
};
