#include "automation/ScriptParser.h"
#include "automation/ScriptRecorder.h"

#include <gtest/gtest.h>

namespace {

using Phase = ScriptRecorder::TouchPhase;

TEST(ScriptRecorderTest, WritesEventsWithTheFramesBetweenThem)
{
    ScriptRecorder recorder("loading", 1234);
    recorder.touch(Phase::Down, 240.0f, 1.0f / 3, 30);
    recorder.touch(Phase::Move, 0.1f, 799.99f, 30);
    recorder.touch(Phase::Up, 12.5f, 700, 31);
    recorder.keyPressed(mw::KeyCode::Back, 40);
    recorder.keyReleased(mw::KeyCode::Back, 40);
    recorder.keyPressed(mw::KeyCode::LeftArrow, 45);
    recorder.keyReleased(mw::KeyCode::LeftArrow, 57);
    recorder.keyPressed(mw::KeyCode::UpArrow, 58); // no script name: left out
    recorder.typed("Level 7", 59);
    recorder.background(60);
    recorder.foreground(60);
    EXPECT_EQ(recorder.text(), "# recorded by marblewick\n"
                               "scene loading\n"
                               "seed 1234\n"
                               "frames 30\n"
                               "down 240 0.33333334\n"
                               "move 0.1 799.99\n"
                               "frames 1\n"
                               "up 12.5 700\n"
                               "frames 9\n"
                               "key back\n"
                               "frames 5\n"
                               "hold left 12\n"
                               "frames 2\n"
                               "text Level 7\n"
                               "frames 1\n"
                               "background\n"
                               "foreground\n");
}

TEST(ScriptRecorderTest, TheDesktopKeysAndTheLossOfTheFocusReplayAsTheyCame)
{
    ScriptRecorder recorder("loading", 1);
    recorder.keyPressed(mw::KeyCode::P, 5);
    recorder.keyReleased(mw::KeyCode::P, 5);
    recorder.focusLost(8);
    recorder.keyPressed(mw::KeyCode::M, 9);
    recorder.keyReleased(mw::KeyCode::M, 9);
    const std::string text = recorder.text();
    EXPECT_EQ(text, "# recorded by marblewick\nscene loading\nseed 1\nframes 5\nkey pause\nframes 3\nfocus-lost\n"
                    "frames 1\nkey sound\n");
    const ScriptParser::Result replay = ScriptParser::parse(text);
    ASSERT_TRUE(replay.ok()) << replay.error;
    ASSERT_EQ(replay.commands.size(), 8u);
    EXPECT_EQ(replay.commands[3].key, mw::KeyCode::P);
    EXPECT_EQ(replay.commands[5].kind, ScriptCommand::Kind::FocusLost);
    EXPECT_EQ(replay.commands[7].key, mw::KeyCode::M);
}

TEST(ScriptRecorderTest, AKeyHeldAcrossOtherEventsIsWrittenAtItsRelease)
{
    ScriptRecorder recorder("loading", 1);
    recorder.keyPressed(mw::KeyCode::Space, 10);
    recorder.touch(Phase::Down, 1, 2, 12);
    recorder.keyReleased(mw::KeyCode::Space, 15);
    EXPECT_EQ(recorder.text(), "# recorded by marblewick\nscene loading\nseed 1\nframes 10\nframes 2\n"
                               "down 1 2\nframes 3\nkey fire\n");
}

TEST(ScriptRecorderTest, TheRecordingReadsBackAsTheSameEvents)
{
    ScriptRecorder recorder("loading", -5);
    const std::vector<std::pair<float, float>> points = {{0.1f, 0.2f}, {1e-7f, 479.99997f}, {-3.75f, 123456.7f}};
    unsigned long frame = 0;
    for (const auto& [x, y] : points) {
        recorder.touch(Phase::Down, x, y, frame += 7);
    }
    const auto parsed = ScriptParser::parse(recorder.text());
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    std::vector<std::pair<float, float>> replayed;
    long frames = 0;
    for (const ScriptCommand& command : parsed.commands) {
        if (command.kind == ScriptCommand::Kind::Down) {
            replayed.emplace_back(command.x, command.y);
        } else if (command.kind == ScriptCommand::Kind::Frames) {
            frames += command.count;
        } else if (command.kind == ScriptCommand::Kind::Seed) {
            EXPECT_EQ(command.count, -5);
        }
    }
    EXPECT_EQ(replayed, points);
    EXPECT_EQ(frames, 21);
}

// Typed text replays as exactly the text typed: a line break in it must not
// end the command or start a new one.
TEST(ScriptRecorderTest, TypedTextReadsBackAsTheSameTextAndNothingElse)
{
    const std::vector<std::string> typed = {
        "m\n",      "a\nscene editor",       "tab\there", "back\\slash \\n", "\r\x01\x7f",
        " spaced ", "\xEF\xBC\x97 \xC3\xA9", ""};
    ScriptRecorder recorder("editor", 1);
    unsigned long frame = 0;
    for (const std::string& text : typed) {
        recorder.typed(text, frame += 3);
    }
    const auto parsed = ScriptParser::parse(recorder.text());
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    std::vector<std::string> replayed;
    int scenes = 0;
    for (const ScriptCommand& command : parsed.commands) {
        scenes += command.kind == ScriptCommand::Kind::Scene ? 1 : 0;
        if (command.kind == ScriptCommand::Kind::Text) {
            replayed.push_back(command.text);
        }
    }
    EXPECT_EQ(replayed, typed);
    EXPECT_EQ(scenes, 1) << "only the recording's own first scene";
}

} // namespace
