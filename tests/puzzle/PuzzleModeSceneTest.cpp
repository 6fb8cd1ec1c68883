/*
 * Plays puzzle levels without a window, frame by frame, and checks the rules of the mode: the
 * ceiling that comes down, scoring, winning, losing, saved records and the ways out of a level. A
 * test usually writes a small map, starts the scene on it, launches shots of a chosen kind at a
 * chosen cell and then reads the scene's state, labels, sounds and settings. The map has to be
 * written first, because the scene already reads it while being created. Where play would take too
 * long, counters are set directly through the access helpers. Level numbers in the code start at
 * 0, while the screen and the map file names count from 1.
 */
#include "puzzle/PuzzleModeScene.h"
#include "tests/modes/ModeSceneFixture.h"
#include "title/TitleScene.h"

#include "mw/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using modetest::ModeSceneFixture;

// Puzzle levels played headlessly: map files written by a test are found
// before the packaged ones.
class PuzzleModeSceneTest : public ModeSceneFixture {
protected:
    // The base SetUp goes first because the map folder is placed under its dataDir. The "maps"
    // subfolder has to exist before a map is written, since the level file names begin with
    // "maps/" and opening an output stream creates no folders.
    void SetUp() override
    {
        ModeSceneFixture::SetUp();
        mapDir = dataDir + "/override/";
        std::filesystem::create_directories(mapDir + "maps");
        mw::FileUtils::getInstance()->addSearchPath(mapDir, true);
    }

    // Must run before the scene for this level is created. A failed assertion here ends only this
    // helper, not the test that called it.
    void writeMap(int level, const std::vector<MapData::Placement>& bubbles)
    {
        MapData map;
        for (const MapData::Placement& b : bubbles) {
            map.AddObject(b.type, b.column, b.row);
        }
        ASSERT_TRUE(map.writeToFile(mapDir + MapData::fileNameForLevel(level)));
    }

    // Makes a map file of exactly `count` zero bytes, for tests that need a file of the wrong
    // size; a count of 0 leaves an empty file.
    void writeBytes(int level, std::size_t count)
    {
        std::ofstream out(mapDir + MapData::fileNameForLevel(level), std::ios::binary);
        out << std::string(count, '\0');
    }

    // A top row of map colour 1 and whatever hangs below it.
    static std::vector<MapData::Placement> topRowAnd(std::vector<MapData::Placement> more = {})
    {
        // The extra bubbles stay ahead of the top row in the list. There are 11 columns, so three
        // extras give a board of 14 bubbles.
        for (int column = 0; column < MapData::Columns; ++column) {
            more.push_back({1, column, 14});
        }
        return more;
    }

    // A chain straight down column 5 from row 14 to `lowest`, in two
    // alternating map colours, so no shot of a third colour bursts on it.
    static std::vector<MapData::Placement> chainDownTo(int lowest)
    {
        // Even rows get map colour 1 and odd rows colour 2: row 14 is 1, row 13 is 2, row 12 is 1.
        // These are colours of the map, so a test reads the kind really on the board with kindAt
        // before choosing a shot.
        std::vector<MapData::Placement> chain;
        for (int row = 14; row >= lowest; --row) {
            chain.push_back({row % 2 + 1, 5, row});
        }
        return chain;
    }

    // Returns once play has started, allowing 400 frames for the opening. It uses EXPECT because
    // ASSERT cannot be used in a function that returns a value, so callers check the pointer
    // themselves.
    PuzzleModeScene* startPuzzle(int level)
    {
        auto* mode = enter<PuzzleModeScene>(PuzzleModeScene::createScene({.mode = GameMode::Puzzle, .level = level}));
        EXPECT_NE(mode, nullptr);
        if (mode) {
            EXPECT_TRUE(stepUntil([mode] { return mode->play().started; }, 400));
        }
        // Drops the sounds of the opening, so that a later takeSounds holds just what the test
        // itself caused.
        takeSounds();
        return mode;
    }

    // Goes through the board node, so the result follows the board as it is lowered. Take it after
    // the board has stopped moving, or the shot will be aimed at where the cell used to be.
    static mw::Vec2 cellCentre(const PuzzleModeScene& mode, int column, int row)
    {
        return mode.boardNode()->convertToWorldSpace(mode.getRealPositonOfGrid(column, row));
    }

