#pragma once

#include <string>

// Replays a script in the game, headless, in a child process of its own under
// a budget: CPU seconds (RLIMIT_CPU, and a wall-clock limit of twice as many
// seconds after which it is killed), and address space (RLIMIT_AS; not in a
// build with AddressSanitizer, whose shadow memory needs far more). The child
// gets a fresh data folder, no standard input, and dies with its parent.
class ReplayRunner {
public:
    struct Budget {
        int seconds = 60;
        int memoryMegabytes = 1024; // 0: no limit
    };

    enum class End { Finished, OverTime, Failed };
    struct Outcome {
        End end = End::Failed;
        std::string output; // what the game printed (its dumps), at most kLargestOutput bytes
        std::string problem; // for OverTime and Failed
        double cpuSeconds = 0; // the child's, user and system
    };

    static constexpr std::size_t kLargestOutput = std::size_t{8} << 20;

    // game is a path, or a name looked up in PATH.
    explicit ReplayRunner(const std::string& game);

    Outcome run(const std::string& script, const Budget& budget) const;

private:
    std::string _game;
};
