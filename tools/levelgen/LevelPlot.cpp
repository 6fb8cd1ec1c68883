/*
 * Turns measured records into SVG text and writes that text to a file. render() finds the largest
 * shot count among the measured levels, builds a Frame from it, and uses that Frame to convert
 * levels, shots and win rates to pixels. Levels without figures keep their place in the point
 * lists and are marked in a parallel list of flags, so path() breaks the line there instead of
 * dropping it to zero.
 */
#include "tools/levelgen/LevelPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr double Left = 56;
constexpr double Right = 56;
constexpr double Top = 34;
constexpr double Bottom = 40;
constexpr int BandSize = 10;

// SVG's y grows downwards, so values are subtracted from the bottom edge. The plot area is 246
// pixels high: 0 shots lie at y 280, topShots at y 34, and a win rate of 0.5 at y 157.
struct Frame {
    int levelCount;
    double topShots;

    double x(double level) const
    {
        const double span = LevelPlot::Width - Left - Right;
        // Level 1 lands on the left edge and the last level on the right. The max() keeps a plot
        // of one level from dividing by zero. With 100 levels, level 50 lies at 56 + 608 * 49 /
        // 99, about 356.9.
        return Left + span * (level - 1) / std::max(1, levelCount - 1);
    }
    double yShots(double shots) const
    {
        return LevelPlot::Height - Bottom - (LevelPlot::Height - Top - Bottom) * shots / topShots;
    }
    double yRate(double rate) const { return LevelPlot::Height - Bottom - (LevelPlot::Height - Top - Bottom) * rate; }
};

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A round axis top above the largest value: 10, 20, 50, 100, 200, ...
double axisTop(double largest)
{
    // Candidates rise through 1, 2 and 5 times each power of ten, and the first one that reaches
    // the value is taken: 37 gives 50, 50 stays 50, and 51 gives 100.
    for (double step = 10;; step *= 10) {
        for (double factor : {1.0, 2.0, 5.0}) {
            if (step * factor >= largest) {
                return step * factor;
            }
        }
    }
}

// Polyline paths through the points, broken where a point is missing.
std::string path(const std::vector<std::pair<double, double>>& points, const std::vector<bool>& present)
{
    // Both lists are read at the same index, so `present` must be at least as long as `points`.
    std::ostringstream out;
    bool drawing = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!present[i]) {
            // The next present point then starts with M; an L would draw a straight line across
            // the gap. Flags yes, yes, no, yes give M, L, M.
            drawing = false;
            continue;
        }
        out << (drawing ? " L" : " M") << number(points[i].first) << ',' << number(points[i].second);
        drawing = true;
    }
    return out.str();
}

void axes(std::ostringstream& out, const Frame& frame)
{
    const double bottom = LevelPlot::Height - Bottom;
    out << "<line x1=\"" << Left << "\" y1=\"" << bottom << "\" x2=\"" << LevelPlot::Width - Right << "\" y2=\""
        << bottom << "\" stroke=\"#444\"/>\n";
    // A quarter of topShots and a rate of 25 % fall on the same height, so one set of five grid
    // lines serves both axes.
    for (int step = 0; step <= 4; ++step) {
        const double shots = frame.topShots * step / 4;
        const double y = frame.yShots(shots);
        out << "<line x1=\"" << Left << "\" y1=\"" << number(y) << "\" x2=\"" << LevelPlot::Width - Right << "\" y2=\""
            << number(y) << "\" stroke=\"#ddd\"/>\n"
            << "<text x=\"" << Left - 6 << "\" y=\"" << number(y + 4) << "\" text-anchor=\"end\">"
            << static_cast<int>(shots) << "</text>\n"
            << "<text x=\"" << LevelPlot::Width - Right + 6 << "\" y=\"" << number(y + 4) << "\">" << step * 25
            << " %</text>\n";
    }
    // The first step adds 9 and later ones 10, which labels levels 1, 10, 20, 30 instead of 1, 11,
    // 21.
    for (int level = 1; level <= frame.levelCount; level += level == 1 ? BandSize - 1 : BandSize) {
        out << "<text x=\"" << number(frame.x(level)) << "\" y=\"" << bottom + 16 << "\" text-anchor=\"middle\">"
            << level << "</text>\n";
    }
    out << "<text x=\"" << LevelPlot::Width / 2 << "\" y=\"" << LevelPlot::Height - 6
        << "\" text-anchor=\"middle\">level</text>\n"
        << "<text x=\"14\" y=\"" << LevelPlot::Height / 2 << "\" transform=\"rotate(-90 14 " << LevelPlot::Height / 2
        << ")\" text-anchor=\"middle\">shots</text>\n"
        << "<text x=\"" << LevelPlot::Width - 10 << "\" y=\"" << LevelPlot::Height / 2 << "\" transform=\"rotate(90 "
        << LevelPlot::Width - 10 << ' ' << LevelPlot::Height / 2
        << ")\" text-anchor=\"middle\">casual win rate</text>\n";
}