    // Gives -1 for an empty cell, so a cell without a bubble can be told from one holding a blank.
    static int kindAt(const PuzzleModeScene& mode, int column, int row)
    {
        const Bubble* bubble = mode.getBubbleAtGrid(column, row);
        return bubble ? bubble->bubbleType : -1;
    }

    // A plain kind that is none of these.
    static int kindOtherThan(std::initializer_list<int> taken, int skip = 0)
    {
        // `skip` passes over that many free kinds. The && order matters: skip is counted down only
        // for kinds that are not taken. With {2} taken and skip 1, kind 1 uses up the skip, kind 2
        // is passed over as taken, and 3 is returned. With one kind taken, skips 0 to 7 give eight
        // different kinds; beyond that the result is -1.
        for (int kind = 1; kind <= 9; ++kind) {
            if (std::find(taken.begin(), taken.end(), kind) == taken.end() && skip-- == 0) return kind;
        }
        return -1;
    }

    // A shot of `kind` climbing into the cell from just below it, flown until it settles.
    void shootInto(PuzzleModeScene& mode, int column, int row, int kind)
    {
        // Starting 30 units under the centre and going straight up keeps the flight short, so the
        // shot meets nothing but the neighbours of its target. The cell should touch a bubble or
        // the ceiling, or the shot will not settle there.
        launchAt(mode, cellCentre(mode, column, row) - mw::Vec2(0, 30), kind, {0, 1});
        ASSERT_TRUE(stepUntil([&mode] { return mode.flyingBubbles().empty(); }, 60));
    }

    // Looks only at the direct children of the running scene and returns the first one of the
    // wanted type, or null if there is none. With no running scene the loop goes over an empty
    // vector.
    template <class Layer>
    static Layer* runningLayer()
    {
        mw::Scene* scene = mw::Director::getInstance()->getRunningScene();
        for (const mw::RefPtr<mw::Node>& child : scene ? scene->getChildren() : std::vector<mw::RefPtr<mw::Node>>{}) {
            if (auto* layer = dynamic_cast<Layer*>(child.get())) return layer;
        }
        return nullptr;
    }

    // A fresh start for the next case of a table: the scene graph, caches,
    // settings and map folder as a new test finds them.
    void restart()
    {
        // Pointers to the old scene must not be followed after this call, and maps written earlier
        // have to be written again.
        TearDown();
        SetUp();
    }

    // Ends in a slash, because level file names are appended to it as they are.
    std::string mapDir;
};

// The expected places are symmetrical about x = 240: the walls stand at 46.75 and 433.25, and each
// bound lies 7 units inside its wall. Level index 6 is shown as "7".
TEST_F(PuzzleModeSceneTest, BoardHangsUnderTheCeilingWithTheLongGuideAndTheLevelNumber)
{
    writeMap(6, topRowAnd({{3, 4, 13}, {0, 5, 13}, {14, 6, 13}}));
    PuzzleModeScene* mode = startPuzzle(6);
    ASSERT_NE(mode, nullptr);
    EXPECT_FLOAT_EQ(mode->boardNode()->getPositionX(), 248.75f);
    EXPECT_FLOAT_EQ(mode->boardNode()->getPositionY(), 256);
    EXPECT_FLOAT_EQ(mode->sides().leftWall->getPositionX(), 46.75f);
    EXPECT_FLOAT_EQ(mode->sides().rightWall->getPositionX(), 433.25f);
    EXPECT_FLOAT_EQ(mode->sides().leftBound, 53.75f);
    EXPECT_FLOAT_EQ(mode->sides().rightBound, 426.25f);
    EXPECT_FLOAT_EQ(mode->danger().dangerLine->getPositionY(), 192);
    EXPECT_FLOAT_EQ(mode->map().ceilingLine->getPositionY(), 464);
    EXPECT_EQ(mode->grid().rowCount, 15);
    // Three bubbles from the map's second row and 11 from the top row.
    EXPECT_EQ(mode->boardBubbles().size(), 14u);
    EXPECT_EQ(kindAt(*mode, 5, 13), Bubble::kBlank);
    EXPECT_EQ(kindAt(*mode, 6, 13), Bubble::kBomb);
    EXPECT_TRUE(mode->hasLongGuide());
    EXPECT_EQ(mode->hud().secondaryLabel->getString(), "7");
    const long gifted = std::count_if(mode->boardBubbles().begin(), mode->boardBubbles().end(),
                                      [](const mw::RefPtr<Bubble>& b) { return b->power != 0; });
    // Whether a bubble carries a gift is left to chance, so none is as good as one.
    EXPECT_LE(gifted, 1);
}

