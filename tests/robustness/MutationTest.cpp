/*
 * Runs every listed target as a test case of its own, with a bounded number of mutated inputs. A
 * case finds the samples through environment variables, builds its target by name, and expects the
 * runner to count no failed input.
 */
#include "MutationRunner.h"
#include "MutationTargets.h"
#include "mw/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Fixed, so that with the same samples a failing input can be made again from its index.
constexpr std::uint64_t kSeed = 20240611;

struct BoundedRun {
    const char* target;
    std::size_t inputs;
};

// GoogleTest finds this by argument-dependent lookup; without it a parameter would be printed as
// raw bytes.
void PrintTo(const BoundedRun& run, std::ostream* out)
{
    *out << run.target;
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

class MutationTest : public ::testing::TestWithParam<BoundedRun> {
protected:
    // Made anew for each case, so targets don't meet each other's files.
    mw::testing::TemporaryFolder scratch;
};

TEST_P(MutationTest, EveryInputGivesTheDocumentedFailureOrAValidResult)
{
    const BoundedRun& run = GetParam();
    const MutationTargets::Sources sources{environment("MW_ASSET_DIR"), environment("MW_SOURCE_DIR"), scratch.path()};
    const MutationTarget target = MutationTargets::make(run.target, sources);
    // Has to stop the case before the run: a misspelt name also arrives here, without samples and
    // with an empty check.
    ASSERT_FALSE(target.samples.empty()) << "no samples for " << run.target << " in " << sources.assetDir;

    const MutationRunner::Tally tally = MutationRunner().run(target, run.inputs, kSeed);
    std::string failures;
    for (const std::string& failure : tally.failures) {
        failures += "\n  " + failure;
    }
    // Judged by the count, since the list holds only the first few failures.
    EXPECT_EQ(tally.failed, 0u) << failures;
}

// A few thousand inputs in all: the long run (scripts/mutate.sh) takes ten
// thousand and more of each.
INSTANTIATE_TEST_SUITE_P(Targets, MutationTest,
                         ::testing::Values(BoundedRun{"map-file", 3000}, BoundedRun{"frame-dictionary", 400},
                                           BoundedRun{"strings-table", 500}, BoundedRun{"png-picture", 1200},
                                           BoundedRun{"jpeg-picture", 400}, BoundedRun{"automation-script", 3000},
                                           BoundedRun{"settings-file", 300}, BoundedRun{"house-ad-answer", 2000},
                                           BoundedRun{"more-apps-answer", 2000}, BoundedRun{"wav-header", 600},
                                           BoundedRun{"page-url", 3000}, BoundedRun{"typed-text", 300}),
                         [](const ::testing::TestParamInfo<BoundedRun>& info) {
                             std::string name = info.param.target;
                             // Test names may not contain hyphens: "map-file" becomes "mapfile".
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
