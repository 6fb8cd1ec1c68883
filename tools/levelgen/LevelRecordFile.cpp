/*
 * Keeps the level records in a comma-separated text file and loads them into a map keyed by level
 * number. write() puts out nine fields a line and read() also takes seven or eight, so both must
 * keep the same field order. The other two methods work on data in memory and touch no file.
 */
#include "tools/levelgen/LevelRecordFile.h"

#include <cstdio>
#include <fstream>

std::map<int, LevelRecord> LevelRecordFile::read(const std::string& path)
{
    std::map<int, LevelRecord> records;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        int level = 0;
        LevelRecord r;
        unsigned int board = 0;
        const int fields =
            line.empty() || line[0] == '#'
                ? 0
                : std::sscanf(line.c_str(), "%d,%d,%d,%d,%d,%d,%lf,%x,%lf", &level, &r.attempt, &r.strongShots,
                              &r.strongStars, &r.casualWins, &r.casualGames, &r.casualShots, &board,
                              &r.casualMedianShots);
        // Seven fields reach as far as the casual shots; with eight the board is known but the
        // median stays 0. A level listed twice keeps its last line.
        if (fields >= 7) {
            r.board = fields >= 8 ? board : 0;
            r.casualMedianShots = fields == 9 ? r.casualMedianShots : 0;
            records[level] = r;
        }
    }
    return records;
}

bool LevelRecordFile::write(const std::string& path, const std::map<int, LevelRecord>& records)
{
    std::ofstream out(path, std::ios::trunc);
    out << "# level,attempt,strong shots,strong stars,casual wins,casual games,casual shots,board,casual median shots\n"
        << "# written by mw_levelmeasure; the build draws each level from its attempt\n";
    for (const auto& [level, r] : records) {
        char line[128];
        std::snprintf(line, sizeof line, "%d,%d,%d,%d,%d,%d,%.1f,%08x,%.1f\n", level, r.attempt, r.strongShots,
                      r.strongStars, r.casualWins, r.casualGames, r.casualShots, static_cast<unsigned int>(r.board),
                      r.casualMedianShots);
        out << line;
    }
    // Flushing here makes a failed write show in the stream state that is returned.
    out.flush();
    return static_cast<bool>(out);
}

std::map<int, int> LevelRecordFile::attempts(const std::map<int, LevelRecord>& records)
{
    std::map<int, int> result;
    for (const auto& [level, r] : records) {
        result[level] = r.attempt;
    }
    return result;
}

std::uint32_t LevelRecordFile::fingerprint(std::span<const std::uint8_t> bytes)
{
    std::uint32_t hash = 2166136261u;
    for (const std::uint8_t byte : bytes) {
        // The byte goes in before the multiplication, as FNV-1a requires; the other order would no
        // longer match stored boards.
        hash = (hash ^ byte) * 16777619u;
    }
    return hash;
}
