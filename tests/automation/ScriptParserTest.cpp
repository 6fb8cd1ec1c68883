/*
 * Hands script text to the parser and checks both halves of its result: the commands on success,
 * the error on failure. Commands come back in script order, so the tests find them by index, and
 * each command carries its own arguments in fields such as count, x, y, key, text or scene. A
 * refused script yields an error and no commands, even when earlier lines were fine. The scene
 * tests also ask SceneFactory which scenes exist, and the file tests go through parseFile, which
 * reports unreadable paths in the same result.
 */
#include "automation/ScriptParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Kind = ScriptCommand::Kind;

// 2028 is a leap year, so 29 February must pass a real calendar check; the table of bad lines
// below holds the other side, 30 February 2027. The date stays text in the command, while the
// scene line alone sets the Daily mode.
TEST(ScriptParserTest, TheDayOfTheDailyGameIsARealDate)
{
    const auto result = ScriptParser::parse("day 2028-02-29\nscene daily\n");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.commands[0].kind, Kind::Day);
    EXPECT_EQ(result.commands[0].text, "2028-02-29");
    EXPECT_EQ(result.commands[1].scene.game.mode, GameMode::Daily);
}

TEST(ScriptParserTest, ReadsEveryCommand)
{
    // The last two commands carry stray whitespace on purpose: a carriage return before the line
    // end, which must not stick to the screenshot's path, and blanks before quit.
    const auto result = ScriptParser::parse("# a comment\n"
                                            "\n"
                                            "seed -42\n"
                                            "scene loading\n"
                                            "frames 3\n"
                                            "down 240 100.5\n"
                                            "move 1e2 -3.25\n"
                                            "up 0 0\n"
                                            "tap 12.125 800\n"
                                            "key fire\n"
                                            "hold left 12\n"
                                            "text  two  spaces \n"
                                            "detach\n"
                                            "background\n"
                                            "foreground\n"
                                            "set GameSaved-Score-2 39999\n"
                                            "set SoundEnable false\n"
                                            "autoplay\n"
                                            "autoplay 5\n"
                                            "wait-http\n"
                                            "dump\n"
                                            "settings\n"
                                            "screenshot out/shot.png\r\n"
                                            "  quit\n");
    ASSERT_TRUE(result.ok()) << result.error;
    // One kind for each command line, in script order. The comment and the blank line give no
    // command, so seed is index 0. A line added in the middle of the script shifts each index used
    // below.
    const std::vector<Kind> kinds = {Kind::Seed,       Kind::Scene,      Kind::Frames,     Kind::Down, Kind::Move,
                                     Kind::Up,         Kind::Tap,        Kind::Key,        Kind::Hold, Kind::Text,
                                     Kind::Detach,     Kind::Background, Kind::Foreground, Kind::Set,  Kind::Set,
                                     Kind::Autoplay,   Kind::Autoplay,   Kind::WaitHttp,   Kind::Dump, Kind::Settings,
                                     Kind::Screenshot, Kind::Quit};
    // Stops the test on a wrong count, since the loop and the checks after it index commands
    // without looking at the size.
    ASSERT_EQ(result.commands.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(result.commands[i].kind, kinds[i]) << i;
    }
    const auto& c = result.commands;
    EXPECT_EQ(c[0].count, -42);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].scene.name, "loading");
    EXPECT_EQ(c[3].x, 240.0f);
    EXPECT_EQ(c[3].y, 100.5f);
    // Coordinates may have an exponent or a sign: 1e2 reads as 100.
    EXPECT_EQ(c[4].x, 100.0f);
    EXPECT_EQ(c[4].y, -3.25f);
    EXPECT_EQ(c[6].x, 12.125f);
    EXPECT_EQ(c[7].key, mw::KeyCode::Space);
    EXPECT_EQ(c[8].key, mw::KeyCode::LeftArrow);
    EXPECT_EQ(c[8].count, 12);
    // Just one blank separates the command from its text. Of the two blanks after the word text
    // the second is kept, and so is the one at the end of the line.
    EXPECT_EQ(c[9].text, " two  spaces ");
    EXPECT_EQ(c[13].text, "GameSaved-Score-2");
    // The value's type goes with the settings key: a score is an integer, SoundEnable a boolean
    // whose false is stored as 0.
    EXPECT_EQ(c[13].valueType, ScriptCommand::ValueType::Integer);
    EXPECT_EQ(c[13].value, 39999);
    EXPECT_EQ(c[14].valueType, ScriptCommand::ValueType::Boolean);
    EXPECT_EQ(c[14].value, 0);
    // A bare autoplay and one with a number share a kind, so hasCount must be read before count.
    EXPECT_FALSE(c[15].hasCount);
    EXPECT_TRUE(c[16].hasCount);
    EXPECT_EQ(c[16].count, 5);
    EXPECT_EQ(c[20].text, "out/shot.png");
}

