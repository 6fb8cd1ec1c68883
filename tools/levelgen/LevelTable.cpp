#include "tools/levelgen/LevelTable.h"

#include <cstdio>
#include <fstream>
#include <sstream>

std::string LevelTable::render(const std::vector<Level>& levels, const std::map<int, LevelRecord>& records)
{
    std::ostringstream out;
    out << "| Level | Shape | Colour layout | Colours | Bubbles | Rows | Blank | Special | Strong: shots | Stars |"
           " Casual: wins | Shots |\n"
        << "|---:|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Level& level : levels) {
        const LevelStats counts = LevelDesigner::stats(level.grid);
        const auto record = records.find(level.plan.number);
        out << "| " << level.plan.number << " | " << LevelShape::name(level.plan.shape) << " | "
            << LevelColouring::name(level.plan.scheme) << " | " << counts.colours << " | " << counts.bubbles << " | "
            << counts.rows << " | " << counts.blanks << " | " << counts.specials << " | ";
        if (record == records.end() || record->second.casualGames == 0) {
            out << "- | - | - | - |\n";
            continue;
        }
        const LevelRecord& r = record->second;
        char casualShots[32];
        std::snprintf(casualShots, sizeof casualShots, "%.1f", r.casualShots);
        out << r.strongShots << " | " << r.strongStars << " | " << r.casualWins << "/" << r.casualGames << " | "
            << casualShots << " |\n";
    }
    return out.str();
}

bool LevelTable::writeInto(const std::string& path, const std::string& table)
{
    std::string page;
    {
        std::ifstream in(path);
        std::ostringstream existing;
        existing << in.rdbuf();
        page = existing.str();
    }
    const auto begin = page.find(BeginMarker);
    const auto end = page.find(EndMarker);
    if (begin != std::string::npos && end != std::string::npos && begin < end) {
        const auto tableStart = begin + std::string(BeginMarker).size();
        page = page.substr(0, tableStart) + "\n" + table + page.substr(end);
    } else {
        page = table;
    }
    std::ofstream out(path, std::ios::trunc);
    out << page;
    out.flush();
    return static_cast<bool>(out);
}
