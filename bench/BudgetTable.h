#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// The budgets the benchmarks are held to, and the table that closes a run:
// every figure measured beside its budget. A figure is read from one
// benchmark run, by its full name: its real time per iteration in seconds, or
// one of its counters. Figures without a budget are listed for the record.
//
// Use it as the console reporter: it shows each run as the console does and
// remembers it for the table.
class BudgetTable : public benchmark::ConsoleReporter {
public:
    // One frame of 60 fps, the unit the budgets are given in.
    static constexpr double kFrameSeconds = 1.0 / 60;

    enum class Limit { None, AtMost, AtLeast };
    struct Budget {
        std::string figure;  // what is measured, in words
        std::string run;     // the benchmark run's full name
        std::string counter; // empty: the real time per iteration, in seconds
        double scale;        // the figure is the value times this
        std::string unit;
        Limit limit;
        double bound; // in the figure's unit
    };

    // Every figure of the suite, in the order of the table.
    static const std::vector<Budget>& budgets();

    void ReportRuns(const std::vector<Run>& runs) override;

    // The table; false when a budget was measured and missed.
    bool printTable(std::ostream& out) const;
    // Whether a benchmark stopped with an error.
    bool anyFailed() const;

private:
    struct Reading {
        double seconds = 0;
        std::map<std::string, double> counters;
        std::string error;
    };

    // The figure of a budget, or false when its run did not report it.
    bool measure(const Budget& budget, double& value, std::string& why) const;

    std::map<std::string, Reading> _readings;
};
