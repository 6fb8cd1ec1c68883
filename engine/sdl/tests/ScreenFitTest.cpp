// The first window's size on screens of every kind.

#include "mw/sdl/ScreenFit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ScreenFitTest, ThePreferredSizeShrinksOnShortScreensAndGrowsByWholeDesignMultiples)
{
    struct Case {
        mw::Size usable;
        mw::Size expected;
    };
    const mw::Size preferred(420, 700);
    const mw::Size design(480, 800);
    const std::vector<Case> cases = {
        {{1920, 1040}, {420, 700}},                              // a common screen: the default
        {{2560, 1400}, {420, 700}},                              // twice the design does not fit yet
        {{1366, 728}, {401, 668}},                               // shorter than 760: the same aspect, smaller
        {{1024, 600}, {324, 540}},    {{400, 1000}, {340, 567}}, // too narrow
        {{3840, 2100}, {960, 1600}},                             // twice the design
        {{7680, 4260}, {2400, 4000}},                            // five times
        {{0, 0}, {420, 700}},                                    // nothing known: as preferred
        {{50, 50}, {420, 700}},
    };
    for (const Case& c : cases) {
        const mw::Size size = mw::sdl::ScreenFit::firstWindowSize(preferred, design, c.usable);
        EXPECT_EQ(size, c.expected) << c.usable.width << "x" << c.usable.height << " gave " << size.width << "x"
                                    << size.height;
    }
}

} // namespace