// The puzzle's "go" picture waits half a second longer than the endless mode's.
TEST_F(PuzzleModeSceneTest, GoPictureWaitsTwoAndAHalfSecondsBeforeItMovesIn)
{
    // The scene is entered directly here, since startPuzzle would return only after the opening,
    // when the picture has already moved.
    writeMap(0, topRowAnd({}));
    PuzzleModeScene* mode =
        enter<PuzzleModeScene>(PuzzleModeScene::createScene({.mode = GameMode::Puzzle, .level = 0}));
    ASSERT_NE(mode, nullptr);
    mw::Node* go = nullptr;
    // The picture has no name to look it up by, so it is recognised by its z-order of 5 and its
    // waiting place at x = -200, off the left edge.
    for (const mw::RefPtr<mw::Node>& child : mode->getChildren()) {
        if (child->getLocalZOrder() == 5 && child->getPositionX() == -200) go = child.get();
    }
    ASSERT_NE(go, nullptr);
    int waited = 0;
    while (go->getPositionX() == -200 && waited < 400) {
        step();
        ++waited;
    }
    // 150 frames at 60 per second are two and a half seconds; the tolerance covers a frame or two
    // at either end.
    EXPECT_NEAR(waited, 150, 2);
}

// Seven misses are allowed before the board comes down by one row, which is 32 units: from y = 256
// to 224. A shot that bursts something costs no miss, but does not give back earlier ones either.
TEST_F(PuzzleModeSceneTest, SeventhMissLowersTheBoardOneRowAndABurstDoesNotRestoreMisses)
{
    writeMap(0, topRowAnd({{2, 9, 13}, {2, 10, 13}}));
    PuzzleModeScene* mode = startPuzzle(0);
    ASSERT_NE(mode, nullptr);
    // Kinds are read from the board, because the map's colours are not necessarily the kinds the
    // bubbles end up with.
    const int top = kindAt(*mode, 0, 14);
    const int pair = kindAt(*mode, 9, 13);

    shootInto(*mode, 8, 13, pair); // bursts three: no miss
    EXPECT_EQ(mode->progress().missesLeft, 7);
    for (int shot = 0; shot < 6; ++shot) {
        // Each shot takes a kind different from the top row and from all the shots before it, so
        // neighbours in row 13 never form a group and each shot is a sure miss.
        shootInto(*mode, shot, 13, kindOtherThan({top}, shot));
        EXPECT_EQ(kindAt(*mode, shot, 13), kindOtherThan({top}, shot)) << "a miss above the line stays";
    }
    EXPECT_EQ(mode->progress().missesLeft, 1);
    EXPECT_EQ(mode->progress().rowsDescended, 0);
    // Ten more frames give a board that was lowered too early the time to show it.
    step(10);
    EXPECT_FLOAT_EQ(mode->boardNode()->getPositionY(), 256);

    shootInto(*mode, 6, 13, kindOtherThan({top}, 6));
    EXPECT_EQ(mode->progress().rowsDescended, 1);
    EXPECT_EQ(mode->progress().missesLeft, 7);
    // The counter changes at once but the board slides, so it is already on its way here and
    // reaches 224 within a few frames. The check after five more frames proves that it stops
    // there.
    EXPECT_LT(mode->boardNode()->getPositionY(), 256);
    EXPECT_TRUE(stepUntil([mode] { return mode->boardNode()->getPositionY() == 224; }, 7));
    step(5);
    EXPECT_FLOAT_EQ(mode->boardNode()->getPositionY(), 224);
}

