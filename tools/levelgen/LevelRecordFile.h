#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

// What the level tool keeps of a level between builds: which of the level's
// seeds draws its board, and how the two automatic players fared on it when it
// was last measured (games 0 when it was not).
struct LevelRecord {
    int attempt = 0;
    int strongShots = 0;
    int strongStars = 0;
    int casualWins = 0;
    int casualGames = 0;
    // The casual player's shots in a game, on average over its games, won or lost.
    double casualShots = 0;
    // The fingerprint of the map file the figures were measured on (0: not known).
    std::uint32_t board = 0;
    // The median of the casual player's shots over its games (0: not known).
    double casualMedianShots = 0;

    double casualWinRate() const { return casualGames == 0 ? 0 : static_cast<double>(casualWins) / casualGames; }
    // The casual shots a game of a typical seed: the median when known, else the average.
    double typicalCasualShots() const { return casualMedianShots > 0 ? casualMedianShots : casualShots; }
};

// LevelRecordFile reads and writes the committed designs file: one line per
// level, "level,attempt,strong shots,strong stars,casual wins,casual games,
// casual shots,board,casual median shots" (board in hexadecimal; the last two
// may be left off); '#' starts
// a comment line. Lines that do not parse are skipped, so a damaged line
// costs only its level's record.
class LevelRecordFile {
public:
    // The board fingerprint of a map file's bytes (32-bit FNV-1a).
    static std::uint32_t fingerprint(std::span<const std::uint8_t> bytes);
    static std::map<int, LevelRecord> read(const std::string& path);
    // False when the file cannot be written.
    static bool write(const std::string& path, const std::map<int, LevelRecord>& records);
    static std::map<int, int> attempts(const std::map<int, LevelRecord>& records);
};
