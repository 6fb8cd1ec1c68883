/*
 * Feeds a ScriptRecorder with input events stamped with absolute frame numbers and checks the
 * script it writes, where time appears as the frames between events. Some tests compare the text
 * itself; others read it back with ScriptParser, or with RecordedPlayback, which turns the
 * relative counts into absolute frames again. Events must be given in frame order, and a key's
 * press is paired with its later release. What is read back has to equal what went in, down to the
 * exact float and byte.
 */
#include "automation/RecordedPlayback.h"
#include "automation/ScriptParser.h"
#include "automation/ScriptRecorder.h"

#include <gtest/gtest.h>

namespace {

using Phase = ScriptRecorder::TouchPhase;

TEST(ScriptRecorderTest, WritesEventsWithTheFramesBetweenThem)
{
    ScriptRecorder recorder("loading", 1234);
    recorder.touch(Phase::Down, 240.0f, 1.0f / 3, 30);
    // In the same frame as the touch before it, so no frames line comes between the two.
    recorder.touch(Phase::Move, 0.1f, 799.99f, 30);
    recorder.touch(Phase::Up, 12.5f, 700, 31);
    recorder.keyPressed(mw::KeyCode::Back, 40);
    recorder.keyReleased(mw::KeyCode::Back, 40);
    recorder.keyPressed(mw::KeyCode::LeftArrow, 45);
    // A release 12 frames after the press makes a hold of 12, while the back key, released in its
    // own frame, becomes a plain key line. The hold covers the time up to frame 57, so the text at
    // 59 needs only "frames 2". The unnamed key at 58 leaves no trace in that count either.
    recorder.keyReleased(mw::KeyCode::LeftArrow, 57);
    recorder.keyPressed(mw::KeyCode::UpArrow, 58); // no script name: left out
    recorder.typed("Level 7", 59);
    recorder.background(60);
    recorder.foreground(60);
    // Floats are written with enough digits to read back as the same value: a third as 0.33333334,
    // but 0.1 simply as 0.1.
    EXPECT_EQ(recorder.text(), "# recorded by marblewick\n"
                               "# frame 480x800\n"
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
    EXPECT_EQ(text, "# recorded by marblewick\n# frame 480x800\nscene loading\nseed 1\nframes 5\nkey pause\nframes 3\nfocus-lost\n"
                    "frames 1\nkey sound\n");
    const ScriptParser::Result replay = ScriptParser::parse(text);
    ASSERT_TRUE(replay.ok()) << replay.error;
    // The two comment lines give no command, so scene and seed are 0 and 1, and the keys and the
    // focus loss fall on 3, 5 and 7.
    ASSERT_EQ(replay.commands.size(), 8u);
    EXPECT_EQ(replay.commands[3].key, mw::KeyCode::P);
    EXPECT_EQ(replay.commands[5].kind, ScriptCommand::Kind::FocusLost);
    EXPECT_EQ(replay.commands[7].key, mw::KeyCode::M);
}

TEST(ScriptRecorderTest, AKeyHeldAcrossOtherEventsIsWrittenAtItsRelease)
{
    ScriptRecorder recorder("loading", 1);
    // The press writes no key line yet but does bring the recording to frame 10, hence "frames 10"
    // followed by "frames 2" for the touch at 12.
    recorder.keyPressed(mw::KeyCode::Space, 10);
    recorder.touch(Phase::Down, 1, 2, 12);
    // Frames 10 to 15 are already written around the touch, so a hold of 5 here would count them
    // twice. The key becomes a plain "key fire" at frame 15.
    recorder.keyReleased(mw::KeyCode::Space, 15);
    EXPECT_EQ(recorder.text(), "# recorded by marblewick\n# frame 480x800\nscene loading\nseed 1\nframes 10\nframes 2\n"
                               "down 1 2\nframes 3\nkey fire\n");
}

TEST(ScriptRecorderTest, TheRecordingReadsBackAsTheSameEvents)
{
    ScriptRecorder recorder("loading", -5);
    // Very small, very large and nearly round values, compared exactly below: a writer with a
    // fixed number of decimals would lose 1e-7.
    const std::vector<std::pair<float, float>> points = {{0.1f, 0.2f}, {1e-7f, 479.99997f}, {-3.75f, 123456.7f}};
    unsigned long frame = 0;
    for (const auto& [x, y] : points) {
        // The events fall on frames 7, 14 and 21, so the frames lines read back must add up to 21.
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
    // Line breaks, one followed by a valid command, then a tab, backslashes, control bytes, outer
    // blanks, multi-byte characters and an empty text, which must still come back as an entry of
    // its own.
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
        // If the line break in "a\nscene editor" were written raw, its second half would be read
        // as a scene command and raise this count to 2.
        scenes += command.kind == ScriptCommand::Kind::Scene ? 1 : 0;
        if (command.kind == ScriptCommand::Kind::Text) {
            replayed.push_back(command.text);
        }
    }
    EXPECT_EQ(replayed, typed);
    EXPECT_EQ(scenes, 1) << "only the recording's own first scene";
}

TEST(RecordedPlaybackTest, ReadsARecordingBackAsTheInputsAtTheFramesTheyCameIn)
{
    using Kind = RunPlayback::Input::Kind;
    // This constructor takes the opening lines themselves instead of a scene name and a seed.
    ScriptRecorder recorder(std::vector<std::string>{"day 2027-01-04", "scene daily"});
    recorder.touch(Phase::Down, 240, 1.0f / 3, 30);
    recorder.touch(Phase::Move, 10, 20, 30);
    recorder.touch(Phase::Up, 10, 20, 31);
    recorder.keyPressed(mw::KeyCode::LeftArrow, 45);
    recorder.keyReleased(mw::KeyCode::LeftArrow, 57);
    recorder.keyPressed(mw::KeyCode::Space, 60);
    recorder.keyReleased(mw::KeyCode::Space, 60);
    recorder.focusLost(61);
    // Coming back to the foreground yields no input: the expected list goes from Away at 61
    // straight to the tap at 70.
    recorder.foreground(62);
    // Carries the recording on to frame 70 without an event, which is why the tap appended below
    // goes down at 70.
    recorder.finish(70);
    // And what a hand-written recording may say: a tap lasts one frame.
    const std::string text = recorder.text() + "tap 5 6\n";

    std::string problem;
    const std::optional<RunPlayback::Run> run = RecordedPlayback::read(text, problem);
    ASSERT_TRUE(run) << problem;
    // The tap is released one frame after 70, and the run lasts until that release.
    EXPECT_EQ(run->frames, 71u);
    struct Expected {
        unsigned long frame;
        Kind kind;
        float x, y;
        mw::KeyCode key;
    };
    // Touches carry no key and keys no position, so the unused fields must read as None and 0. The
    // hold of 12 comes back as a press at 45 and a release at 57.
    const Expected expected[] = {
        {30, Kind::Down, 240, 1.0f / 3, mw::KeyCode::None}, {30, Kind::Move, 10, 20, mw::KeyCode::None},
        {31, Kind::Up, 10, 20, mw::KeyCode::None},          {45, Kind::KeyPressed, 0, 0, mw::KeyCode::LeftArrow},
        {57, Kind::KeyReleased, 0, 0, mw::KeyCode::LeftArrow}, {60, Kind::KeyPressed, 0, 0, mw::KeyCode::Space},
        {60, Kind::KeyReleased, 0, 0, mw::KeyCode::Space},  {61, Kind::Away, 0, 0, mw::KeyCode::None},
        {70, Kind::Down, 5, 6, mw::KeyCode::None},          {71, Kind::Up, 5, 6, mw::KeyCode::None},
    };
    ASSERT_EQ(run->inputs.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const RunPlayback::Input& input = run->inputs[i];
        EXPECT_EQ(input.frame, expected[i].frame) << i;
        EXPECT_EQ(input.kind, expected[i].kind) << i;
        EXPECT_EQ(input.x, expected[i].x) << i;
        EXPECT_EQ(input.y, expected[i].y) << i;
        EXPECT_EQ(input.key, expected[i].key) << i;
    }
}

TEST(RecordedPlaybackTest, AnythingButInputsAfterTheOpeningIsNoRun)
{
    // Each recording starts acceptably and then fails: a second scene, a dump, a setting, typed
    // text, and a count that does not parse.
    for (const char* recording : {"scene daily\nframes 3\nscene title\n", "frames 3\ndump\n",
                                  "frames 3\nset DailyName 1\n", "frames 3\ntext hello\n", "frames three\n"}) {
        std::string problem;
        EXPECT_FALSE(RecordedPlayback::read(recording, problem)) << recording;
        EXPECT_FALSE(problem.empty()) << recording;
    }
    std::string problem;
    // An opening alone is a valid run, even with no frames and no inputs.
    EXPECT_TRUE(RecordedPlayback::read("# a comment\nseed 4\nday 2027-01-04\nscene daily\n", problem)) << problem;
}

} // namespace
