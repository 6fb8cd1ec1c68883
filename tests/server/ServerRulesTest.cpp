/*
 * Checks the score server's rules directly, without a database or server process. RecordingCheck
 * filters what a player sends and builds the script for its replay, and Verdict compares the state
 * dumped at the end of that replay with the claim. SubmissionCheck decides on names, players and
 * days, and ServerConfig merges a settings file with the environment. The cases sit mostly at the
 * edges of the limits, so a changed limit needs changed cases.
 */
#include "server/RecordingCheck.h"
#include "server/ServerConfig.h"
#include "server/SubmissionCheck.h"
#include "server/Verdict.h"
#include "shell/DailyChallenge.h"

#include "mw/testing/EnvironmentGuard.h"
#include "mw/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(RecordingCheckTest, TakesOnlyInputsAfterTheOpening)
{
    // The last two arguments are the limits: 1000 bytes and 100 frames.
    const RecordingCheck::Result good = RecordingCheck::check(
        "# recorded by marblewick\nseed 9\nday 2027-01-04\nscene daily\nframes 10\ntap 1 2\nhold left 5\n"
        "down 1 2\nmove 3 4\nup 3 4\nkey fire\nbackground\nforeground\nfocus-lost\n",
        1000, 100);
    ASSERT_TRUE(good.ok()) << good.problem;
    // The 16 are the 10 of "frames", the 5 of "hold" and one more from all the other inputs
    // together.
    EXPECT_EQ(good.frames, 16);
    // The opening (comment, seed, day and scene) is cut off, so the inputs start at the first line
    // that plays.
    EXPECT_EQ(good.inputs.rfind("frames 10\n", 0), 0u);

    struct Case {
        std::string recording;
        int status;
    };
    // Content that isn't allowed gives 400 and going over a limit gives 413. The two 413 cases are
    // one over: 60 + 41 = 101 frames, and 1001 bytes.
    const std::vector<Case> refused{
        {"frames 10\nseed 4\n", 400},           // a seed after the inputs began
        {"frames 10\nscene title\n", 400},      // so is a scene
        {"frames 10\nautoplay\n", 400},         // not the player's input
        {"frames 10\ndump\n", 400},
        {"frames 10\nset Sound true\n", 400},
        {"frames 10\nwobble\n", 400},
        {"frames 60\nhold left 41\n", 413},     // 101 frames
        {std::string(1001, '#'), 413},
        {"frames 1\n\x01\n", 400},
    };
    for (const Case& one : refused) {
        const RecordingCheck::Result result = RecordingCheck::check(one.recording, 1000, 100);
        EXPECT_EQ(result.status, one.status) << one.recording;
        EXPECT_FALSE(result.problem.empty());
    }
}

TEST(RecordingCheckTest, TheReplayPlaysTheDaysGameWhateverTheOpeningSaid)
{
    EXPECT_EQ(RecordingCheck::replayScript("2027-01-04", "frames 5\n"), "day 2027-01-04\nscene daily\nframes 5\ndump\n");
    // A missing final newline is added; otherwise the last input and the dump would run together
    // as "frames 5dump".
    EXPECT_EQ(RecordingCheck::replayScript("2027-01-04", "frames 5"), "day 2027-01-04\nscene daily\nframes 5\ndump\n");
}

TEST(SubmissionCheckTest, NamesAndPlayers)
{
    for (const std::string name : {"Ann", "a", "Bob the 2nd", "x-y_z", "Sixteen_letters_"}) {
        EXPECT_TRUE(SubmissionCheck::isName(name)) << name;
    }
    // Sixteen characters are the most a name may have, so the 17 of "Seventeen_letters" fail. A
    // name of spaces alone is refused, though spaces inside one are fine.
    for (const std::string name : {"", " ", "Seventeen_letters", "Ann!", "Zoë", "a\tb", "a\nb"}) {
        EXPECT_FALSE(SubmissionCheck::isName(name)) << name;
    }
    EXPECT_TRUE(SubmissionCheck::isPlayer("0123456789abcdef"));
    EXPECT_FALSE(SubmissionCheck::isPlayer("short"));
    EXPECT_FALSE(SubmissionCheck::isPlayer("with space 123"));
    EXPECT_FALSE(SubmissionCheck::isPlayer(std::string(65, 'a')));
}