// The chain ends at row 1 and the board is lowered by three rows, so a shot that settles in row 0
// is too low to stay. It is gone at once, leaving the bubble count and the score as they were, yet
// it uses up one of the seven misses.
TEST_F(PuzzleModeSceneTest, MissSettlingBelowTheFallLineFallsAtOnceAndStillCounts)
{
    writeMap(0, chainDownTo(1));
    PuzzleModeScene* mode = startPuzzle(0);
    ASSERT_NE(mode, nullptr);
    ModeSceneTestAccess::progress(*mode).rowsDescended = 3;
    // The board follows rowsDescended by itself: 256 - 3 * 32 = 160. The shot has to wait for
    // this, since its target is worked out from the board's present position.
    ASSERT_TRUE(stepUntil([mode] { return mode->boardNode()->getPositionY() == 160; }, 40));
    const std::size_t before = mode->boardBubbles().size();
    const int scoreBefore = mode->counters().score();

    // The kind differs from both colours of the chain, so the shot cannot burst anything.
    shootInto(*mode, 5, 0, kindOtherThan({kindAt(*mode, 5, 1), kindAt(*mode, 5, 2)}));
    EXPECT_EQ(mode->progress().missesLeft, 6);
    EXPECT_EQ(mode->boardBubbles().size(), before);
    EXPECT_EQ(kindAt(*mode, 5, 0), -1);
    EXPECT_EQ(mode->counters().score(), scoreBefore);
}

// A burst bubble is worth 10 points, and the three buffs multiply one another: 2 * 3 * 4 = 24, so
// 240 for each bubble and 720 for the group of three.
TEST_F(PuzzleModeSceneTest, BuffsTwoThreeAndFourMakeEachBurstBubbleWorthTwoHundredForty)
{
    writeMap(0, topRowAnd({{2, 0, 13}, {2, 1, 13}}));
    PuzzleModeScene* mode = startPuzzle(0);
    ASSERT_NE(mode, nullptr);
    // A gift handed out by chance could add a buff or leave a bubble without points, so all powers
    // are cleared before anything is counted.
    for (const mw::RefPtr<Bubble>& bubble : mode->boardBubbles()) bubble->setPower(0);
    for (int power : {2, 3, 4}) {
        // Each carrier is a loose bubble outside the grid, destroyed by hand to set off its power
        // without a shot.
        Bubble* carrier = Bubble::objectWithID(1, 0, 0);
        carrier->setPower(power);
        mode->addChild(carrier);
        mode->BubbleDestroyed(carrier, -1);
    }
    EXPECT_EQ(mode->counters().score(), 0) << "a bubble with a power scores nothing";
    std::vector<int> tags;
    for (const mw::RefPtr<mw::Node>& buff : mode->play().activeBuffs) tags.push_back(buff->getTag());
    // The buff with tag 5 is in the list although no carrier brought it; the other three follow in
    // the order they were set off.
    EXPECT_EQ(tags, (std::vector<int>{5, 2, 3, 4}));

    shootInto(*mode, 2, 13, kindAt(*mode, 0, 13));
    EXPECT_EQ(mode->counters().scoreMultiplier(), 24);
    EXPECT_EQ(mode->counters().score(), 3 * 240);
}

// Three burst bubbles give 30 points, but the win layer has to wait until the counting score
// display has reached them. The win then adds 200 points for each of 15 rows less those descended,
// here 15 * 200 = 3000, which makes 3030.
TEST_F(PuzzleModeSceneTest, ClearedBoardWinsOnceTheShownScoreHasCaughtUp)
{
    writeMap(2, {{1, 0, 14}, {1, 1, 14}});
    PuzzleModeScene* mode = startPuzzle(2);
    ASSERT_NE(mode, nullptr);
    for (const mw::RefPtr<Bubble>& bubble : mode->boardBubbles()) bubble->setPower(0);
    launchAt(*mode, cellCentre(*mode, 0, 13) - mw::Vec2(0, 30), kindAt(*mode, 0, 14), {0, 1});
    // Stops on the first frame with an empty board, while the shown score is still behind the real
    // one; waiting longer could miss that state.
    ASSERT_TRUE(stepUntil([mode] { return mode->boardBubbles().empty(); }, 60));
    EXPECT_EQ(mode->counters().score(), 30);
    EXPECT_FALSE(mode->hud().winLayer->isVisible());
    EXPECT_LT(mode->scoreboard().shownScore, 20);

    ASSERT_TRUE(stepUntil([mode] { return mode->hud().winLayer->isVisible(); }, 60));
    EXPECT_EQ(mode->scoreboard().shownScore, 30);
    EXPECT_TRUE(mode->play().gameOver);
    EXPECT_EQ(mode->progress().starsEarned, 3);
    EXPECT_EQ(labelText(*mode->hud().winLayer, "ScoreLabel"), "Score          :      3030");
    EXPECT_EQ(labelText(*mode->hud().winLayer, "HiScoreLabel"), "HighScore    :      3030");
    EXPECT_TRUE(read(SettingsKeys::unlockedLevel(2)));
    EXPECT_EQ(read(SettingsKeys::puzzleHighStar(2)), 3);
    EXPECT_EQ(read(SettingsKeys::puzzleHighScore(2)), 3030);
    EXPECT_TRUE(played(takeSounds(), "WinSound"));
    EXPECT_FALSE(mode->hud().hudMenu->isEnabled());

    // Gives the stars a little over a second to reach their places, 60 units apart about the
    // middle: -60, 0 and +60.
    step(61);
    const float w = mode->visibleSize().width;
    const float h = mode->visibleSize().height;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(mode->hud().winStars[i]->getPositionX(), w / 2 + 60.0f * static_cast<float>(i) - 60);
        EXPECT_FLOAT_EQ(mode->hud().winStars[i]->getPositionY(), h / 2 + 135);
        EXPECT_FLOAT_EQ(mode->hud().winStars[i]->getScale(), 0.4f);
    }
}

