// mw_mutate: the long run of the mutation harness. For each target it feeds
// the samples and then --count mutated inputs (10,000 by default) to the real
// parsing code and prints the inputs tried and failed; exit status 1 when any
// failed. --write FILE --index N writes input N of one --target to FILE, to
// replay a failure alone.
#include "MutationRunner.h"
#include "MutationTargets.h"
#include "SampleFiles.h"
#include "mw/testing/TemporaryFolder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// An empty writeFile selects the full run, and any other value makes main write one input and
// return. An empty targets list is filled by parse() with the names from MutationTargets.
struct Options {
    std::size_t count = 10'000;
    std::uint64_t seed = 20240611;
    std::vector<std::string> targets;
    std::string saveDirectory;
    std::string writeFile;
    std::size_t index = 0;
    std::string assetDir;
    std::string sourceDir;
};

// The fallback stands in only for an unset variable; one that is set to empty text comes back as
// "".
const char* environment(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : fallback;
}

// Status 2 keeps a wrong command line apart from status 1, which main returns for failed inputs.
[[noreturn]] void usage(const char* problem)
{
    std::fprintf(stderr,
                 "mw_mutate: %s\nusage: mw_mutate [--count N] [--seed S] [--target NAME]... [--save DIR]\n"
                 "                 [--assets DIR] [--source DIR] [--target NAME --index N --write FILE]\n",
                 problem);
    std::exit(2);
}

// The environment gives the directories first, so that --assets and --source can override them.
Options parse(int argc, char** argv)
{
    Options options;
    options.assetDir = environment("MW_ASSET_DIR", "");
    options.sourceDir = environment("MW_SOURCE_DIR", ".");
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Each option takes a value, so this check comes before the name is looked at: an unknown
        // option in last place is reported as having no value.
        if (i + 1 >= argc) {
            usage(("no value after " + option).c_str());
        }
        // Steps onto the value, so that the loop's own ++i lands on the next option: with "--count
        // 500 --seed 7", i goes 1, 2, then 3.
        const char* value = argv[++i];
        if (option == "--count") {
            options.count = std::strtoull(value, nullptr, 10);
        } else if (option == "--seed") {
            options.seed = std::strtoull(value, nullptr, 10);
        } else if (option == "--target") {
            options.targets.emplace_back(value);
        } else if (option == "--save") {
            options.saveDirectory = value;
        } else if (option == "--write") {
            options.writeFile = value;
        } else if (option == "--index") {
            options.index = std::strtoull(value, nullptr, 10);
        } else if (option == "--assets") {
            options.assetDir = value;
        } else if (option == "--source") {
            options.sourceDir = value;
        } else {
            usage(("unknown option " + option).c_str());
        }
    }
    // Filled in after the loop, so that naming one target replaces the full list instead of adding
    // to it.
    if (options.targets.empty()) {
        options.targets = MutationTargets::names();
    }
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    const mw::testing::TemporaryFolder scratch("mw-mutate");
    const MutationTargets::Sources sources{options.assetDir, options.sourceDir, scratch.path()};
    // Only the first target is used here. The seed has to be that of the run being replayed, since
    // the input is made from target, seed and index together.
    if (!options.writeFile.empty()) {
        const MutationTarget target = MutationTargets::make(options.targets.front(), sources);
        if (target.samples.empty()) {
            usage("no samples for that target");
        }
        return SampleFiles::write(options.writeFile, MutationRunner::inputFor(target, options.seed, options.index)) ? 0
                                                                                                                    : 1;
    }
    MutationRunner runner(options.saveDirectory);
    std::printf("%-20s %10s %8s\n", "target", "tried", "failed");
    bool anyFailed = false;
    for (const std::string& name : options.targets) {
        const MutationTarget target = MutationTargets::make(name, sources);
        // A target without samples has tested nothing, so it counts as a failure; the remaining
        // targets still run.
        if (target.samples.empty()) {
            std::printf("%-20s %10s %8s  (no samples under %s)\n", name.c_str(), "-", "-", options.assetDir.c_str());
            anyFailed = true;
            continue;
        }
        const MutationRunner::Tally tally = runner.run(target, options.count, options.seed);
        std::printf("%-20s %10zu %8zu\n", name.c_str(), tally.tried, tally.failed);
        for (const std::string& failure : tally.failures) {
            std::printf("    %s\n", failure.c_str());
        }
        // Flushed per target, so that the lines so far are not lost in the buffer if a later
        // target crashes the process.
        std::fflush(stdout);
        anyFailed = anyFailed || tally.failed > 0;
    }
    return anyFailed ? 1 : 0;
}
