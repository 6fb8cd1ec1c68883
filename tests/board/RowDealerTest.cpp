// New rows and bullet colours: the draws, their order and the palette's turn.
#include "board/RowDealer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

namespace {

using enum BubbleKind;

// Bubbles go into row 0 from the left, so the index of each is its place in the list.
Board boardOf(std::initializer_list<BubbleKind> kinds)
{
    Board board;
    int column = 0;
    for (BubbleKind kind : kinds) {
        board.add(kind, column++, 0);
    }
    return board;
}

TEST(RowDealerTest, ARowDrawsOneColourAColumnThroughTheTurnedPalette)
{
    // The same seed is set again below, so the test can replay the dealer's draws: one for the
    // palette's turn, then one for each column. A draw added or reordered in the dealer would
    // break the match.
    srand48(11);
    RowDealer dealer;
    dealer.startGame();
    dealer.setColorCount(4);
    const RowDealer::Row row = dealer.dealRow();

    srand48(11);
    const int shift = static_cast<int>(lrand48() % 8);
    EXPECT_EQ(dealer.colorShift(), shift);
    for (int column = 0; column < BoardGrid::kColumns; ++column) {
        const int number = static_cast<int>(lrand48() % 4) + 1;
        // With a shift of 3, number 4 gives 7 % 9 + 1 = 8; with a shift of 7, number 2 wraps to 1.
        EXPECT_EQ(BubbleKinds::id(row[static_cast<std::size_t>(column)]), (shift + number) % 9 + 1) << column;
    }
    EXPECT_EQ(dealer.rowCount(), 1);
    // The next draw is the one after the row's.
    const long next = lrand48();
    srand48(11);
    for (int i = 0; i < 1 + BoardGrid::kColumns; ++i) {
        lrand48();
    }
    EXPECT_EQ(lrand48(), next);
}

TEST(RowDealerTest, NoColourCountStillDealsTheFirstColour)
{
    RowDealer dealer;
    dealer.setColorShift(0);
    for (BubbleKind kind : dealer.dealRow()) {
        // Without a colour count the number is 1, and a shift of 0 turns it into 2.
        EXPECT_EQ(kind, Colour2);
    }
    // The palette turns plain colours only; the id of a special passes through unchanged.
    EXPECT_EQ(dealer.dealtKind(BubbleKinds::id(Bomb)), BubbleKinds::id(Bomb));
}

TEST(RowDealerTest, ABulletColourIsDrawnFromThePlainBubblesOfTheBoard)
{
    const Board board = boardOf({Bomb, Colour4, Blank, Colour7, Thunder});
    srand48(3);
    const int colour = RowDealer::randomColour(board);
    // The same draws as a loop over the board's bubbles until a plain one.
    srand48(3);
    int expected = -1;
    while (expected < 0) {
        // The draw is over all five bubbles and repeats until it hits index 1 or 3, so a colour
        // held by more bubbles comes up more often.
        const auto drawn = static_cast<std::size_t>(lrand48()) % 5;
        if (drawn == 1 || drawn == 3) {
            expected = drawn == 1 ? 4 : 7;
        }
    }
    EXPECT_EQ(colour, expected);
}

TEST(RowDealerTest, ABoardWithoutPlainColoursGivesNoColourAndDrawsNothing)
{
    for (const Board& board : {Board(), boardOf({Bomb, Blank, Spread})}) {
        srand48(5);
        // Drawing until a plain bubble turns up would never end here, so the answer is -1 without
        // a draw. The next number is therefore still the seed's first.
        EXPECT_EQ(RowDealer::randomColour(board), -1);
        const long next = lrand48();
        srand48(5);
        EXPECT_EQ(lrand48(), next);
    }
}

} // namespace
