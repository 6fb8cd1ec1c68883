/*
 * Checks the fixed table of bubble kinds and the lookups built on it. A kind's id is its position
 * in the table, and the number, the frame name and the flags are read through that id. Ids run
 * from 0 to 14; outside them the lookups give an empty optional, a null pointer or false. The last
 * test covers the count of the specials and the turning of the colour palette.
 */
#include "board/BubbleKind.h"

#include <gtest/gtest.h>

namespace {

TEST(BubbleKindTest, TheTableHoldsEveryIdInOrderWithItsFrame)
{
    // Stops the test on a wrong size, since the loop below indexes the table up to kCount.
    ASSERT_EQ(BubbleKinds::all().size(), static_cast<std::size_t>(BubbleKinds::kCount));
    for (int id = 0; id < BubbleKinds::kCount; ++id) {
        const BubbleKindInfo& info = BubbleKinds::all()[static_cast<std::size_t>(id)];
        EXPECT_EQ(BubbleKinds::id(info.kind), id);
        EXPECT_EQ(BubbleKinds::frameName(info.kind), "bubble" + std::to_string(id) + ".png");
        EXPECT_TRUE(info.inEditor && info.inMaps) << id;
    }
    EXPECT_EQ(BubbleKinds::fromId(-1), std::nullopt);
    EXPECT_EQ(BubbleKinds::fromId(15), std::nullopt);
}

TEST(BubbleKindTest, PlainColoursSpecialsAndTheBlankStone)
{
    // One row for each distinct behaviour, with ids 1 and 9 as the two ends of the plain colours.
    struct Case {
        int id;
        bool plain, special;
        ContactRule contact;
        LandingRule landing;
        int reach;
        bool spins;
    };
    using enum ContactRule;
    using enum LandingRule;
    const Case cases[] = {
        {0, false, false, Settles, Nothing, 0, false},      {1, true, false, Settles, BurstsGroup, 0, false},
        {9, true, false, Settles, BurstsGroup, 0, false},   {10, false, true, Settles, Recolours, 4, true},
        {11, false, true, BurnsThrough, Nothing, 0, true}, {12, false, true, StrikesOne, Nothing, 0, false},
        {13, false, true, StrikesKind, Nothing, 0, true},  {14, false, true, Settles, Destroys, 5, false},
    };
    for (const Case& c : cases) {
        // The optional is dereferenced unchecked, so the ids in `cases` must lie in the table.
        const BubbleKindInfo& info = BubbleKinds::info(*BubbleKinds::fromId(c.id));
        EXPECT_EQ(info.plainColour, c.plain) << c.id;
        EXPECT_EQ(info.special, c.special) << c.id;
        EXPECT_EQ(info.contact, c.contact) << c.id;
        EXPECT_EQ(info.landing, c.landing) << c.id;
        EXPECT_EQ(info.reach, c.reach) << c.id;
        EXPECT_EQ(info.spinsWhenLoaded, c.spins) << c.id;
    }
}

TEST(BubbleKindTest, IdsOutsideTheTableAreNeitherPlainNorSpecial)
{
    for (int id : {-1, 15, 99}) {
        EXPECT_FALSE(BubbleKinds::isPlainColour(id));
        EXPECT_FALSE(BubbleKinds::isSpecial(id));
        EXPECT_EQ(BubbleKinds::infoOf(id), nullptr);
    }
}

TEST(BubbleKindTest, SpecialsCountFromTheFirstAndThePaletteTurns)
{
    // Specials are counted from 0, apart from their ids: number 0 is id 10.
    EXPECT_EQ(BubbleKinds::special(0), BubbleKind::Spread);
    EXPECT_EQ(BubbleKinds::special(BubbleKinds::kSpecialCount - 1), BubbleKind::Bomb);
    // The palette turned by 8 deals every colour as itself; by 0 one further.
    for (int number = 1; number <= 9; ++number) {
        // The result is (turn + number) % 9 + 1. Turned by 8, colour 1 gives 9 % 9 + 1 = 1; turned
        // by 0, colour 9 wraps round to 1.
        EXPECT_EQ(BubbleKinds::dealtColour(number, 8), number);
        EXPECT_EQ(BubbleKinds::dealtColour(number, 0), number % 9 + 1);
    }
}

} // namespace
