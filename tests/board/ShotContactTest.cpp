/*
 * Checks what happens in a frame when flying shots meet the board. The fixture fills one row, each
 * test launches shots close to it, and meet() changes the board while telling a listener about
 * each bubble taken. Its result names the shot that ends its flight by contact and lists the shots
 * spent by a strike. Shots are named by their index in the flight, bubbles by their index on the
 * board.
 */
#include "board/ShotContact.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using enum BubbleKind;

// Writes down what the shots take and the strikes on a whole kind.
class Recorder : public ShotContact::Listener {
public:
    // The index is the one the bubble had when it was taken, with earlier removals already
    // counted, so it may repeat within one strike.
    struct Take {
        int formerIndex;
        int shot;
        ContactRule rule;
        friend bool operator==(const Take&, const Take&) = default;
    };

    void taken(int formerIndex, int shot, ContactRule rule) override { takes.push_back({formerIndex, shot, rule}); }
    void struckKind(int shot) override { kindStrikes.push_back(shot); }

    std::vector<Take> takes;
    std::vector<int> kindStrikes;
};

class ShotContactTest : public ::testing::Test {
protected:
    // Built anew for each test. Row 0 lies at y 300, which puts row 13 at 300 + 13 * 32 = 716.
    ShotContactTest() : board({13, BoardGrid::kColumns, {240, 300}, 800, ShotPhysics::WallLines::fromBounds(45, 435), {}})
    {
        // Row 13: colour 1 at columns 0..3, colour 2 at 4..6, colour 1 at 7..10.
        for (int column = 0; column < BoardGrid::kColumns; ++column) {
            // Columns are added from the left, so a bubble's index equals its column.
            board.add(column >= 4 && column <= 6 ? Colour2 : Colour1, column, 13);
        }
    }

    // A shot of the kind just under the bubble at `index`, within the reach of the lowest row.
    void shootUnder(BubbleKind kind, int index)
    {
        flight.launch(kind, board.centreOf(index) + mw::Vec2(0, -10), {0, 1});
    }

    // The lowest centre is measured before the call, so bubbles taken during it do not move the
    // limit.
    ShotContact::Result meet() { return ShotContact::meet(board, flight, board.lowestY(), recorder); }

    Board board;
    Flight flight;
    Recorder recorder;
};

TEST_F(ShotContactTest, ASettlingShotInContactIsTheFrameShotAndTakesNothing)
{
    // This shot is far below the row and meets nothing, so the frame shot has to be index 1.
    flight.launch(Colour3, {240, 120}, {0, 1});
    shootUnder(Colour3, 5);
    const ShotContact::Result result = meet();
    EXPECT_EQ(result.frameShot, 1);
    EXPECT_TRUE(result.struck.empty());
    EXPECT_TRUE(recorder.takes.empty());
    EXPECT_EQ(board.count(), 11);
}

TEST_F(ShotContactTest, AnArrowTakesTheBubbleItMeetsAndIsSpent)
{
    shootUnder(Arrow, 5);
    const ShotContact::Result result = meet();
    EXPECT_EQ(result.frameShot, 0);
    // Holds the index of the shot, not of the bubble it took.
    EXPECT_EQ(result.struck, std::vector<int>{0});
    EXPECT_EQ(recorder.takes, (std::vector<Recorder::Take>{{5, 0, ContactRule::StrikesOne}}));
    EXPECT_EQ(board.indexAt(5, 13), -1);
}

TEST_F(ShotContactTest, ThunderTakesEveryBubbleOfTheKindItMeetsInBoardOrder)
{
    shootUnder(Thunder, 5);
    const ShotContact::Result result = meet();
    EXPECT_EQ(result.frameShot, 0);
    // Colour 2 at 4, 5, 6: each taken moves the next down by one.
    EXPECT_EQ(recorder.takes, (std::vector<Recorder::Take>{{4, 0, ContactRule::StrikesKind},
                                                            {4, 0, ContactRule::StrikesKind},
                                                            {4, 0, ContactRule::StrikesKind}}));
    // The strike on the kind is told once for the shot, besides the three bubbles taken.
    EXPECT_EQ(recorder.kindStrikes, std::vector<int>{0});
    EXPECT_TRUE(board.ofKind(Colour2).empty());
    EXPECT_EQ(board.count(), 8);
}

TEST_F(ShotContactTest, AFireballBurnsAllItTouchesAndIsNeverTheFrameShot)
{
    // Midway between (4, 13) and (5, 13), within reach of both.
    flight.launch(Fireball, (board.centreOf(4) + board.centreOf(5)) * 0.5f, {0, 1});
    const ShotContact::Result result = meet();
    // A fireball flies on after burning, so it is neither the frame shot nor among the struck,
    // even with two bubbles taken.
    EXPECT_EQ(result.frameShot, -1);
    EXPECT_TRUE(result.struck.empty());
    // Stops here on a wrong count, since the next line reads the first entry.
    ASSERT_EQ(recorder.takes.size(), 2u);
    EXPECT_EQ(recorder.takes[0].rule, ContactRule::BurnsThrough);
    EXPECT_EQ(board.indexAt(4, 13), -1);
    EXPECT_EQ(board.indexAt(5, 13), -1);
}

TEST_F(ShotContactTest, NothingIsMetBelowTheReachOfTheLowestBubbleMeasured)
{
    shootUnder(Arrow, 5);
    // Shots are tested only from 16 points below the given height upwards. That is 800 here, and
    // the shot at 706 is passed over although it is in contact with its bubble.
    const ShotContact::Result result = ShotContact::meet(board, flight, board.lowestY() + 100, recorder);
    EXPECT_EQ(result.frameShot, -1);
    EXPECT_TRUE(recorder.takes.empty());
}

} // namespace
