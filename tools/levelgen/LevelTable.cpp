#include "tools/levelgen/LevelTable.h"

#include <cstdio>
#include <fstream>
#include <sstream>

std::map<int, LevelResult> LevelTable::readResults(const std::string& path)
{
    std::map<int, LevelResult> results;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        int level = 0;
        LevelResult result{};
        if (!line.empty() && line[0] != '#' &&
            std::sscanf(line.c_str(), "%d,%d,%d", &level, &result.shots, &result.stars) == 3) {
            results[level] = result;
        }
    }
    return results;
}

std::string LevelTable::render(const std::vector<Level>& levels, const std::map<int, LevelResult>& results)
{
    std::ostringstream out;
    out << "| Level | Shape | Colour layout | Colours | Bubbles | Rows | Blank | Special | Shots to win | Stars |\n"
        << "|---:|---|---|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Level& level : levels) {
        const LevelStats counts = LevelDesigner::stats(level.grid);
        const auto result = results.find(level.plan.number);
        out << "| " << level.plan.number << " | " << LevelShape::name(level.plan.shape) << " | "
            << LevelColouring::name(level.plan.scheme) << " | " << counts.colours << " | " << counts.bubbles << " | "
            << counts.rows << " | " << counts.blanks << " | " << counts.specials << " | ";
        if (result == results.end()) {
            out << "- | - |\n";
        } else {
            out << result->second.shots << " | " << result->second.stars << " |\n";
        }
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
