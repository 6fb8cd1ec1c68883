// Two minutes of game time of the soak: the endless mode played by the
// automatic player, headless, with memory sampled every 30 seconds of game
// time. Under the sanitizers, LeakSanitizer checks the process at its exit.
#include "SoakRun.h"
#include "mw/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(SoakTest, TwoMinutesOfEndlessPlayKeepMemoryFlat)
{
    const mw::testing::TemporaryFolder data("mw-soak");
    SoakRun::Options options;
    options.assetDir = std::getenv("MW_ASSET_DIR") != nullptr ? std::getenv("MW_ASSET_DIR") : "";
    options.dataDir = data.path();
    options.frames = 2 * SoakRun::kFramesPerMinute;
    options.sampleFrames = SoakRun::kFramesPerMinute / 2;

    const SoakRun::Report report = SoakRun::run(options);
    EXPECT_EQ(report.problem, "");
    EXPECT_GE(report.frames, options.frames);
    EXPECT_GT(report.shots, 0);
    ASSERT_EQ(report.samples.size(), 4u);
    EXPECT_LE(report.growthAfterFirstSample(), 0.05);
}

} // namespace