TEST(ScriptParserTest, RefusesABadLineNamingItsNumber)
{
    struct Case {
        const char* line;
        const char* says;
    };
    // Each text in says is only a part of the message. Several lines sit just past a limit:
    // classic takes 0 to 2 here but not 3, puzzle takes 99 but not 100, and 99999999999 does not
    // fit in 32 bits. The words nan and inf are refused although common number readers accept
    // them, and textual shows that a command must match as a whole word, not by its beginning.
    const std::vector<Case> cases = {
        {"jump 3", "unknown command 'jump'"},
        {"scene nowhere", "unknown scene 'nowhere'"},
        {"frames", "malformed"},
        {"frames -1", "malformed"},
        {"frames 2.5", "malformed"},
        {"frames 10 20", "malformed"},
        {"down 1", "malformed"},
        {"down x 2", "malformed"},
        {"tap nan 3", "malformed"},
        {"move 1 inf", "malformed"},
        {"key jump", "malformed"},
        {"hold fire", "malformed"},
        {"hold fire -2", "malformed"},
        {"dump now", "malformed"},
        {"screenshot", "malformed"},
        {"set NoSuchKey 3", "unknown settings key 'NoSuchKey'"},
        {"set GameSaved-x 1", "unknown settings key"},
        {"set GameSaved-01 1", "unknown settings key"},
        {"set SoundEnable maybe", "malformed"},
        {"set GameSaved-Score-2 99999999999", "malformed"},
        {"seed", "malformed"},
        {"day", "malformed"},
        {"day 2027-02-30", "malformed"},
        {"day 2027-01-04 2027-01-05", "malformed"},
        {"autoplay -3", "malformed"},
        {"scene loading now", "malformed"},
        {"scene classic", "malformed"},
        {"scene classic 3", "malformed"},
        {"scene classic 1 later", "malformed"},
        {"scene timer -1", "malformed"},
        {"scene puzzle 100", "malformed"},
        {"scene title soon", "malformed"},
        {"textual", "unknown command 'textual'"},
    };
    for (const Case& c : cases) {
        // The bad line is always the third, after a good command and a comment, so the error must
        // say 3. The dump after it would be a valid command.
        const std::string script = std::string("frames 1\n# fine so far\n") + c.line + "\ndump\n";
        const auto result = ScriptParser::parse(script);
        EXPECT_FALSE(result.ok()) << c.line;
        // Refusal is all or nothing: frames 1 on the first line was valid, yet it must not be
        // handed out.
        EXPECT_TRUE(result.commands.empty()) << c.line;
        EXPECT_NE(result.error.find("script line 3: "), std::string::npos) << c.line << " -> " << result.error;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << c.line << " -> " << result.error;
    }
}

// What each scene line asks for: the title's launch flag, a mode's game.
TEST(ScriptParserTest, SceneArgumentsBecomeTheRequest)
{
    struct Case {
        const char* line;
        bool launch;
        GameRequest game;
    };
    // Fields not named keep the defaults of GameRequest, and the comparison covers them too. So
    // "scene classic 0" must leave continued unset, and title and editor must leave the whole
    // request at its defaults.
    const Case cases[] = {
        {"scene title launch", true, {}},
        {"scene title", false, {}},
        {"scene classic 2 continue", false, {.mode = GameMode::Endless, .difficulty = 2, .continued = true}},
        {"scene classic 0", false, {.mode = GameMode::Endless}},
        {"scene timer 1", false, {.mode = GameMode::Timer, .difficulty = 1}},
        {"scene puzzle 99", false, {.mode = GameMode::Puzzle, .level = 99}},
        {"scene editor", false, {}},
    };
    for (const Case& c : cases) {
        const auto result = ScriptParser::parse(std::string(c.line) + "\n");
        // Guards commands[0] below: a refused line has no commands, and the message then shows the
        // parser's error.
        ASSERT_EQ(result.commands.size(), 1u) << c.line << ": " << result.error;
        const SceneRequest& scene = result.commands[0].scene;
        EXPECT_EQ(scene.launch, c.launch) << c.line;
        EXPECT_TRUE(scene.game == c.game) << c.line;
    }
}