// With no points to count up, the shown score equals the real one from the start, so a single
// frame is enough to win. The whole result is the bonus of 3000.
TEST_F(PuzzleModeSceneTest, EmptyMapIsWonAsSoonAsPlayStartsWithTheFullBonus)
{
    writeMap(4, {});
    PuzzleModeScene* mode = startPuzzle(4);
    ASSERT_NE(mode, nullptr);
    step();
    EXPECT_TRUE(mode->hud().winLayer->isVisible());
    EXPECT_EQ(mode->progress().starsEarned, 3);
    EXPECT_EQ(read(SettingsKeys::puzzleHighScore(4)), 3000);
    EXPECT_EQ(read(SettingsKeys::puzzleHighStar(4)), 3);
}

// The final score is the score plus (15 - rowsDescended) * 200, on a loss as well. A win earns one
// star for each full thousand, but no fewer than one and no more than three: 500 + 10 * 200 = 2500
// gives two. With 16 rows the bonus is -200, which is shown as it is and still earns one star,
// while the stored best stays at 0. A loss earns no stars and leaves the stored ones alone, but
// can raise the best score.
TEST_F(PuzzleModeSceneTest, ResultRaisesOnlyBetterRecordsAndRatesTheFinalScoreByTheThousand)
{
    struct Case {
        bool won;
        int storedStars;
        int storedBest;
        int score;
        int rowsDescended;
        int stars;       // stored afterwards
        int starsEarned; // of this game
        int best;        // stored afterwards
        const char* scoreText;
    };
    const std::vector<Case> cases = {
        {true, 0, 0, 0, 0, 3, 3, 3000, "Score          :      3000"},
        {true, 0, 0, 0, 11, 1, 1, 800, "Score          :      800"},
        {true, 0, 0, 0, 16, 1, 1, 0, "Score          :      -200"},
        {true, 1, 0, 500, 5, 2, 2, 2500, "Score          :      2500"},
        {true, 3, 5000, 0, 10, 3, 1, 5000, "Score          :      1000"},
        {true, 0, 0, 9000, 0, 3, 3, 12000, "Score          :      12000"},
        {false, 0, 500, 1000, 10, 0, 0, 2000, nullptr},
        {false, 2, 5000, 0, 0, 2, 0, 5000, nullptr},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const int level = static_cast<int>(i) + 10;
        settings().setIntegerForKey(SettingsKeys::puzzleHighStar(level).key, c.storedStars);
        settings().setIntegerForKey(SettingsKeys::puzzleHighScore(level).key, c.storedBest);
        auto* mode = enter<PuzzleModeScene>(PuzzleModeScene::createScene({.mode = GameMode::Puzzle, .level = level}));
        ASSERT_NE(mode, nullptr);
        // Nothing is played: the score and the rows are put in place and saveResult is called
        // directly, so each row of the table depends on its own numbers alone.
        GameSceneTestAccess::counters(*mode).setScore(c.score);
        ModeSceneTestAccess::progress(*mode).rowsDescended = c.rowsDescended;
        mode->saveResult(c.won);
        SCOPED_TRACE(i);
        EXPECT_EQ(read(SettingsKeys::puzzleHighStar(level)), c.stars);
        EXPECT_EQ(mode->progress().starsEarned, c.starsEarned);
        EXPECT_EQ(read(SettingsKeys::puzzleHighScore(level)), c.best);
        EXPECT_EQ(read(SettingsKeys::unlockedLevel(level)), c.won);
        if (c.won) {
            EXPECT_EQ(labelText(*mode->hud().winLayer, "ScoreLabel"), c.scoreText);
            // This label shows the stored best after saving, which can be higher than the score of
            // this game, as in the row with 5000 against 1000.
            EXPECT_EQ(labelText(*mode->hud().winLayer, "HiScoreLabel"),
                      ModeHud::format("HighScore    :      %d", c.best));
        } else {
            EXPECT_EQ(labelText(*mode->hud().loseLayer, "LoseLabel"), "PuzzleMode");
            EXPECT_EQ(labelText(*mode->hud().loseLayer, "BestScoreLabel"),
                      ModeHud::format("Score     :      %d", c.best));
        }
        restart();
    }
}