void legend(std::ostringstream& out)
{
    const char* names[] = {"strong player: shots to win", "casual player: shots a game", "casual win rate a band"};
    const char* colours[] = {"#1f5fbf", "#d9822b", "#3a9a3a"};
    for (int i = 0; i < 3; ++i) {
        const double x = Left + 8 + i * 210;
        out << "<line x1=\"" << x << "\" y1=\"16\" x2=\"" << x + 22 << "\" y2=\"16\" stroke=\"" << colours[i]
            << "\" stroke-width=\"2\"" << (i == 2 ? " stroke-dasharray=\"5 3\"" : "") << "/>\n"
            << "<text x=\"" << x + 28 << "\" y=\"20\">" << names[i] << "</text>\n";
    }
}

} // namespace

std::string LevelPlot::render(const std::map<int, LevelRecord>& records, int levelCount)
{
    // With no measured level this 1 remains and axisTop() turns it into 10, so an empty chart
    // still has a scale.
    double largest = 1;
    std::vector<bool> present(static_cast<std::size_t>(levelCount), false);
    for (int level = 1; level <= levelCount; ++level) {
        const auto found = records.find(level);
        // A record without casual games counts as unmeasured: it is left out of the lines and does
        // not stretch the axis.
        if (found != records.end() && found->second.casualGames > 0) {
            present[static_cast<std::size_t>(level - 1)] = true;
            largest = std::max({largest, found->second.casualShots, static_cast<double>(found->second.strongShots)});
        }
    }
    const Frame frame{levelCount, axisTop(largest)};
    std::vector<std::pair<double, double>> strong;
    std::vector<std::pair<double, double>> casual;
    for (int level = 1; level <= levelCount; ++level) {
        const auto found = records.find(level);
        // A missing level still adds a point, because the lists must stay in step with `present`;
        // path() skips the zeros.
        const LevelRecord record = found == records.end() ? LevelRecord{} : found->second;
        strong.emplace_back(frame.x(level), frame.yShots(record.strongShots));
        casual.emplace_back(frame.x(level), frame.yShots(record.casualShots));
    }
    std::vector<std::pair<double, double>> rates;
    std::vector<bool> ratePresent;
    for (int first = 1; first <= levelCount; first += BandSize) {
        int wins = 0;
        int games = 0;
        for (int level = first; level < first + BandSize && level <= levelCount; ++level) {
            if (const auto found = records.find(level); found != records.end()) {
                // Wins and games are summed over the band before dividing, so each level weighs by
                // the games played on it.
                wins += found->second.casualWins;
                games += found->second.casualGames;
            }
        }
        // The point sits in the middle of its band, 5.5 for levels 1 to 10. A short last band
        // could put it past the axis, so it is held at levelCount: with 12 levels the second band
        // is drawn at 12, not 15.5.
        const double middle = std::min(first + (BandSize - 1) / 2.0, static_cast<double>(levelCount));
        rates.emplace_back(frame.x(middle), frame.yRate(games > 0 ? static_cast<double>(wins) / games : 0));
        ratePresent.push_back(games > 0);
    }

    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Width << "\" height=\"" << Height
        << "\" viewBox=\"0 0 " << Width << ' ' << Height << "\" font-family=\"sans-serif\" font-size=\"11\">\n"
        << "<rect width=\"" << Width << "\" height=\"" << Height << "\" fill=\"white\"/>\n";
    // SVG paints in document order, so the grid goes first and the curves lie over it.
    axes(out, frame);
    out << "<path d=\"" << path(strong, present) << "\" fill=\"none\" stroke=\"#1f5fbf\" stroke-width=\"1.5\"/>\n"
        << "<path d=\"" << path(casual, present) << "\" fill=\"none\" stroke=\"#d9822b\" stroke-width=\"1.5\"/>\n"
        << "<path d=\"" << path(rates, ratePresent)
        << "\" fill=\"none\" stroke=\"#3a9a3a\" stroke-width=\"2\" stroke-dasharray=\"5 3\"/>\n";
    legend(out);
    out << "</svg>\n";
    return out.str();
}

bool LevelPlot::write(const std::string& path, const std::string& svg)
{
    std::ofstream out(path, std::ios::trunc);
    out << svg;
    // Flushing before the state is read makes a failure to write buffered text show in the result.
    out.flush();
    return static_cast<bool>(out);
}