TEST(ScriptParserTest, ASceneThisBuildLacksIsRefusedByName)
{
    // Which names are checked depends on the build. Known scenes that the factory can find are
    // skipped, so with all of them present the loop checks nothing.
    for (const std::string_view name : SceneFactory::knownNames()) {
        if (SceneFactory::find(name) != nullptr) {
            continue;
        }
        // These modes need an argument, and without one the line would be malformed. A complete
        // line leaves the missing scene as the reason for the refusal.
        const std::string arguments = name == "classic" || name == "timer" ? " 1" : name == "puzzle" ? " 7" : "";
        const auto result = ScriptParser::parse("scene " + std::string(name) + arguments + "\n");
        EXPECT_NE(result.error.find("script line 1: this build has no scene '" + std::string(name) + "'"),
                  std::string::npos)
            << result.error;
    }
}

TEST(ScriptParserTest, AnUnreadableScriptFileIsAnError)
{
    // The message must hold the path, so that a user can tell which file could not be read.
    const auto result = ScriptParser::parseFile("/nonexistent/demo.script");
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("/nonexistent/demo.script"), std::string::npos);
}

// A directory, an endless device and a longer line than any script needs are
// each refused with a message, before anything runs.
TEST(ScriptParserTest, ADirectoryAnEndlessFileOrAHugeLineIsRefused)
{
    const std::string directory = std::filesystem::temp_directory_path().string();
    struct Case {
        std::string name;
        ScriptParser::Result result;
        std::string message;
    };
    const std::string hugeLine = "frames 1\n" + std::string(ScriptParser::kLongestLine + 1, '#') + "\nframes 1\n";
    // /dev/zero never ends and holds no line break, so parseFile has to give up by length; waiting
    // for the end of the file or of a line would hang the test.
    for (const Case& c : {Case{"directory", ScriptParser::parseFile(directory), directory + " is a directory"},
                          Case{"endless", ScriptParser::parseFile("/dev/zero"), "/dev/zero is longer than"},
                          Case{"huge line", ScriptParser::parse(hugeLine), "script line 2: longer than"}}) {
        EXPECT_FALSE(c.result.ok()) << c.name;
        EXPECT_TRUE(c.result.commands.empty()) << c.name;
        EXPECT_NE(c.result.error.find(c.message), std::string::npos) << c.name << ": " << c.result.error;
    }
    // The limit itself is still allowed: exactly kLongestLine characters pass, one more does not.
    EXPECT_TRUE(ScriptParser::parse("frames 1\n" + std::string(ScriptParser::kLongestLine, '#') + "\n").ok());
}

// A script saved by an editor that writes a byte-order mark reads as without it.
TEST(ScriptParserTest, AByteOrderMarkBeforeTheFirstLineIsSkipped)
{
    const auto parsed = ScriptParser::parse("\xEF\xBB\xBFscene title\nframes 2\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].kind, ScriptCommand::Kind::Scene);
    // The literal is split because a hex escape takes as many hex digits as follow, and the f of
    // frames is one. Before "scene" above no split is needed, as s is not a hex digit.
    EXPECT_FALSE(ScriptParser::parse("scene title\n\xEF\xBB\xBF"
                                     "frames 2\n")
                     .ok())
        << "only at the start";
}

// The escapes of a text command; a backslash before anything else stands.
TEST(ScriptParserTest, TextEscapesStandForTheirBytes)
{
    // The arguments are escaped once for C++ and once for the script: "a\\nb" is a, backslash, n,
    // b. A doubled backslash gives one backslash and uses it up, so the n after it stays a letter.
    // \x needs two hex digits; with one digit or with ZZ the characters stand as written.
    const std::pair<std::string, std::string> cases[] = {
        {"a\\nb", "a\nb"}, {"\\\\n", "\\n"},   {"\\t\\r", "\t\r"}, {"\\x41\\x7f", "A\x7f"},
        {"\\q", "\\q"},    {"end\\", "end\\"}, {"\\x4", "\\x4"},   {"\\xZZ", "\\xZZ"},
    };
    for (const auto& [argument, text] : cases) {
        EXPECT_EQ(ScriptParser::typedText(argument), text) << argument;
    }
}

} // namespace
