/*
 * Turns finished benchmark runs into a table of figures set against their budgets. ReportRuns
 * stores each iteration run's time in seconds and its counters under the run's full name, and
 * printTable later goes through the list from budgets() and has measure look each figure up by
 * that name. The readings are the state they share, so the runs must have been reported before the
 * table is printed or anyFailed is asked. A missed bound and a benchmark that stopped with an
 * error are told apart: printTable answers for the first, anyFailed for the second.
 */
#include "bench/BudgetTable.h"

#include <iomanip>
#include <sstream>

namespace {

constexpr double kMicro = 1e6;
constexpr double kMilli = 1e3;
// A frame is 1e6 / 60, about 16,667 us, or 16.7 ms, so a budget of 0.02 of a frame is about 333 us
// and one of 0.25 is about 4.17 ms.
constexpr double kFrameMicros = BudgetTable::kFrameSeconds * kMicro;
constexpr double kFrameMillis = BudgetTable::kFrameSeconds * kMilli;
// These counts are appended to run names in the growth table, so a count shows figures only if the
// benchmarks are registered with it as their argument.
constexpr int kGrowthCounts[] = {10, 50, 100, 165};

// Keeps about three significant digits by giving smaller values more decimals: 1000 prints as
// "1000", 16.667 as "16.7", 4.167 as "4.17" and 0.08 as "0.080". The number of decimals is chosen
// before rounding, so 9.999 prints as "10.00".
std::string number(double value)
{
    std::ostringstream text;
    text << std::setprecision(value >= 100 ? 0 : value >= 10 ? 1 : value >= 1 ? 2 : 3) << std::fixed << value;
    return text.str();
}

std::string bound(const BudgetTable::Budget& b)
{
    switch (b.limit) {
    case BudgetTable::Limit::AtMost:
        return "<= " + number(b.bound) + " " + b.unit;
    case BudgetTable::Limit::AtLeast:
        return ">= " + number(b.bound) + " " + b.unit;
    case BudgetTable::Limit::None:
        break;
    }
    return "-";
}

// "met", or how far the figure is from its bound.
std::string verdict(const BudgetTable::Budget& b, double value, bool& met)
{
    // A value equal to its bound meets it, and a figure without a budget counts as met, so it
    // cannot turn the table's result false.
    met = b.limit == BudgetTable::Limit::None ||
          (b.limit == BudgetTable::Limit::AtMost ? value <= b.bound : value >= b.bound);
    if (b.limit == BudgetTable::Limit::None) {
        return "(no budget)";
    }
    if (met) {
        return "met";
    }
    // The ratio is turned round for a lower bound so that a miss comes out above 1 either way: 1.8
    // against at most 1.5 gives 1.2, a miss by 20.0 %, and 800 against at least 1000 gives 1.25, a
    // miss by 25.0 %.
    const double ratio = b.limit == BudgetTable::Limit::AtMost ? value / b.bound : b.bound / value;
    return "MISSED by " + number((ratio - 1) * 100) + " %";
}

void row(std::ostream& out, const std::string& a, const std::string& b, const std::string& c, const std::string& d)
{
    out << std::left << std::setw(58) << a << std::setw(16) << b << std::setw(22) << c << d << '\n';
}

} // namespace

const std::vector<BudgetTable::Budget>& BudgetTable::budgets()
{
    using L = Limit;
    // Each run name must equal the name the library reports, with its arguments and suffixes such
    // as "/manual_time" or "/real_time". Changing how a benchmark is registered changes that name,
    // and its row then says "not run" instead of failing. The list is built at the first call and
    // lives until the program ends, so references to it stay valid.
    static const std::vector<Budget> list = {
        {"board logic, one frame, 165 bubbles, a shot in flight", "BM_BoardLogicFrame/165", "", kMicro, "us", L::AtMost,
         kFrameMicros * 0.001},
        {"board logic, worst frame of a shot (snap, burst, drop)", "BM_BoardLogicWorstFrame/manual_time", "", kMicro,
         "us", L::AtMost, kFrameMicros * 0.02},
        {"the board model alone: that typical frame's board work", "BM_ModelBoardFrame/165", "", kMicro, "us", L::None,
         0},
        {"the board model alone: that worst frame's board work", "BM_ModelBoardWorstFrame", "", kMicro, "us", L::None,
         0},
        {"software drawing of a game frame, 420 x 700", "BM_DrawGameFrame/420/700/165", "", kMilli, "ms", L::AtMost,
         1.5},
        {"pixels painted per pixel of that frame", "BM_DrawGameFrame/420/700/165", "painted_per_pixel", 1, "", L::None,
         0},
        {"damaged frame only: a shot over a still board, 420 x 700", "BM_DrawDamagedFrame/descent:0", "", kMilli, "ms",
         L::AtMost, 0.5},
        {"pixels painted per repainted pixel: that shot", "BM_DrawDamagedFrame/descent:0", "painted_per_pixel", 1, "",
         L::AtMost, 1.3},
        {"damaged frame only: the board one pixel lower, 420 x 700", "BM_DrawDamagedFrame/descent:1", "", kMilli, "ms",
         L::None, 0},
        {"pixels painted per repainted pixel: that step", "BM_DrawDamagedFrame/descent:1", "painted_per_pixel", 1, "",
         L::AtMost, 1.3},
        {"software drawing of a game frame, 480 x 800", "BM_DrawGameFrame/480/800/165", "", kMilli, "ms", L::AtMost,
         kFrameMillis * 0.25},
        {"drawing of a game frame in a window, 480 x 800", "BM_DrawGameFrameWindow/process_time/real_time", "", kMilli,
         "ms", L::AtMost, kFrameMillis * 0.10},
        {"software drawing of a game frame, 960 x 1600", "BM_DrawGameFrame/960/1600/165", "", kMilli, "ms", L::None, 0},
        {"automatic player, one shot chosen on a full board", "BM_AutoPlayerPlanShot", "", kMilli, "ms", L::None, 0},
        {"automatic player, all 100 levels played to their end", "BM_AutoPlayerAllLevels/real_time", "", 1, "s",
         L::AtMost, 60},
        {"reading the 100 map files and building their boards", "BM_MapsReadAndBuild", "", kMilli, "ms", L::None, 0},
        {"headless replay, 5-minute endless game, no drawing", "BM_ReplayEndless/real_time", "x_real_time", 1,
         "x real time", L::AtLeast, 1000},
        {"a recorded daily game replayed on the board model alone", "BM_ModelReplayDaily/real_time", "x_real_time",
         1, "x real time", L::None, 0},
        {"the same recording replayed headless, in process", "BM_HeadlessReplayDaily/real_time", "x_real_time", 1,
         "x real time", L::None, 0},
        {"the same recording replayed by the executable", "BM_ExecutableReplayDaily/manual_time", "x_real_time", 1,
         "x real time", L::None, 0},
        {"the same with a screenshot every 600 frames", "BM_ReplayEndlessWithScreenshots/real_time", "x_real_time", 1,
         "x real time", L::None, 0},
        {"launch to the first frame (executable, headless)", "BM_LaunchToFirstFrame/manual_time", "", 1, "s", L::AtMost,
         0.08},
        {"launch to the title on screen, beyond the 1.0 s asked", "BM_LaunchToTitle/manual_time", "", 1, "s", L::AtMost,
         0.1},
        {"peak resident memory, 5-minute game (executable)", "BM_ExecutableReplay/manual_time", "peak_rss_MB", 1, "MB",
         L::AtMost, 35},
    };
    return list;
}

