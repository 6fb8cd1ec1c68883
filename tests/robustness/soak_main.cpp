// mw_soak: the endless mode played by the automatic player for an hour of
// game time (216,000 frames) headless, with resident memory every ten minutes
// of game time (and, under AddressSanitizer, the heap in use) and the games
// played. Exit status 1 when the run stops early or memory grows more than
// 5 % after the first sample.
#include "SoakRun.h"
#include "mw/testing/TemporaryFolder.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const mw::testing::TemporaryFolder data("mw-soak");
    SoakRun::Options options;
    options.dataDir = data.path();
    const char* assets = std::getenv("MW_ASSET_DIR");
    options.assetDir = assets != nullptr ? assets : "";
    double minutes = 60;
    double sampleMinutes = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--minutes") {
            minutes = std::atof(value);
        } else if (option == "--sample-minutes") {
            sampleMinutes = std::atof(value);
        } else if (option == "--difficulty") {
            options.difficulty = std::atoi(value);
        } else if (option == "--seed") {
            options.seed = std::atol(value);
        } else if (option == "--assets") {
            options.assetDir = value;
        } else {
            std::fprintf(stderr, "usage: mw_soak [--minutes M] [--sample-minutes S] [--difficulty D] [--seed N] "
                                 "[--assets DIR]\n");
            return 2;
        }
    }
    options.frames = static_cast<long>(minutes * SoakRun::kFramesPerMinute);
    options.sampleFrames = static_cast<long>(sampleMinutes * SoakRun::kFramesPerMinute);

    const SoakRun::Report report = SoakRun::run(options);
    std::printf("%10s %12s %14s %14s\n", "game time", "frame", "resident KiB", "heap KiB");
    for (const SoakRun::Sample& sample : report.samples) {
        std::printf("%7.1f min %12ld %14zu %14s\n", static_cast<double>(sample.frame) / SoakRun::kFramesPerMinute,
                    sample.frame, sample.residentBytes / 1024,
                    sample.heapBytes != 0 ? std::to_string(sample.heapBytes / 1024).c_str() : "-");
    }
    const double growth = report.growthAfterFirstSample();
    std::printf("frames %ld, shots %ld, levels completed %d, games played %d, growth after the first sample %.2f %%\n",
                report.frames, report.shots, report.levelsCompleted, report.gamesPlayed, 100 * growth);
    if (!report.problem.empty()) {
        std::printf("stopped: %s\n", report.problem.c_str());
        return 1;
    }
    return growth > 0.05 ? 1 : 0;
}
