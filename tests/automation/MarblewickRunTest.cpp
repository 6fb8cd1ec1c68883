// Runs of the marblewick executable with scripts, as a user or a test rig
// starts it.

#include "tests/support/ExecutableFixture.h"
#include "tests/support/ShellRun.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <csignal>
#include <fcntl.h>
#include <utility>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using testsupport::readFile;
using testsupport::RunResult;

// The executable run with scripts in a folder of the test's own.
class MarblewickRunTest : public testsupport::ExecutableFixture {
protected:
    // Returns the script's path in the test's own folder, ready to hand to run(). Writing the same
    // name again replaces the earlier text, which the signal and size tests rely on when they
    // loop.
    fs::path writeScript(const std::string& name, const std::string& text) const
    {
        const fs::path path = _folder / name;
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // in the file before the program is started on it. Binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // arguments are words without spaces or quotes.
    RunResult run(const std::string& arguments) const
    {
        // The command is one string that a shell splits at spaces, which is why the arguments have
        // to be plain words.
        return testsupport::runShell(_executable.string() + " " + arguments, _folder);
    }

    // Only builds the path and creates nothing, so a test can check that the program did not
    // create it either. The same name in two runs shares one store; a different name starts from
    // an empty one.
    std::string dataDir(const std::string& name) const { return (_folder / name).string(); }
};

TEST_F(MarblewickRunTest, AMalformedLineStopsTheRunBeforeAnythingRuns)
{
    // Only the fourth line is wrong. The settings command on the third would print a line if the
    // script were run as it is read, so empty output shows that the whole script is checked first.
    const fs::path script = writeScript("bad.script", "scene loading\nframes 5\nsettings\nframes five\nquit\n");
    const RunResult result = run("--script " + script.string() + " --data-dir " + dataDir("data"));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "") << "nothing ran";
    EXPECT_NE(result.err.find("line 4"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(dataDir("data"))) << "nothing was set up";
}

TEST_F(MarblewickRunTest, ABadOptionIsNamedWithAHintAndStatus2)
{
    for (const char* arguments : {"--speed 3", "--size 12", "--seed"}) {
        const RunResult result = run(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        // The option is the text up to the first space. For "--seed", which stands here without
        // its value, find gives npos and substr keeps the whole word.
        const std::string option = std::string(arguments).substr(0, std::string(arguments).find(' '));
        // rfind with position 0 can match only at the very start, so this is a "starts with" test;
        // the other tests use it the same way.
        EXPECT_EQ(result.err.rfind("marblewick: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(option), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("\nTry 'marblewick --help' for more information.\n"), std::string::npos)
            << result.err;
        // Two line ends: one for the message and one for the hint, so nothing else was logged.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2) << result.err;
    }
    EXPECT_EQ(run("--help").status, 0);
    const RunResult version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("marblewick ", 0), 0u) << version.out;
}

TEST_F(MarblewickRunTest, TheGameAndTheAdServiceAnswerHelpWithAUsageIn79Columns)
{
    // The ad service is looked for in the same folder as the game's executable, so both have to be
    // built there before this test runs.
    for (const fs::path& program : {_executable, _executable.parent_path() / "mw_adservice"}) {
        const RunResult help = testsupport::runShell(program.string() + " --help", _folder);
        EXPECT_EQ(help.status, 0) << program;
        EXPECT_EQ(help.out.rfind("Usage: " + program.filename().string(), 0), 0u) << help.out;
        std::istringstream lines(help.out);
        for (std::string line; std::getline(lines, line);) {
            // getline drops the line end, so the size is the line's own length in bytes.
            EXPECT_LE(line.size(), 79u) << line;
        }
        EXPECT_EQ(help.err, "");
    }
}

TEST_F(MarblewickRunTest, AStartLogsNothingButWithVerboseItsRoutineLines)
{
    // From the loading scene to the title, where the banner is hidden.
    const fs::path script = writeScript("start.script", "scene loading\nframes 200\n");
    const std::string start = "--script " + script.string() + " --data-dir " + dataDir("data");
    const RunResult normal = run(start);
    EXPECT_EQ(normal.status, 0);
    EXPECT_EQ(normal.err, "");
    // The same script and store as the normal run, so the added lines on the error stream come
    // from --verbose.
    const RunResult verbose = run(start + " --verbose");
    EXPECT_NE(verbose.err.find("Loaded file path: "), std::string::npos) << verbose.err;
    EXPECT_NE(verbose.err.find("banner ad hidden"), std::string::npos) << verbose.err;
    // A scene that doesn't exist gives the quiet run an error to report; a good script would leave
    // nothing to tell --quiet from a normal start.
    const RunResult quiet = run("--quiet --script " + writeScript("bad.script", "scene nowhere\n").string());
    EXPECT_EQ(quiet.status, 2);
    EXPECT_NE(quiet.err, "") << "errors are shown even when quiet";
}

TEST_F(MarblewickRunTest, AScriptThatIsADirectoryOrHasNoEndIsRefusedWithStatus2)
{
    // The two cases fail differently: a folder cannot be read as a text, while /dev/zero opens and
    // reads without ever reaching an end, so a program that read to the end first would hang here.
    for (const std::string& script : {_folder.string(), std::string("/dev/zero")}) {
        const RunResult result = run("--script " + script + " --data-dir " + dataDir("data"));
        EXPECT_EQ(result.status, 2) << script;
        EXPECT_NE(result.err.find("the script " + script), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(dataDir("data"))) << "nothing was set up";
    }
}

TEST_F(MarblewickRunTest, TwoSeededRunsGiveTheSameDumpsAndScreenshots)
{
    // The name goes into the script, the screenshot and the data folder, so the second run finds
    // nothing left by the first and the two share only the seed and the commands. The dump after
    // the screenshot also compares the game once a picture has been taken.
    const auto runOnce = [&](const std::string& name) {
        const fs::path shot = _folder / (name + ".png");
        const fs::path script = writeScript(name + ".script", "scene loading\nframes 20\ndump\ntap 240 400\n"
                                                              "frames 40\ndump\nscreenshot " +
                                                                  shot.string() + "\nframes 2\ndump\n");
        const RunResult result = run("--script " + script.string() + " --seed 77 --data-dir " + dataDir(name));
        EXPECT_EQ(result.status, 0) << result.err;
        return std::make_pair(result.out, readFile(shot));
    };
    const auto [firstDumps, firstShot] = runOnce("first");
    const auto [secondDumps, secondShot] = runOnce("second");
    // A dump is one line, so three dump commands give three line ends.
    EXPECT_EQ(std::count(firstDumps.begin(), firstDumps.end(), '\n'), 3);
    EXPECT_EQ(firstDumps, secondDumps);
    EXPECT_FALSE(firstShot.empty());
    // Compared with == inside EXPECT_TRUE so that a failure doesn't print two PNG files as text.
    EXPECT_TRUE(firstShot == secondShot) << "the screenshots differ";

    rapidjson::Document dump;
    // Only the first line is parsed: the full output is three JSON documents in a row, which the
    // parser would reject as one. That first dump follows "frames 20", hence the frame number 20
    // below.
    dump.Parse(firstDumps.substr(0, firstDumps.find('\n')).c_str());
    ASSERT_FALSE(dump.HasParseError()) << firstDumps;
    EXPECT_EQ(dump["frame"].GetInt(), 20);
    EXPECT_TRUE(dump["scene"].IsString());
    EXPECT_FALSE(dump["transition"].IsNull());
    EXPECT_TRUE(dump["labels"].IsArray());
    EXPECT_TRUE(dump["sounds"].IsArray());
    EXPECT_TRUE(dump["hostCalls"].IsArray());
}

// The scene's loading work seeds the generator: with the script's seed, as it
// would with --seed, not with the time.
TEST_F(MarblewickRunTest, ASeedAtTheTopOfTheScriptHoldsThroughItsFirstScene)
{
    // Both scripts share these commands, so the runs differ only in where the seed comes from. The
    // seed line has to stand before the scene command, because loading the scene already draws on
    // the seed.
    const std::string commands = "scene classic 0\nframes 10\ndump\n";
    const fs::path seeded = writeScript("seeded.script", "seed 4242\n" + commands);
    const fs::path plain = writeScript("plain.script", commands);
    const RunResult bySeedLine = run("--script " + seeded.string() + " --data-dir " + dataDir("line"));
    const RunResult byOption = run("--script " + plain.string() + " --seed 4242 --data-dir " + dataDir("option"));
    ASSERT_EQ(bySeedLine.status, 0) << bySeedLine.err;
    ASSERT_EQ(byOption.status, 0) << byOption.err;
    EXPECT_FALSE(bySeedLine.out.empty());
    EXPECT_EQ(bySeedLine.out, byOption.out);
}

TEST_F(MarblewickRunTest, SettingsAreWrittenFlushedAndListed)
{
    const fs::path script =
        writeScript("settings.script", "settings\nset GameSaved-Score-2 39999\nset SoundEnable false\n"
                                       "set UnlockedLevel-3 true\nset TimerHighScore-0 -1\nsettings\n");
    // The first listing comes from a new store and is empty. The second is in order of the keys,
    // not of the set commands: TimerHighScore-0 is set last but listed before UnlockedLevel-3.
    // Numbers and booleans keep their types.
    const RunResult first = run("--script " + script.string() + " --data-dir " + dataDir("data"));
    ASSERT_EQ(first.status, 0) << first.err;
    const auto firstLines = first.out;
    EXPECT_EQ(firstLines.substr(0, firstLines.find('\n')), "{}");
    // Everything after the first line is kept, so the comparison also fails if the run prints
    // anything more.
    const std::string listed = firstLines.substr(firstLines.find('\n') + 1);
    EXPECT_EQ(listed, "{\"GameSaved-Score-2\":39999,\"SoundEnable\":false,\"TimerHighScore-0\":-1,"
                      "\"UnlockedLevel-3\":true}\n");

    // The store kept them: a second run lists them before writing anything.
    const fs::path listOnly = writeScript("list.script", "settings\n");
    const RunResult second = run("--script " + listOnly.string() + " --data-dir " + dataDir("data"));
    EXPECT_EQ(second.out, listed);
}

TEST_F(MarblewickRunTest, SigintAndSigtermEndAHeadlessRunWithTheStoreFlushed)
{
    // A won puzzle level writes its records; the run then waits for ever.
    const fs::path script = writeScript("endless.script", "scene puzzle 0\nautoplay\nsettings\nframes 100000000\n");
    for (const int signal : {SIGINT, SIGTERM}) {
        // Each signal gets its own store and output file; with shared ones the SIGTERM round could
        // pass on records that the SIGINT round left behind.
        const std::string data = dataDir("data-" + std::to_string(signal));
        const fs::path out = _folder / ("listed-" + std::to_string(signal) + ".txt");
        // Started by hand and not through run(), because the test needs the process id to send a
        // signal while the program is still running.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(file, STDOUT_FILENO);
            // The child's standard output already points at the file and stays so across exec. The
            // call returns only if it fails; _exit then ends the child at once, without running
            // the rest of the test in a second process.
            execl(_executable.c_str(), "marblewick", "--script", script.c_str(), "--seed", "3", "--data-dir",
                  data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The records are listed before the wait begins.
        for (int i = 0; i < 300 && readFile(out).find('\n') == std::string::npos; ++i) {
            // At most 300 waits of 20 ms, about 6 seconds, ending early once the file holds a full
            // line.
            usleep(20000);
        }
        // Read before the signal is sent, so this is what the running game had listed, to be
        // compared with what the store holds afterwards.
        const std::string listed = readFile(out);
        kill(pid, signal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << signal << " without shutting down";
        // A process killed outright by the signal would fail the WIFEXITED check above. Here the
        // program must end itself with 128 plus the signal's number: 130 for SIGINT (2) and 143
        // for SIGTERM (15).
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        // Makes sure a record was really written; otherwise two empty listings would match below
        // and prove nothing.
        ASSERT_NE(listed.find("UnlockedLevel-0"), std::string::npos) << listed;

        const fs::path listOnly = writeScript("list.script", "settings\n");
        EXPECT_EQ(run("--script " + listOnly.string() + " --data-dir " + data).out, listed) << "the store kept them";
    }
}

TEST_F(MarblewickRunTest, ScreenshotsHaveTheFrameSizeAndThePictureFillsIt)
{
    struct Frame {
        int width;
        int height;
    };
    // Both sizes have the same 3:5 shape, one smaller and one larger than the 420x700 frame, so
    // the picture has to be scaled but needs no bars at the sides.
    for (const Frame frame : {Frame{300, 500}, Frame{600, 1000}}) {
        const std::string size = std::to_string(frame.width) + "x" + std::to_string(frame.height);
        const fs::path shot = _folder / (size + ".png");
        const fs::path script =
            writeScript("size.script", "scene loading\nframes 1\nscreenshot " + shot.string() + "\n");
        const RunResult result =
            run("--script " + script.string() + " --size " + size + " --data-dir " + dataDir("data"));
        ASSERT_EQ(result.status, 0) << result.err;
        SDL_Surface* loaded = IMG_Load(shot.c_str());
        ASSERT_NE(loaded, nullptr) << size;
        // Converted to a fixed format of 4 bytes a pixel, so that the reading below doesn't depend
        // on how the PNG was stored. The result is a new surface, and both have to be freed.
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, frame.width) << size;
        EXPECT_EQ(picture->h, frame.height) << size;
        // The loading scene's background reaches every corner.
        for (const auto& [x, y] :
             {std::pair{2, 2}, {frame.width - 3, 2}, {2, frame.height - 3}, {frame.width - 3, frame.height - 3}}) {
            // Rows are pitch bytes apart, which can be more than width times 4, so the row is
            // found by pitch and the pixel in it by x * 4. For 300x500 the points are (2, 2),
            // (297, 2), (2, 497) and (297, 497).
            const auto* row = static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch;
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + x * 4, 4);
            // The mask drops the alpha byte: an opaque black pixel is 0xff000000 and would
            // otherwise count as filled.
            EXPECT_NE(pixel & 0xffffff, 0u) << size << " at " << x << ", " << y;
        }
        SDL_FreeSurface(picture);
    }
}

TEST_F(MarblewickRunTest, ARunThatCannotDoACommandSaysSoAndEndsWith1)
{
    const fs::path script = writeScript("fails.script", "scene loading\nscreenshot /nonexistent/dir/x.png\ndump\n");
    const RunResult result = run("--script " + script.string() + " --data-dir " + dataDir("data"));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("line 2"), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << "the run went on";
}

TEST_F(MarblewickRunTest, AutoplayTakesTheCountedShotsThenPlaysToAResultPanel)
{
    const fs::path script =
        writeScript("autoplay.script", "scene classic 0\nframes 200\ndump\nautoplay 4\ndump\nautoplay\ndump\n");
    // The fixed seed makes the board and the shots the same each time, so the counts below are
    // stable.
    const RunResult result = run("--script " + script.string() + " --seed 5 --data-dir " + dataDir("data"));
    ASSERT_EQ(result.status, 0) << result.err;
    std::istringstream lines(result.out);
    std::string beforePlay, afterFour, afterAll;
    std::getline(lines, beforePlay);
    std::getline(lines, afterFour);
    std::getline(lines, afterAll);
    // Counts the places where the name stands in its quotes, so a longer name that merely contains
    // it isn't counted. Each search starts one character after the last find.
    const auto shots = [](const std::string& dump) {
        std::size_t count = 0;
        for (std::size_t at = dump.find("\"Shoot\""); at != std::string::npos; at = dump.find("\"Shoot\"", at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(shots(afterFour), 4u) << afterFour;
    EXPECT_NE(afterFour.find("\"flyingBubbles\":[]"), std::string::npos) << "the fourth shot has settled";
    // Played on until the level-completed or game-over panel shows.
    const bool resultShown = afterAll.find("\"winLayer\":true") != std::string::npos ||
                             afterAll.find("\"loseLayer\":true") != std::string::npos;
    EXPECT_TRUE(resultShown) << afterAll;
}

// The game plays in the design's band on a screen taller than the design
// (a phone upright), so the automatic player's shots give the same game there
// as in the default frame: its touches land where it aimed them.
TEST_F(MarblewickRunTest, AutoplayPlaysTheSameGameOnScreensTallerThanTheDesign)
{
    // The single dump comes 60 frames after the last shot and is the whole output, so it can be
    // parsed as one document below.
    const fs::path script = writeScript("tall.script", "scene timer 1\nframes 200\nautoplay 4\nframes 60\ndump\n");
    std::vector<rapidjson::Document> games;
    // The first size is the reference, with a height of 1.67 times its width; the other two are
    // about 2.16 and 2.17 times as tall as wide.
    for (const char* size : {"420x700", "390x844", "360x780"}) {
        const RunResult result = run("--script " + script.string() + " --seed 5 --size " + size + " --data-dir " +
                                     dataDir(size));
        ASSERT_EQ(result.status, 0) << size << ": " << result.err;
        // A rapidjson document can be moved but not copied, so it is made in the vector and parsed
        // there.
        games.emplace_back().Parse(result.out.c_str());
        ASSERT_TRUE(games.back().IsObject()) << size << ": " << result.out.substr(0, 200);
    }
    for (std::size_t i = 1; i < games.size(); ++i) {
        EXPECT_EQ(games[i]["frame"], games[0]["frame"]) << "the four shots took other frames";
        EXPECT_EQ(games[i]["score"], games[0]["score"]);
        EXPECT_TRUE(games[i]["boardBubbles"] == games[0]["boardBubbles"]) << "the board differs on screen " << i;
    }
}

TEST_F(MarblewickRunTest, AScriptRunRecordedReplaysTheSameGame)
{
    // The script's own inputs and the automatic player's, to the end of the run.
    const fs::path script = writeScript("play.script", "seed 4242\nscene timer 1\nframes 200\ntap 240 330\n"
                                                       "hold left 3\nkey right\nautoplay 6\nframes 40\ndump\n");
    const std::string recording = (_folder / "run.rec").string();
    // Both seeds are given on purpose: the recording must hold them in the order they took effect,
    // 99 from the option and then 4242 from the script, so that a replay ends up with the same
    // one.
    const RunResult played = run("--script " + script.string() + " --data-dir " + dataDir("a") + " --record " +
                                 recording + " --seed 99");
    ASSERT_EQ(played.status, 0) << played.err;
    const std::string text = readFile(recording);
    // The tap is written as what it did: down, one frame, up. The hold and key commands stay as
    // they are.
    EXPECT_EQ(text.rfind("# recorded by marblewick\n# frame 420x700\nseed 99\nseed 4242\nscene timer 1\nframes 200\n"
                         "down 240 330\nframes 1\nup 240 330\nhold left 3\nkey right\n",
                         0),
              0u)
        << text;
    // The automatic player's shots must be written as inputs; with the command itself in the
    // recording, the replay would be playing anew and not repeating.
    EXPECT_EQ(text.find("autoplay"), std::string::npos);

    // The recording carries no dump of its own, so one is added to give the single line that the
    // played run printed.
    const fs::path replay = writeScript("replay.script", text + "dump\n");
    const RunResult replayed = run("--script " + replay.string() + " --data-dir " + dataDir("b"));
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out);
    EXPECT_NE(played.out.find("\"frame\":"), std::string::npos);
}

TEST_F(MarblewickRunTest, ARecordingNamesTheFrameItWasPlayedInAndOneWithoutTheLineReplaysTheSame)
{
    const fs::path script = writeScript("play.script", "seed 7\nscene timer 1\nframes 200\nautoplay 2\ndump\n");
    const std::string recording = (_folder / "run.rec").string();
    const RunResult played =
        run("--script " + script.string() + " --data-dir " + dataDir("a") + " --size 480x700 --record " + recording);
    ASSERT_EQ(played.status, 0) << played.err;
    std::string text = readFile(recording);
    EXPECT_EQ(text.rfind("# recorded by marblewick\n# frame 480x700\n", 0), 0u) << text.substr(0, 80);
    // A recording of before the frame was written down has no such line.
    text.erase(text.find("# frame"), text.find('\n', text.find("# frame")) + 1 - text.find("# frame"));
    // The frame line has been cut out together with its line end, and the rest of the recording is
    // unchanged. The size then has to come from --size in the replay, equal to the one played in.
    const fs::path replay = writeScript("replay.script", text + "dump\n");
    const RunResult replayed = run("--script " + replay.string() + " --data-dir " + dataDir("b") + " --size 480x700");
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out);
}

TEST_F(MarblewickRunTest, TheDailyEntryOfTheTitlePlaysTheDaysGameAndItsOwnRecordingReplaysIt)
{
    // The entry sits between the play button and the round buttons and opens
    // the daily screen (whose first opening asks for a name: Cancel keeps the one
    // given), whose Play starts the game through a fade, as a player starts it.
    const fs::path script = writeScript("daily.script", "day 2027-01-04\nscene title launch\nframes 30\n"
                                                        "tap 240 410\nframes 40\ntap 340 315\nframes 2\ntap 96 70\n"
                                                        "frames 120\ndump\n"
                                                        "autoplay\nframes 5\ndump\nsettings\n");
    const RunResult played = run("--script " + script.string() + " --data-dir " + dataDir("a"));
    ASSERT_EQ(played.status, 0) << played.err;
    std::istringstream lines(played.out);
    // The script prints three lines in this order: the dump on entering the game, the dump after
    // autoplay, and the settings.
    std::string entered, won, settings;
    std::getline(lines, entered);
    std::getline(lines, won);
    std::getline(lines, settings);
    EXPECT_NE(entered.find("\"scene\":\"DailyModeScene\""), std::string::npos) << entered.substr(0, 200);
    rapidjson::Document game;
    game.Parse(won.c_str());
    ASSERT_TRUE(game.IsObject());
    EXPECT_EQ(game["rowsLeft"].GetInt(), 0);
    // No score server: the leaderboard panel says so.
    EXPECT_NE(won.find("\"Daily 2027-01-04 - your run: offline\""), std::string::npos);
    rapidjson::Document store;
    store.Parse(settings.c_str());
    ASSERT_TRUE(store.IsObject() && store.HasMember("DailyRun-1")) << settings.substr(0, 300);
    // The stored value is a header line followed by the recording of the run.
    const std::string kept = store["DailyRun-1"].GetString();
    // The header holds the day, the frames taken to clear the board, and the state of sending it.
    // With clearFrames at 1234 it would read "2027-01-04 1234 0 queued 0".
    EXPECT_EQ(kept.substr(0, kept.find('\n')),
              "2027-01-04 " + std::to_string(game["clearFrames"].GetInt()) + " 0 queued 0");

    // Skips the header and its line end, leaving the recording, which is then run as a script with
    // a store of its own.
    const fs::path replay = writeScript("replay.script", kept.substr(kept.find('\n') + 1) + "dump\n");
    const RunResult replayed = run("--script " + replay.string() + " --data-dir " + dataDir("b"));
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    rapidjson::Document again;
    again.Parse(replayed.out.c_str());
    ASSERT_TRUE(again.IsObject()) << replayed.out.substr(0, 200);
    // The same clearing frame and the same board show that the recording alone is enough to repeat
    // the game.
    EXPECT_EQ(again["clearFrames"].GetInt(), game["clearFrames"].GetInt());
    EXPECT_EQ(again["rowsLeft"].GetInt(), 0);
    EXPECT_EQ(again["boardBubbles"], game["boardBubbles"]);
}

TEST_F(MarblewickRunTest, NothingIsStoredForTheDailyChallengeBeforeItIsOpened)
{
    const fs::path script = writeScript("title.script", "scene title launch\nframes 30\nscene timer 1\n"
                                                        "autoplay 3\nsettings\n");
    const RunResult played = run("--script " + script.string() + " --data-dir " + dataDir("a"));
    ASSERT_EQ(played.status, 0) << played.err;
    // The script has no dump, so the output is the settings listing alone and a label on the
    // screen can't match. The opening quote ties the search to names that begin with Daily.
    EXPECT_EQ(played.out.find("\"Daily"), std::string::npos) << played.out;
}

} // namespace