// The chain reaches down to row 0, so lowering the board by two rows brings its end under the
// danger line and starts the countdown without a shot.
TEST_F(PuzzleModeSceneTest, SevenSecondsBelowTheDangerLineLoseAndTheBestScoreStillRises)
{
    writeMap(3, chainDownTo(0));
    settings().setIntegerForKey(SettingsKeys::puzzleHighScore(3).key, 500);
    PuzzleModeScene* mode = startPuzzle(3);
    ASSERT_NE(mode, nullptr);
    GameSceneTestAccess::counters(*mode).setScore(1000);
    // The shown score is set along with the real one, so that no counting up is going on during
    // the countdown.
    GameSceneTestAccess::scoreboard(*mode).shownScore = 1000;
    ModeSceneTestAccess::progress(*mode).rowsDescended = 2;
    ASSERT_TRUE(stepUntil([mode] { return mode->danger().inDanger; }, 40));
    // 400 frames are about 6.7 seconds: the last second is showing and all seven ticks have
    // sounded, but the level is not lost yet. The remaining 20 frames or so fit in the 30 allowed
    // below.
    step(400);
    EXPECT_FALSE(mode->hud().loseLayer->isVisible());
    EXPECT_TRUE(mode->danger().countdownRunning);
    EXPECT_NE(mode->hud().mascotBlink->getActionByTag(ModeScene::kDangerBlinkActionTag), nullptr);
    EXPECT_EQ(mode->dangerCountdownView()->shownSeconds(), 1);
    const std::vector<std::string> countdownSounds = takeSounds();
    EXPECT_EQ(std::count(countdownSounds.begin(), countdownSounds.end(), "DangerTick"), 7);
    ASSERT_TRUE(stepUntil([mode] { return mode->hud().loseLayer->isVisible(); }, 30));
    EXPECT_TRUE(mode->play().gameOver);
    EXPECT_EQ(mode->dangerCountdownView()->shownSeconds(), 0);
    // Two rows came down, so 13 of the 15 still pay 200 each: 1000 + 2600 = 3600, which beats the
    // stored 500. The loss neither unlocks the level nor earns stars.
    EXPECT_EQ(read(SettingsKeys::puzzleHighScore(3)), 1000 + 13 * 200);
    EXPECT_FALSE(read(SettingsKeys::unlockedLevel(3)));
    EXPECT_EQ(read(SettingsKeys::puzzleHighStar(3)), 0);
    EXPECT_EQ(labelText(*mode->hud().loseLayer, "BestScoreLabel"), "Score     :      3600");
    EXPECT_TRUE(played(takeSounds(), "LoseSound"));
}

