/*
 * Turns levels and their records into Markdown tables and puts them into a page on disk. render()
 * gives one row per level and renderBands() one per band of levels; both only return text.
 * writeInto() takes the two texts and sets them between pairs of markers, so a page holding both
 * pairs can be refreshed again and again while the prose around them stays.
 */
#include "tools/levelgen/LevelTable.h"

#include "tools/levelgen/LevelCurve.h"

#include <algorithm>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

std::string LevelTable::render(const std::vector<Level>& levels, const std::map<int, LevelRecord>& records)
{
    std::ostringstream out;
    out << "| Level | Shape | Colour layout | Colours | Bubbles | Rows | Blank | Special | Strong: shots | Stars |"
           " Casual: wins | Shots | Median |\n"
        << "|---:|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Level& level : levels) {
        const LevelStats counts = LevelDesigner::stats(level.grid);
        const auto record = records.find(level.plan.number);
        out << "| " << level.plan.number << " | " << LevelShape::name(level.plan.shape) << " | "
            << LevelColouring::name(level.plan.scheme) << " | " << counts.colours << " | " << counts.bubbles << " | "
            << counts.rows << " | " << counts.blanks << " | " << counts.specials << " | ";
        // A level without a record and one whose record holds no games look the same: five dashes,
        // one for each measured column, keep the row as wide as the header.
        if (record == records.end() || record->second.casualGames == 0) {
            out << "- | - | - | - | - |\n";
            continue;
        }
        const LevelRecord& r = record->second;
        char casualShots[64];
        std::snprintf(casualShots, sizeof casualShots, "%.1f | ", r.casualShots);
        char median[32] = "-";
        // A median of 0 in a record means not known, so the dash stays rather than a false 0.0.
        if (r.casualMedianShots > 0) {
            std::snprintf(median, sizeof median, "%.1f", r.casualMedianShots);
        }
        out << r.strongShots << " | " << r.strongStars << " | " << r.casualWins << "/" << r.casualGames << " | "
            << casualShots << median << " |\n";
    }
    return out.str();
}

std::string LevelTable::renderBands(const std::map<int, LevelRecord>& records, int levelCount)
{
    std::ostringstream out;
    out << "| Band | Levels | Strong: median shots | Casual: median shots | Casual: win rate |\n"
        << "|---:|---|---:|---:|---:|\n";
    for (int first = 1; first <= levelCount; first += LevelCurve::kBandSize) {
        // The last band may be shorter when levelCount is not a multiple of the band size.
        const int last = std::min(first + LevelCurve::kBandSize - 1, levelCount);
        // The measured levels of the band, and the same with the strong
        // player's shots in place of the casual player's.
        std::vector<LevelRecord> casual;
        std::vector<LevelRecord> strong;
        for (int level = first; level <= last; ++level) {
            if (const auto found = records.find(level); found != records.end() && found->second.casualGames > 0) {
                casual.push_back(found->second);
                strong.push_back(found->second);
                strong.back().casualShots = found->second.strongShots;
            }
        }
        char line[160];
        const int band = (first - 1) / LevelCurve::kBandSize + 1;
        // A band with no measured level still gets its row, and no median or rate is asked of an
        // empty list.
        if (casual.empty()) {
            std::snprintf(line, sizeof line, "| %d | %d-%d | - | - | - |\n", band, first, last);
        } else {
            std::snprintf(line, sizeof line, "| %d | %d-%d | %.1f | %.1f | %.2f |\n", band, first, last,
                          LevelCurve::bandMedianShots(strong, 0), LevelCurve::bandMedianShots(casual, 0),
                          LevelCurve::bandWinRate(casual, 0));
        }
        out << line;
    }
    return out.str();
}

namespace {

// The page with the text between the two markers replaced, or nothing when
// it lacks them.
std::optional<std::string> replaceBetween(const std::string& page, const std::string& begin, const std::string& end,
                                          const std::string& text)
{
    const auto from = page.find(begin);
    const auto to = page.find(end);
    // An end marker ahead of the begin marker counts as missing; the substr() calls below would
    // otherwise repeat part of the page.
    if (from == std::string::npos || to == std::string::npos || to < from) {
        return std::nullopt;
    }
    const auto start = from + begin.size();
    // Both markers are kept in the result, so the next run finds them again.
    return page.substr(0, start) + "\n" + text + page.substr(to);
}

} // namespace

bool LevelTable::writeInto(const std::string& path, const std::string& table, const std::string& bands)
{
    std::string page;
    {
        std::ifstream in(path);
        std::ostringstream existing;
        existing << in.rdbuf();
        page = existing.str();
    }
    // A page without band markers is left as it is here, and its table can still be replaced.
    if (const auto withBands = replaceBetween(page, BandBeginMarker, BandEndMarker, bands)) {
        page = *withBands;
    }
    const auto withTable = replaceBetween(page, BeginMarker, EndMarker, table);
    // Without the table markers the file is written anew from the two tables alone, and nothing of
    // the old page is carried over.
    page = withTable ? *withTable : bands + "\n" + table;
    std::ofstream out(path, std::ios::trunc);
    out << page;
    out.flush();
    return static_cast<bool>(out);
}
