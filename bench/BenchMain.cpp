// The benchmark suite: Google Benchmark's command line, the console output,
// and the table of every figure beside its budget at the end. Times never
// fail the run; a benchmark that stops with an error does.
#include "bench/BudgetTable.h"

#include <benchmark/benchmark.h>

#include <iostream>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    BudgetTable table;
    benchmark::RunSpecifiedBenchmarks(&table);
    table.printTable(std::cout);
    benchmark::Shutdown();
    return table.anyFailed() ? 1 : 0;
}
