#include "GameSceneHarness.h"

#include "game/CasualPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

using gametest::GameSceneHarness;

// Lets the test ask for the shot a casual player would take now.
class ChoosingCasualPlayer : public CasualPlayer {
public:
    using CasualPlayer::CasualPlayer;
    using CasualPlayer::choose;
};

class CasualPlayerTest : public GameSceneHarness {
protected:
    void SetUp() override
    {
        GameSceneHarness::SetUp();
        if (HasFatalFailure()) return;
        startGame(3);
    }

    // The aims of `count` shots the player would choose on the board as it is.
    std::vector<float> aims(ChoosingCasualPlayer& player, int count) const
    {
        std::vector<float> found;
        for (int i = 0; i < count; ++i) {
            const std::optional<AutoPlayer::Shot> shot = player.choose(*scene);
            found.push_back(shot ? shot->aimAngle : 1000);
        }
        return found;
    }
};

TEST_F(CasualPlayerTest, ASeedGivesTheSameShotsAndLeavesTheGamesRandomSequenceAlone)
{
    drawBoard({"11111111111", "22222222222", "3.3.3.3.3.3", "..1...2...3"}, 600);
    setBullets(3, 1);
    srand48(7);
    const long expected = lrand48();
    srand48(7);
    ChoosingCasualPlayer first(41);
    ChoosingCasualPlayer again(41);
    ChoosingCasualPlayer other(42);
    const std::vector<float> firstAims = aims(first, 12);
    EXPECT_EQ(lrand48(), expected);
    EXPECT_EQ(aims(again, 12), firstAims);
    EXPECT_NE(aims(other, 12), firstAims);
}

// Under a wall of nines a pair of twos in plain sight: a two that lands
// beside them bursts them. The casual player always takes one of the few
// cells that burst, not always the same one, and never a shot that bounces
// off the walls more than once.
TEST_F(CasualPlayerTest, ItPicksAmongItsFewBestShotsSeenStraightOrOffOneWall)
{
    drawBoard({"99999999999", "99999999999", "9999999..99", ".......22..", "...........", "..........."}, 600);
    setBullets(2, 5);
    const std::vector<AutoPlayer::Shot> all = AutoPlayer::loadedShots(*scene);
    ASSERT_TRUE(std::any_of(all.begin(), all.end(), [](const AutoPlayer::Shot& s) { return s.banks > 1; }));
    std::set<std::pair<float, float>> targets;
    for (long seed = 1; seed <= 30; ++seed) {
        ChoosingCasualPlayer player(seed);
        const std::optional<AutoPlayer::Shot> shot = player.choose(*scene);
        ASSERT_TRUE(shot.has_value());
        EXPECT_LE(shot->banks, CasualPlayer::kMostBanks);
        EXPECT_FALSE(shot->swapFirst);
        EXPECT_GE(shot->score, 1000);
        targets.insert({shot->target.x, shot->target.y});
    }
    EXPECT_GT(targets.size(), 1u);
    EXPECT_LE(targets.size(), static_cast<std::size_t>(CasualPlayer::kChoices));
}

// The reserve holds the only colour that bursts anything; the strong player
// swaps it in, the casual one shoots what is loaded.
TEST_F(CasualPlayerTest, ItNeverTapsTheReserve)
{
    for (long seed = 1; seed <= 5; ++seed) {
        drawBoard({"99999999999", "99999999999", "....22....."}, 600);
        setBullets(5, 2);
        ASSERT_TRUE(AutoPlayer::planShot(*scene)->swapFirst);
        CasualPlayer player(seed);
        EXPECT_TRUE(player.beforeFrame(*scene));
        ASSERT_TRUE(stepUntil([this] { return !scene->flyingBubbles().empty(); }));
        EXPECT_EQ(scene->flyingBubbles().front()->bubbleType, 5);
        stepUntilSettled();
    }
}

} // namespace
