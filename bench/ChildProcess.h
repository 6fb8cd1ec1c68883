#pragma once

#include <string>
#include <vector>

// One run of another program to its end, as the benchmarks launch the game's
// executable: its output read and thrown away, its wall time from the fork to
// its exit and to the end of its first line of output on the monotonic clock,
// its exit status and its peak resident memory.
class ChildProcess {
public:
    struct Outcome {
        bool started = false;
        int exitStatus = -1; // -1 when it did not exit normally
        double seconds = 0;
        double firstLineSeconds = 0; // 0 when it wrote no whole line
        double peakResidentMB = 0;
    };

    // Runs program with args and the current environment, and waits for it.
    static Outcome run(const std::string& program, const std::vector<std::string>& args);
};
