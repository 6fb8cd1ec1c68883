// The rules of a board on the model alone: where shots settle, what a landed
// bubble bursts or recolours, what drops, what the specials strike.
#include "board/Board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

using enum BubbleKind;

// A board of 11 columns whose top row is 13, its origin at (240, 800) and its
// walls those of a 480-wide view.
Board::Placement standardPlacement()
{
    // The first 800 is the height of row 0, so row 13 lies 13 rows of 32 points above it. The
    // second is the height an empty board gives as its lowest centre. The nullopt leaves the board
    // without a ceiling.
    return {13, BoardGrid::kColumns, {240, 800}, 800, ShotPhysics::WallLines::fromBounds(45, 435), std::nullopt};
}

struct Placed {
    BubbleKind kind;
    int column, row;
};

// Bubbles are added in the order listed, so a bubble's place in the list is the index the tests
// use for it.
Board boardOf(std::initializer_list<Placed> bubbles, const Board::Placement& placement = standardPlacement())
{
    Board board(placement);
    for (const Placed& b : bubbles) {
        board.add(b.kind, b.column, b.row);
    }
    return board;
}

// Takes a copy, so a result can be compared whatever order the board gave it in.
std::vector<int> sorted(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

TEST(BoardTest, ShotsSettleInTheFreeCellUnderThemOrWalkBackToOne)
{
    struct Case {
        const char* what;
        mw::Vec2 contact;
        mw::Vec2 velocity;
        mw::Vec2 cell;
    };
    // One bubble at (5, 13), an odd row: the cells under it are (5, 12) and
    // (6, 12), and the grid's rounding takes a point midway to the right one.
    const Board board = boardOf({{Colour1, 5, 13}});
    const mw::Vec2 centre = board.centreOf(0);
    // The third contact still lies in the taken cell, so the search steps back against the
    // velocity. Straight down keeps the point midway between the two lower cells, and the rounding
    // then gives (6, 12).
    const Case cases[] = {
        {"straight up under it", centre + mw::Vec2(0, -30), {0, 1}, {6, 12}},
        {"from the lower left", centre + mw::Vec2(-20, -22), {0.6f, 0.8f}, {5, 12}},
        {"on its own cell, walked back down", centre + mw::Vec2(0, -5), {0, 1}, {6, 12}},
        {"beside it in its row", centre + mw::Vec2(-30, 0), {1, 0}, {4, 13}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board.snapCell(c.contact, c.velocity), c.cell) << c.what;
    }
}

TEST(BoardTest, AShotFindsTheFirstBubbleInBoardOrderWithinReach)
{
    const Board board = boardOf({{Colour1, 5, 13}, {Colour2, 6, 13}});
    // Both bubbles are within the 30 points of reach here, so the lower index decides.
    const mw::Vec2 between = (board.centreOf(0) + board.centreOf(1)) * 0.5f;
    EXPECT_EQ(board.firstInContact(between), 0);
    // Ten points to the right of bubble 1, bubble 0 is out of reach; otherwise it would be the
    // answer again.
    EXPECT_EQ(board.firstInContact(board.centreOf(1) + mw::Vec2(10, 0)), 1);
    EXPECT_EQ(board.firstInContact(board.centreOf(0) + mw::Vec2(0, -31)), -1);
}

TEST(BoardTest, LandingsBurstGroupsOfThreeOrMoreOfTheirColour)
{
    struct Case {
        const char* what;
        // The array behind the list lives as long as `cases`, because the list is initialised in
        // place as a member of the aggregate. A Case that outlived `cases` would hold a dangling
        // list.
        std::initializer_list<Placed> board;
        int landed;
        std::size_t group;
        bool bursts;
    };
    // In the third case the landed (5, 12) touches (4, 12) and (4, 13), and (4, 13) brings in (3,
    // 13). That makes four, while the Colour2 at (5, 13) stays out.
    const Case cases[] = {
        {"a pair stays", {{Colour1, 4, 13}, {Colour1, 5, 13}}, 1, 2, false},
        {"three in a row burst", {{Colour1, 4, 13}, {Colour1, 5, 13}, {Colour1, 6, 13}}, 2, 3, true},
        {"the group runs on through its colour",
         {{Colour1, 3, 13}, {Colour1, 4, 13}, {Colour2, 5, 13}, {Colour1, 4, 12}, {Colour1, 5, 12}},
         4,
         4,
         true},
        {"blanks and other colours never join", {{Blank, 4, 13}, {Colour2, 6, 13}, {Colour1, 5, 13}}, 2, 1, false},
    };
    for (const Case& c : cases) {
        const Board board = boardOf(c.board);
        const Board::Landing landing = board.landingOf(c.landed);
        // The rule follows the landed kind, so a pair has BurstsGroup too; only bursts() tells
        // whether the group is large enough.
        EXPECT_EQ(landing.rule, LandingRule::BurstsGroup) << c.what;
        EXPECT_EQ(landing.affected.size(), c.group) << c.what;
        EXPECT_EQ(landing.bursts(), c.bursts) << c.what;
        EXPECT_EQ(landing.affected.front(), c.landed) << c.what;
    }
}

TEST(BoardTest, SpreadAndBombReachBySearchLevels)
{
    // A full row 13 and a spread or a bomb landed at its left end: the search
    // takes the landed bubble as level 1 and stops below its reach.
    for (const auto& [kind, rule, reached] :
         {std::tuple{Spread, LandingRule::Recolours, 4u}, std::tuple{Bomb, LandingRule::Destroys, 5u}}) {
        // The landing bubble goes in first to be index 0. Along a single row each level adds one
        // bubble, so a reach of 4 covers columns 0 to 3 and a reach of 5 columns 0 to 4.
        Board board(standardPlacement());
        board.add(kind, 0, 13);
        for (int column = 1; column < BoardGrid::kColumns; ++column) {
            board.add(Colour1, column, 13);
        }
        const Board::Landing landing = board.landingOf(0);
        EXPECT_EQ(landing.rule, rule);
        EXPECT_EQ(landing.affected.size(), reached);
        // Size alone makes no burst: four or five bubbles are affected here, but under another
        // rule than BurstsGroup.
        EXPECT_FALSE(landing.bursts());
    }
    EXPECT_EQ(boardOf({{Blank, 0, 13}}).landingOf(0).rule, LandingRule::Nothing);
}

TEST(BoardTest, WhatNoChainHoldsToAColouredTopRowBubbleDrops)
{
    struct Case {
        const char* what;
        std::initializer_list<Placed> board;
        std::vector<int> dropped;
    };
    // The last two cases differ in the Colour1 at (4, 13). With it the blank beside it is held and
    // passes the hold down to (5, 12); without it the blank drops along with what hangs from it.
    const Case cases[] = {
        {"a hanging chain stays", {{Colour1, 5, 13}, {Colour2, 5, 12}, {Colour3, 5, 11}}, {}},
        {"an island drops in board order", {{Colour1, 0, 13}, {Colour2, 8, 11}, {Colour3, 8, 10}}, {1, 2}},
        {"a blank in the top row anchors nothing", {{Blank, 5, 13}, {Colour1, 5, 12}}, {0, 1}},
        {"a blank carries the hold of a coloured anchor", {{Colour1, 4, 13}, {Blank, 5, 13}, {Colour2, 5, 12}}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boardOf(c.board).loose(), c.dropped) << c.what;
    }
}

TEST(BoardTest, RemovedBubblesLeaveTheirCellsAndSearches)
{
    Board board = boardOf({{Colour1, 4, 13}, {Colour1, 5, 13}, {Colour1, 6, 13}, {Colour2, 6, 12}});
    const mw::Vec2 removedCentre = board.centreOf(1);
    // Indices close up after a removal: (6, 13) moves from 2 to 1 and (6, 12) from 3 to 2.
    board.remove({1});
    // The others keep their order.
    ASSERT_EQ(board.count(), 3);
    EXPECT_EQ(board.cell(1).column, 6);
    EXPECT_EQ(board.cell(2).row, 12);
    EXPECT_EQ(board.indexAt(5, 13), -1);
    EXPECT_EQ(board.indexAt(6, 12), 2);
    EXPECT_EQ(board.linked(0, true, -1), std::vector<int>{0});
    EXPECT_EQ(board.neighbour(0, BoardGrid::Right), -1);
    // The removed bubble would be 20 points away and in reach. The point is taken above the row to
    // stay clear of the bubble at (6, 12).
    EXPECT_EQ(board.firstInContact(removedCentre + mw::Vec2(0, 20)), -1);
    // The bubble under (6, 13) still hangs from it, until it goes too.
    EXPECT_TRUE(board.loose().empty());
    // Index 1 is now (6, 13). Once it is gone, (6, 12) becomes index 1 and has neither of its
    // upper neighbours left.
    board.remove({1});
    EXPECT_EQ(board.loose(), std::vector<int>{1});
}

TEST(BoardTest, ThunderStrikesEveryBubbleOfTheKindItMeets)
{
    const Board board = boardOf({{Colour1, 0, 13}, {Colour2, 1, 13}, {Colour1, 9, 13}, {Colour1, 4, 12}});
    EXPECT_EQ(sorted(board.ofKind(Colour1)), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(BubbleKinds::info(Thunder).contact, ContactRule::StrikesKind);
}

TEST(BoardTest, UnderACeilingASettlingShotStopsWhereItReachesIt)
{
    Board::Placement placement = standardPlacement();
    // The ceiling is given in board coordinates: 0 is the origin's height, 800 in the view.
    // Reaching it exactly counts.
    placement.ceilingBoardY = 0;
    const Board board = boardOf({}, placement);
    EXPECT_FALSE(board.reachesCeiling({240, 799}));
    EXPECT_TRUE(board.reachesCeiling({240, 800}));
    EXPECT_FALSE(boardOf({}).reachesCeiling({240, 900}));
}

TEST(BoardTest, TheLowestCentreIsTheViewHeightOnAnEmptyBoard)
{
    EXPECT_EQ(boardOf({}).lowestY(), 800);
    // Row -2 is two rows of 32 points below row 0, which lies at 800.
    const Board board = boardOf({{Colour1, 5, 13}, {Colour1, 5, -2}});
    EXPECT_EQ(board.lowestY(), 800 - 64);
}

} // namespace

namespace {

TEST(BoardTest, TwoBubblesInOneCellAreFoundFirstInBoardOrderAndTheSecondTakesOver)
{
    // Indices 1 and 2 share the cell (5, 13). After the first removal they are 0 and 1, and after
    // the second the Colour3 is 0 and answers for the cell alone.
    Board board = boardOf({{Colour1, 2, 13}, {Colour2, 5, 13}, {Colour3, 5, 13}, {Colour4, 8, 13}});
    EXPECT_EQ(board.indexAt(5, 13), 1);
    board.remove({0});
    EXPECT_EQ(board.indexAt(5, 13), 0);
    EXPECT_EQ(board.indexAt(8, 13), 2);
    board.remove({0});
    EXPECT_EQ(board.indexAt(5, 13), 0);
    EXPECT_EQ(board.cell(0).kind, Colour3);
    EXPECT_EQ(board.indexAt(8, 13), 1);
    // Listed from the highest index down, so neither removal shifts the index of the other.
    board.remove({1, 0});
    EXPECT_TRUE(board.empty());
    EXPECT_EQ(board.indexAt(5, 13), -1);
}

} // namespace