// Levels run from 0 to 99, so going on from 99 or back from 0 ends at the title. The Back key
// depends on which result is showing: after a win it leads to the next level, after a loss to the
// title.
TEST_F(PuzzleModeSceneTest, NextBackAndReplayLeadToTheirLevelOrPastEitherEndToTheTitle)
{
    enum class Action { Next, Back, Replay, BackKeyOnWin, BackKeyOnLose };
    struct Case {
        int level;
        Action action;
        std::optional<int> leadsTo; // none: the title scene
    };
    const std::vector<Case> cases = {
        {99, Action::Next, std::nullopt},
        {98, Action::Next, 99},
        {0, Action::Back, std::nullopt},
        {1, Action::Back, 0},
        {5, Action::Replay, 5},
        {4, Action::BackKeyOnWin, 5},
        {4, Action::BackKeyOnLose, std::nullopt},
    };
    for (const Case& c : cases) {
        auto* mode = enter<PuzzleModeScene>(PuzzleModeScene::createScene({.mode = GameMode::Puzzle, .level = c.level}));
        ASSERT_NE(mode, nullptr);
        switch (c.action) {
        case Action::Next:
            mode->menuNextLevelCallback(nullptr);
            break;
        case Action::Back:
            mode->menuPrevLevelCallback(nullptr);
            break;
        case Action::Replay:
            mode->menuReplayCallback(nullptr);
            break;
        case Action::BackKeyOnWin:
            // The key handler goes by the visible layer, so showing it by hand is enough to stand
            // for a finished game.
            mode->hud().winLayer->setVisible(true);
            keyRelease(mw::KeyCode::Back);
            break;
        case Action::BackKeyOnLose:
            mode->hud().loseLayer->setVisible(true);
            keyRelease(mw::KeyCode::Back);
            break;
        }
        step();
        SCOPED_TRACE(c.level);
        if (c.leadsTo) {
            auto* next = runningLayer<PuzzleModeScene>();
            ASSERT_NE(next, nullptr);
            // Replaying must build a new scene and not go on with the old one. The old pointer is
            // only compared here, never followed.
            EXPECT_NE(next, mode);
            EXPECT_EQ(next->request().level, *c.leadsTo);
        } else {
            EXPECT_NE(runningLayer<TitleScene>(), nullptr);
        }
        restart();
    }
}

// A map file must have exactly MapData::FileSize bytes; empty, short, one byte too few and one too
// many are all refused. The flag is set while the scene is created, but the change to the title
// comes only when the scene is entered.
TEST_F(PuzzleModeSceneTest, UnreadableMapLeavesForTheTitleOnEnteringAndRecordsNothing)
{
    std::vector<std::string> lines;
    mw::setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    for (std::size_t size : {std::size_t{0}, std::size_t{100}, MapData::FileSize - 1, MapData::FileSize + 1}) {
        writeBytes(8, size);
        auto* root = PuzzleModeScene::createScene({.mode = GameMode::Puzzle, .level = 8});
        // Held here: the scene is gone once the title scene has faded in.
        mw::RefPtr<PuzzleModeScene> mode = dynamic_cast<PuzzleModeScene*>(root->getChildren().front().get());
        ASSERT_NE(mode, nullptr);
        EXPECT_TRUE(mode->map().mapUnreadable) << size;
        EXPECT_TRUE(mode->boardBubbles().empty());
        mw::Director::getInstance()->runWithScene(root);
        step();
        EXPECT_TRUE(stepUntil([] { return runningLayer<TitleScene>() != nullptr; }, 3)) << size;
        // Long enough for a start that was still pending to come through, so the checks below show
        // that play never began and nothing was saved.
        step(300);
        EXPECT_FALSE(mode->play().started);
        EXPECT_FALSE(read(SettingsKeys::unlockedLevel(8)));
        EXPECT_EQ(read(SettingsKeys::puzzleHighStar(8)), 0);
        EXPECT_EQ(read(SettingsKeys::puzzleHighScore(8)), 0);
        restart();
    }
    // The sink holds a reference to `lines`, so it has to be removed before that vector goes out
    // of scope.
    mw::setLogSink(nullptr);
    // Level index 8 is named as map 009: file numbers count from 1 and have three digits.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("maps/map-009.bsmap") != std::string::npos; }));
}

