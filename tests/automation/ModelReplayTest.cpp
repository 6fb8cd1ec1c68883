// A recorded daily game played again on the board model alone reaches what
// the executable reaches: the frames, the clear time, the score and the win.

#include "automation/ModelReplay.h"

#include "tests/support/ExecutableFixture.h"
#include "tests/support/ShellRun.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What the executable wrote for a script: its recording and its last dump.
struct Recorded {
    std::string recording;
    rapidjson::Document dump;
};

// Games recorded by the executable and played again on the board model.
class ModelReplayTest : public testsupport::ExecutableFixture {
protected:
    // Plays the script in the executable with --record; the recording and the last dump.
    Recorded record(const std::string& script) const
    {
        std::ofstream(_folder / "play.script") << script;
        const testsupport::RunResult run = testsupport::runShell(
            "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + _executable.string() + "' --script '" +
                (_folder / "play.script").string() + "' --data-dir '" + (_folder / "data").string() + "' --record '" +
                (_folder / "run.rec").string() + "' --quiet",
            _folder);
        Recorded recorded;
        EXPECT_EQ(run.status, 0) << run.err;
        recorded.dump.Parse(lastDump(run.out).c_str());
        recorded.recording = testsupport::readFile(_folder / "run.rec");
        return recorded;
    }

    // The script replayed in the executable: each dump it printed.
    std::vector<rapidjson::Document> replayInExecutable(const std::string& script) const
    {
        std::ofstream(_folder / "replay.script") << script;
        const testsupport::RunResult run = testsupport::runShell(
            "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + _executable.string() + "' --script '" +
                (_folder / "replay.script").string() + "' --data-dir '" + (_folder / "replay-data").string() +
                "' --quiet",
            _folder);
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<rapidjson::Document> dumps;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.front() == '{') {
                dumps.emplace_back().Parse(line.c_str());
            }
        }
        return dumps;
    }

    // The last line the run printed that starts a dump.
    static std::string lastDump(const std::string& out)
    {
        const std::size_t at = out.rfind("\n{");
        return at == std::string::npos ? out : out.substr(at + 1);
    }

    static void expectSameState(const ModelReplay::State& model, const rapidjson::Value& dump)
    {
        ASSERT_TRUE(dump.IsObject());
        EXPECT_EQ(model.frames, dump["frame"].GetUint64());
        EXPECT_EQ(model.clearFrames, dump["clearFrames"].GetInt());
        EXPECT_EQ(model.score, dump["score"].GetInt64());
        EXPECT_EQ(model.rowsLeft, dump["rowsLeft"].GetInt());
        EXPECT_EQ(model.won, dump["gameOver"].GetBool() && dump["rowsLeft"].GetInt() == 0);
        EXPECT_EQ(model.boardY, dump["boardNode"][1].GetFloat());
        EXPECT_EQ(model.aimAngle, dump["aimAngle"].GetFloat());
        const auto kindOf = [&dump](const char* bullet) {
            return dump[bullet].IsNull() ? -1 : dump[bullet][0].GetInt();
        };
        EXPECT_EQ(model.loaded, kindOf("currentBullet"));
        EXPECT_EQ(model.reserve, kindOf("nextBullet"));
        const rapidjson::Value& board = dump["boardBubbles"];
        ASSERT_EQ(model.board.size(), board.Size());
        for (rapidjson::SizeType i = 0; i < board.Size(); ++i) {
            const std::array<int, 3> dumped{board[i][0].GetInt(), board[i][1].GetInt(), board[i][2].GetInt()};
            ASSERT_EQ(model.board[i], dumped) << "bubble " << i;
        }
    }
};

TEST_F(ModelReplayTest, RecordedDailyGamesEndOnTheModelAsInTheExecutable)
{
    struct Case {
        const char* day;
        int waitFrames;
    };
    const Case cases[] = {{"2027-01-04", 0}, {"2026-11-30", 37}, {"2027-02-14", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        const Recorded played = record("day " + std::string(c.day) + "\nscene daily\nframes " +
                                       std::to_string(1 + c.waitFrames) + "\nautoplay\ndump\n");
        ASSERT_TRUE(played.dump.IsObject());
        ASSERT_EQ(played.dump["rowsLeft"].GetInt(), 0) << "the automatic player cleared the board";
        const ModelReplay::Result model = ModelReplay::play(played.recording);
        ASSERT_TRUE(model.ok()) << model.problem;
        expectSameState(model.end, played.dump);
    }
}

TEST_F(ModelReplayTest, KeysSwapsAndAGameLeftUnfinishedGoFrameByFrameAsInTheExecutable)
{
    // Arrows held and tapped, fire, a swap on the reserve, a press while
    // loading, a release under the launcher line, then shots of the automatic
    // player; the recording, with a dump after each step, replayed in both.
    const std::string script = "day 2027-01-04\nscene daily\nframes 205\nhold left 30\nkey fire\nframes 10\n"
                               "down 240 330\nframes 3\nmove 300 400\nframes 30\nup 300 400\nframes 40\n"
                               "tap 140 130\nframes 30\nhold right 12\nkey right\nframes 2\nkey fire\nframes 3\n"
                               "down 200 90\nup 200 90\nframes 60\nautoplay 6\nframes 100\n";
    const std::string recording = record(script + "dump\n").recording;
    std::string withDumps;
    std::istringstream lines(recording);
    for (std::string line; std::getline(lines, line);) {
        withDumps += line + "\n";
        if (line.rfind("frames ", 0) == 0 || line.rfind("hold ", 0) == 0 || line.rfind("key ", 0) == 0) {
            withDumps += "dump\n";
        }
    }
    const std::vector<rapidjson::Document> dumps = replayInExecutable(withDumps);
    const ModelReplay::Result model = ModelReplay::play(withDumps);
    ASSERT_TRUE(model.ok()) << model.problem;
    ASSERT_EQ(model.dumps.size(), dumps.size());
    ASSERT_GT(dumps.size(), 20u);
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "dump " << i);
        expectSameState(model.dumps[i], dumps[i]);
    }
}

TEST_F(ModelReplayTest, WhatTheModelCannotPlayIsRefusedByName)
{
    EXPECT_EQ(ModelReplay::play("scene timer 1\nframes 3\n").problem,
              "line 1: the model plays one daily game, not the scene timer");
    EXPECT_EQ(ModelReplay::play("day 2027-01-04\nscene daily\nframes 3\nkey back\n").problem,
              "line 4: the model cannot replay the key back");
    EXPECT_EQ(ModelReplay::play("frames 3\n").problem, "line 1: no daily game has started");
    EXPECT_FALSE(ModelReplay::play("frames x\n").ok());
}

} // namespace
