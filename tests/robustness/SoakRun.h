#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The endless mode played by the automatic player for a stretch of game
// time, headless, in this process, on the same SDL platform, services and
// script runner as `marblewick --script`: a new game of the difficulty, then
// one shot after another; the level-completed panel is passed with its next
// button and the game-over panel's restart button starts a new game. Every
// sampleFrames the process's resident memory is noted and, under
// AddressSanitizer (whose quarantine of freed blocks swells the resident size
// for a long while), the heap bytes in use as well.
class SoakRun {
public:
    static constexpr long kFramesPerMinute = 60 * 60;

    struct Options {
        std::string assetDir;
        std::string dataDir; // the writable directory (settings store, image cache)
        long frames = 60 * kFramesPerMinute;
        long sampleFrames = 10 * kFramesPerMinute;
        int difficulty = 0;
        long seed = 20240611;
    };

    struct Sample {
        long frame;
        std::size_t residentBytes;
        std::size_t heapBytes; // 0 when the allocator does not tell
    };

    struct Report {
        std::vector<Sample> samples;
        int gamesPlayed = 0; // games started (the first included)
        int levelsCompleted = 0;
        long shots = 0;
        long frames = 0;
        std::string problem; // empty when the run went through

        // The largest growth over the first sample, as a share of it (0.05
        // is 5 %): of the heap in use where it is known, else of resident memory.
        double growthAfterFirstSample() const;
    };

    static Report run(const Options& options);
    static std::size_t residentBytes();
    static std::size_t heapBytes();
};
