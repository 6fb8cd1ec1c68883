// One libFuzzer target: the mutation harness's check of the parser named by
// MW_FUZZ_TARGET (the build makes one executable per name). An input the
// check finds wrong aborts with the check's text, so libFuzzer keeps it as a
// finding, as it does crashes, leaks, hangs and running out of memory.
#include "MutationTargets.h"
#include "mw/Log.h"
#include "mw/testing/TemporaryFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Made at the first input: the scratch folder (removed at exit) and the
// target. The game's log lines (one or more for every refused input) are
// dropped: printed, they would be gigabytes an hour and most of the time.
struct Fuzzed {
    Fuzzed()
    {
        mw::setLogSink([](std::string_view) {});
    }

    mw::testing::TemporaryFolder scratch{"mw-fuzz"};
    MutationTarget target =
        MutationTargets::make(MW_FUZZ_TARGET, MutationTargets::Sources{environment("MW_ASSET_DIR"),
                                                                       environment("MW_SOURCE_DIR"), scratch.path()});
};

Fuzzed& fuzzed()
{
    static Fuzzed instance;
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const MutationTarget& target = fuzzed().target;
    if (!target.check) {
        std::fprintf(stderr, "no fuzz target named %s\n", MW_FUZZ_TARGET);
        std::abort();
    }
    const std::string problem = target.check(MutationTarget::Bytes(data, data + size));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", MW_FUZZ_TARGET, problem.c_str());
        std::abort();
    }
    return 0;
}