TEST(SubmissionCheckTest, DaysOpenUpToTomorrow)
{
    // One hour into 4 January. The 5th is then tomorrow and open, the 6th is not, and past days
    // stay open.
    const std::time_t now = *DailyChallenge::startOf("2027-01-04") + 3600;
    EXPECT_TRUE(SubmissionCheck::isOpenDay("2027-01-04", now));
    EXPECT_TRUE(SubmissionCheck::isOpenDay("2027-01-05", now));
    EXPECT_TRUE(SubmissionCheck::isOpenDay("2026-12-31", now));
    EXPECT_FALSE(SubmissionCheck::isOpenDay("2027-01-06", now));
    // The same date as the first case, but without the padding zeros: only the YYYY-MM-DD form
    // counts.
    EXPECT_FALSE(SubmissionCheck::isOpenDay("2027-1-4", now));
}

TEST(VerdictTest, ProvenOnlyAtTheClaimedClearedBoard)
{
    const std::string cleared = R"({"scene":"DailyModeScene","gameOver":true,"rowsLeft":0,"clearFrames":2490,"score":0})";
    EXPECT_TRUE(Verdict::judge(cleared, 2490, 0).proven);
    struct Case {
        std::string dump;
        int frames;
        long long score;
        const char* reason;
    };
    // The reason names what the replay reached, not what was claimed: a claim of 2491 frames
    // yields "2490 frames". The TimerModeScene case has every number right and still fails, so the
    // scene is checked too. A scene of the wrong type counts as no state.
    const std::vector<Case> refused{
        {cleared, 2491, 0, "2490 frames"},
        {cleared, 2490, 5, "scored 0"},
        {R"({"scene":"DailyModeScene","gameOver":false,"rowsLeft":3,"clearFrames":2490,"score":0})", 2490, 0,
         "did not clear"},
        {R"({"scene":"TitleScene"})", 2490, 0, "left the daily game"},
        {R"({"scene":"TimerModeScene","gameOver":true,"rowsLeft":0,"clearFrames":2490,"score":0})", 2490, 0,
         "left the daily game"},
        {"", 2490, 0, "no state"},
        {"{\"scene\": 5}", 2490, 0, "no state"},
    };
    for (const Case& one : refused) {
        const Verdict verdict = Verdict::judge(one.dump, one.frames, one.score);
        EXPECT_FALSE(verdict.proven) << one.dump;
        EXPECT_NE(verdict.reason.find(one.reason), std::string::npos) << verdict.reason;
    }
}

TEST(ServerConfigTest, TheFileThenTheEnvironment)
{
    mw::testing::TemporaryFolder folder;
    // The database value holds '=' signs and a port of its own. It must be kept whole, and its
    // port=5433 must not touch the server's port 9000.
    std::ofstream(folder.file("scores.conf")) << "# the score server\nport = 9000\n"
                                              << "player_runs_per_hour = 5   # a comment\n"
                                              << "database = host=db.example port=5433 dbname=scores\n";
    mw::testing::EnvironmentGuard environment({"MW_SCORES_PLAYER_RUNS_PER_HOUR"});
    mw::testing::EnvironmentGuard::set("MW_SCORES_PLAYER_RUNS_PER_HOUR", "7");
    ServerConfig config;
    std::string problem;
    ASSERT_TRUE(config.load(folder.file("scores.conf"), problem)) << problem;
    EXPECT_EQ(config.port, 9000);
    // The environment's 7 wins over the file's 5. The address limit below is set in neither place
    // and keeps its default.
    EXPECT_EQ(config.playerRunsPerHour, 7);
    EXPECT_EQ(config.addressRunsPerHour, 1000);
    EXPECT_EQ(config.database, "host=db.example port=5433 dbname=scores");

    const std::vector<std::string> bad{"colour = blue\n", "port = many\n", "port = -1\n", "just words\n"};
    for (const std::string& text : bad) {
        std::ofstream(folder.file("bad.conf")) << text;
        ServerConfig other;
        EXPECT_FALSE(other.load(folder.file("bad.conf"), problem)) << text;
        EXPECT_NE(problem.find("bad.conf:1"), std::string::npos) << problem;
    }
    // A file that was asked for but doesn't exist is an error; the defaults don't stand in for it.
    EXPECT_FALSE(ServerConfig().load(folder.file("missing.conf"), problem));
}

} // namespace
