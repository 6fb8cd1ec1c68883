// The log's levels: errors always, warnings unless quiet, routine lines only
// when verbose.

#include "mw/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LogTest, EachLevelKeepsTheLinesAtOrBelowIt)
{
    struct Case {
        mw::LogLevel level;
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases = {
        {mw::LogLevel::Errors, {"error 1"}},
        {mw::LogLevel::Warnings, {"error 1", "warning 2"}},
        {mw::LogLevel::Everything, {"error 1", "warning 2", "info 3"}},
    };
    // The level is shared by the whole program, so it is put back at the end for the tests that
    // follow.
    const mw::LogLevel before = mw::logLevel();
    EXPECT_EQ(before, mw::LogLevel::Warnings) << "the default";
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        // The sink refers to this turn's vector, so the next turn must set a new sink before it
        // logs.
        mw::setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
        mw::setLogLevel(c.level);
        mw::logError("error %d", 1);
        mw::log("warning %d", 2);
        mw::logInfo("info %d", 3);
        EXPECT_EQ(lines, c.kept) << static_cast<int>(c.level);
    }
    mw::setLogLevel(before);
    // The last sink refers to a vector that no longer exists, so it must not stay installed.
    mw::setLogSink(nullptr);
}

} // namespace
