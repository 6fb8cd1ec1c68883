// Which items of a frame count as changed against the frame before, with
// items named by single letters (equal letters paint the same).

#include "mw/FrameDamage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

std::vector<mw::FrameDamage::Key> frameOf(const std::string& letters)
{
    std::vector<mw::FrameDamage::Key> keys;
    for (char letter : letters) {
        mw::FrameDamage::Key key{};
        key[7] = static_cast<unsigned char>(letter); // a word inside the key, not only the first
        keys.push_back(key);
    }
    return keys;
}

struct Case {
    const char* what;
    std::string before;
    std::string now;
    std::vector<std::size_t> gone;
    std::vector<std::size_t> came;
};

TEST(FrameDamageTest, ListsWhatWentCameOrChangedOrder)
{
    const std::vector<Case> cases = {
        {"nothing changed", "abcd", "abcd", {}, {}},
        {"both empty", "", "", {}, {}},
        {"first frame", "", "ab", {}, {0, 1}},
        {"all gone", "ab", "", {0, 1}, {}},
        {"one in the middle changed", "abcd", "abxd", {2}, {2}},
        {"one added in the middle", "abcd", "abxcd", {}, {2}},
        {"one removed at the front", "abcd", "bcd", {0}, {}},
        {"one moved from the front to the back", "abcd", "bcda", {0}, {3}},
        {"one moved from the back to the front", "abcd", "dabc", {3}, {0}},
        {"one changed and one moved", "abcd", "dabx", {2, 3}, {0, 3}},
        {"a duplicate added", "ab", "abb", {}, {2}},
    };
    for (const Case& c : cases) {
        const mw::FrameDamage::Changes changes = mw::FrameDamage::between(frameOf(c.before), frameOf(c.now));
        EXPECT_EQ(changes.gone, c.gone) << c.what;
        EXPECT_EQ(changes.came, c.came) << c.what;
        EXPECT_EQ(changes.none(), c.gone.empty() && c.came.empty()) << c.what;
    }
}

// Whatever the frames, the kept items are in the same order in both (they never
// cross each other), and no more are listed than need be.
TEST(FrameDamageTest, KeptItemsKeepTheirOrderAndEveryOtherItemIsListed)
{
    struct Frames {
        std::string before;
        std::string now;
        std::size_t leastKept;
    };
    const std::vector<Frames> frames = {{"abcdefgh", "hgfedcba", 1}, {"abcd", "acbd", 3}, {"abcabc", "cbacba", 2},
                                        {"aaaa", "aa", 2},           {"aab", "aba", 2},   {"abcdef", "fabcxe", 4},
                                        {"xyz", "zyxzyx", 1}};
    for (const auto& [before, now, leastKept] : frames) {
        const mw::FrameDamage::Changes changes = mw::FrameDamage::between(frameOf(before), frameOf(now));
        std::string keptBefore;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (std::find(changes.gone.begin(), changes.gone.end(), i) == changes.gone.end()) {
                keptBefore += before[i];
            }
        }
        std::string keptNow;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (std::find(changes.came.begin(), changes.came.end(), i) == changes.came.end()) {
                keptNow += now[i];
            }
        }
        EXPECT_EQ(keptBefore, keptNow) << before << " -> " << now;
        EXPECT_GE(keptNow.size(), leastKept) << before << " -> " << now;
    }
}

} // namespace
