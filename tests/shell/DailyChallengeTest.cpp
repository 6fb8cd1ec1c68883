/*
 * Checks how a day's text becomes a seed and how days map to UTC timestamps and back. The
 * functions are called statically, so the tests need no session or set-up.
 */
#include "shell/DailyChallenge.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(DailyChallengeTest, OneSeedADayAndRulesVersion)
{
    EXPECT_EQ(DailyChallenge::seedFor("2027-01-04"), DailyChallenge::seedFor("2027-01-04", 1));
    std::set<long> seeds;
    for (const std::string day : {"2027-01-04", "2027-01-05", "2027-02-04", "2028-01-04"}) {
        const long seed = DailyChallenge::seedFor(day);
        EXPECT_GE(seed, 0);
        EXPECT_LE(seed, 0x7fffffffL);
        seeds.insert(seed);
        seeds.insert(DailyChallenge::seedFor(day, 2));
    }
    // Four days under rules versions 1 and 2 give 8 seeds; one shared by two days or versions
    // would shrink the set.
    EXPECT_EQ(seeds.size(), 8u);
}

TEST(DailyChallengeTest, DaysAreUtcDates)
{
    EXPECT_EQ(DailyChallenge::dayOf(0), "1970-01-01");
    // 2027-01-04 23:59:59 and the next second, in UTC.
    EXPECT_EQ(DailyChallenge::dayOf(1799107199), "2027-01-04");
    EXPECT_EQ(DailyChallenge::dayOf(1799107200), "2027-01-05");
    EXPECT_EQ(DailyChallenge::startOf("2027-01-05"), std::optional<std::time_t>(1799107200));
    EXPECT_TRUE(DailyChallenge::startOf("2028-02-29"));
    // The accepted form is exact: two-digit months and days, dashes, nothing before or after, and
    // a date that exists, so 2027-02-29 fails while 2028-02-29 passes.
    for (const std::string bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-01-32", "2027-1-04", "27-01-04",
                                  "2027/01/04", "2027-01-04 ", "+027-01-04", "2027-01-0x", ""}) {
        EXPECT_FALSE(DailyChallenge::startOf(bad)) << bad;
    }
}

} // namespace
