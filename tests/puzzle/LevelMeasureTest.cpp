// Measuring levels with the two automatic players: measured again, shipped
// levels give the figures committed in the designs file, in this process and
// in the worker processes alike.
#include "tools/levelgen/LevelDesigner.h"
#include "tools/levelgen/LevelMeasure.h"
#include "tools/levelgen/LevelPlay.h"
#include "tools/levelgen/LevelRecordFile.h"

#include "mw/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// An unset variable becomes an empty string, since building a std::string from a null pointer is
// undefined. Paths built from it then do not lead to the source or asset folder.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::map<int, LevelRecord> committedRecords()
{
    return LevelRecordFile::read(environment("MW_SOURCE_DIR") + "/tools/levelgen/designs.csv");
}

// Attempt and board are compared first: if they differ, another board was measured and the other
// figures cannot be expected to agree. The tolerance is the 0.05 that rounding to one decimal can
// shift a mean, plus a little for floating point.
void expectCommittedFigures(const LevelRecord& measured, const LevelRecord& committed, int number)
{
    SCOPED_TRACE("level " + std::to_string(number));
    EXPECT_EQ(measured.attempt, committed.attempt);
    EXPECT_EQ(measured.board, committed.board);
    EXPECT_EQ(measured.strongShots, committed.strongShots);
    EXPECT_EQ(measured.strongStars, committed.strongStars);
    EXPECT_EQ(measured.casualWins, committed.casualWins);
    EXPECT_EQ(measured.casualGames, LevelMeasure::kCasualSeeds);
    // The designs file keeps one decimal.
    EXPECT_NEAR(measured.casualShots, committed.casualShots, 0.051);
}

TEST(LevelMeasureReplay, MeasuringShippedLevelsAgainGivesTheirCommittedFigures)
{
    // The recorded attempts rebuild the very boards that were measured. The list starts with level
    // 1 at index 0, hence the subtraction below.
    const std::map<int, LevelRecord> committed = committedRecords();
    const std::vector<Level> levels = LevelDesigner::designAll(LevelRecordFile::attempts(committed));
    const mw::testing::TemporaryFolder folder("mw-measure");
    const LevelPlay play(environment("MW_ASSET_DIR"), folder.path());
    ASSERT_TRUE(play.ready());
    for (int number : {1, 37}) {
        const LevelRecord measured = LevelMeasure::measure(levels[static_cast<std::size_t>(number - 1)], play);
        expectCommittedFigures(measured, committed.at(number), number);
    }
}

TEST(LevelMeasureReplay, WorkerProcessesMeasureAsThisProcessDoesAndKeepTheLevelsOrder)
{
    const std::map<int, LevelRecord> committed = committedRecords();
    const std::vector<Level> all = LevelDesigner::designAll(LevelRecordFile::attempts(committed));
    // Levels 13, 2 and 6 are deliberately out of order, so results sorted by number or returned in
    // order of completion would be matched with the wrong level. Each result is checked against
    // the record of the level at the same index.
    const std::vector<Level> levels{all[12], all[1], all[5]};
    const std::vector<LevelRecord> measured = LevelMeasure::measureAll(levels, environment("MW_ASSET_DIR"), 2);
    ASSERT_EQ(measured.size(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        expectCommittedFigures(measured[i], committed.at(levels[i].plan.number), levels[i].plan.number);
    }
}

// A failed measurement still returns one record per level, with no casual games in it. LevelCurve
// reports such a record as not measured, so it does not pass for a level that was lost every time.
TEST(LevelMeasureReplay, WithoutTheSpriteSheetsNoLevelIsPlayed)
{
    const mw::testing::TemporaryFolder empty("mw-no-assets");
    const std::vector<Level> levels{LevelDesigner::designAttempt(2, 0)};
    const std::vector<LevelRecord> measured = LevelMeasure::measureAll(levels, empty.path(), 1);
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0].casualGames, 0);
}

} // namespace