void BudgetTable::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // Aggregates such as the mean or median of repetitions are left out, so they cannot
        // replace a measured reading.
        if (run.run_type != Run::RT_Iteration) {
            continue;
        }
        Reading& reading = _readings[run.benchmark_name()];
        reading.error = run.error_occurred ? run.error_message : "";
        // The adjusted time is per iteration in the run's own unit, and the multiplier is that
        // unit's count per second: 250 us / 1e6 gives 0.00025 s. Repetitions share a name, so the
        // last one reported sets the time.
        reading.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& [name, counter] : run.counters) {
            reading.counters[name] = counter.value;
        }
    }
    // The console gets the full list, aggregates included.
    ConsoleReporter::ReportRuns(runs);
}

bool BudgetTable::anyFailed() const
{
    for (const auto& [name, reading] : _readings) {
        if (!reading.error.empty()) {
            return true;
        }
    }
    return false;
}

bool BudgetTable::measure(const Budget& budget, double& value, std::string& why) const
{
    // The checks go from the run to its error to the counter, so the reason given is the first
    // that applies. The value is written only on success and the reason only on failure.
    const auto found = _readings.find(budget.run);
    if (found == _readings.end()) {
        why = "not run";
        return false;
    }
    const Reading& reading = found->second;
    if (!reading.error.empty()) {
        why = "failed: " + reading.error;
        return false;
    }
    if (budget.counter.empty()) {
        value = reading.seconds * budget.scale;
        return true;
    }
    const auto counter = reading.counters.find(budget.counter);
    if (counter == reading.counters.end()) {
        why = "no " + budget.counter;
        return false;
    }
    value = counter->second * budget.scale;
    return true;
}

bool BudgetTable::printTable(std::ostream& out) const
{
    bool allMet = true;
    out << '\n';
    row(out, "figure", "measured", "budget", "result");
    row(out, std::string(56, '-'), std::string(14, '-'), std::string(20, '-'), std::string(16, '-'));
    for (const Budget& budget : budgets()) {
        double value = 0;
        std::string why;
        if (!measure(budget, value, why)) {
            // A figure that could not be measured leaves the result as it is, so a run filtered
            // down to a few benchmarks can still return true.
            row(out, budget.figure, "-", bound(budget), why);
            continue;
        }
        bool met = true;
        const std::string result = verdict(budget, value, met);
        allMet = allMet && met;
        row(out, budget.figure, number(value) + " " + budget.unit, bound(budget), result);
    }

    out << "\ncost growth with the bubbles on the board (480 x 800):\n";
    row(out, "bubbles", "logic (us)", "drawing (ms)", "");
    for (const int count : kGrowthCounts) {
        auto figure = [this, count](const std::string& run, double scale) {
            // A throwaway budget without a limit lets measure do the lookup and scaling: count 50
            // reads "BM_BoardLogicFrame/50" in microseconds. A missing reading becomes a dash.
            const Budget probe{"", run + std::to_string(count), "", scale, "", Limit::None, 0};
            double value = 0;
            std::string why;
            return measure(probe, value, why) ? number(value) : std::string("-");
        };
        row(out, std::to_string(count), figure("BM_BoardLogicFrame/", kMicro),
            figure("BM_DrawGameFrame/480/800/", kMilli), "");
    }
    return allMet;
}