// Of the seven entries two are kept: the first, and the one with fractions, which are cut off so
// that 2.7, 1.9, 14.2 becomes kind 2 at column 1, row 14. The refused entry of kind 15 for that
// same cell does not block it. Row 15 is outside because the 15 rows are numbered 0 to 14.
TEST_F(PuzzleModeSceneTest, MapEntriesThatCannotBeBubblesAreLeftOut)
{
    MapData map;
    map.AddObject(1, 0, 14);
    map.AddObject(1, 0, 14);  // the same cell again
    map.AddObject(15, 1, 14); // no such kind
    map.AddObject(1, 11, 14); // off the grid
    map.AddObject(1, 2, 15);
    // Fractions and NaN are written straight into the slots after the five added above, so the
    // count has to be set by hand as well.
    map.objects[5] = {2.7f, 1.9f, 14.2f};
    map.objects[6] = {std::nanf(""), 3, 14};
    map.objectCount = 7;
    ASSERT_TRUE(map.writeToFile(mapDir + MapData::fileNameForLevel(9)));
    PuzzleModeScene* mode = startPuzzle(9);
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(mode->boardBubbles().size(), 2u);
    EXPECT_EQ(mode->boardBubbles()[0]->column, 0);
    EXPECT_EQ(mode->boardBubbles()[1]->column, 1);
    EXPECT_EQ(mode->boardBubbles()[1]->row, 14);
}

// Each special kind is shot from below at a board three rows deep. A spread shot stays as one more
// plain bubble, an arrow takes away exactly one, and the other three take away at least three.
// Afterwards no kind above 9, the last plain one, may be left on the board.
TEST_F(PuzzleModeSceneTest, SpecialShotsDoWhatTheyDoInEveryModeAndNeverFlyOn)
{
    struct Case {
        int kind;
        const char* sound;
    };
    for (const Case c :
         {Case{Bubble::kFireball, "FireBall"}, Case{Bubble::kArrow, "BubbleTouch"},
          Case{Bubble::kThunder, "ThunderBubble"}, Case{Bubble::kBomb, "Bomb"}, Case{Bubble::kSpread, "Spread"}}) {
        std::vector<MapData::Placement> rows = topRowAnd();
        for (int column = 0; column < 10; ++column) {
            rows.push_back({2, column, 13});
            rows.push_back({3, column, 12});
        }
        writeMap(1, rows);
        PuzzleModeScene* mode = startPuzzle(1);
        ASSERT_NE(mode, nullptr);
        const std::size_t before = mode->boardBubbles().size();
        launchAt(*mode, cellCentre(*mode, 5, 11) - mw::Vec2(0, 30), c.kind, {0, 1});
        ASSERT_TRUE(stepUntil([mode] { return mode->flyingBubbles().empty(); }, 120)) << c.kind;
        // Leaves a second for effects that go on after the shot has landed, so that bubbles and
        // sounds are counted when all is over.
        step(60);
        SCOPED_TRACE(c.kind);
        EXPECT_TRUE(played(takeSounds(), c.sound));
        EXPECT_FALSE(mode->play().paused);
        const bool specialLeft = std::any_of(mode->boardBubbles().begin(), mode->boardBubbles().end(),
                                             [](const mw::RefPtr<Bubble>& b) { return b->bubbleType > 9; });
        EXPECT_FALSE(specialLeft);
        if (c.kind == Bubble::kSpread) {
            EXPECT_EQ(mode->boardBubbles().size(), before + 1);
        } else if (c.kind == Bubble::kArrow) {
            EXPECT_EQ(mode->boardBubbles().size(), before - 1);
        } else {
            EXPECT_LT(mode->boardBubbles().size(), before - 2);
        }
        restart();
    }
}

// Runs on a packaged level, as no map is written. The counters get values other than their
// starting ones of 7 and 0, so the dump must be reading the live state. The level appears as its
// index, 41, and not as the number shown on screen.
TEST_F(PuzzleModeSceneTest, DumpAddsTheLevelAndItsCounters)
{
    PuzzleModeScene* mode = startPuzzle(41);
    ASSERT_NE(mode, nullptr);
    ModeSceneTestAccess::progress(*mode).missesLeft = 4;
    ModeSceneTestAccess::progress(*mode).rowsDescended = 2;
    DumpWriter out;
    mode->dumpState(out);
    const std::string text = out.str();
    for (const char* field :
         {"\"_Level\":41", "\"missesLeft\":4", "\"rowsDescended\":2", "\"starsEarned\":0", "\"boardBubbles\":"}) {
        EXPECT_NE(text.find(field), std::string::npos) << field;
    }
    EXPECT_STREQ(mode->dumpSceneName(), "PuzzleModeScene");
}

} // namespace
