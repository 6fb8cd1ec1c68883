/*
 * Checks CommandLine::parse by handing it argument lists, without a program name in front, and
 * looking at the options it filled in or at its error text. Tables of cases cover the accepted
 * spellings, the exact wording of refusals, and the bad values whose error must name the culprit.
 * The usage and version texts are checked as plain strings.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLineTest, ReadsTheOptions)
{
    // Values come both as a word of their own and after '='. The -7 is read as the value of --seed
    // although it starts with a dash.
    const auto result = CommandLine::parse(Arguments{"--script", "demo.script", "--size=480x800", "--seed", "-7",
                                                     "--data-dir", "/tmp/d", "--assets", "maps", "--ad-service",
                                                     "http://127.0.0.1:8080", "--editor", "--verbose"});
    ASSERT_TRUE(result.ok()) << result.error;
    const CommandLineOptions& o = result.options;
    EXPECT_EQ(o.script, "demo.script");
    EXPECT_EQ(o.frameSize.width, 480);
    EXPECT_EQ(o.frameSize.height, 800);
    EXPECT_EQ(o.seed, -7);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "maps");
    EXPECT_EQ(o.adServiceUrl, "http://127.0.0.1:8080");
    EXPECT_TRUE(o.editor);
    EXPECT_EQ(o.verbosity, CommandLineOptions::Verbosity::Verbose);
    EXPECT_TRUE(o.runsHeadless()) << "a script without --window runs headless";
}

TEST(CommandLineTest, DefaultsToTheWindowAt420x700)
{
    const auto result = CommandLine::parse(Arguments{});
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(result.options.runsHeadless());
    EXPECT_EQ(result.options.frameSize.width, 420);
    EXPECT_EQ(result.options.frameSize.height, 700);
    // A lone "-" counts as a value for --script. A script by itself means a headless run, and
    // --window overrides that.
    EXPECT_TRUE(CommandLine::parse(Arguments{"--script", "-", "--window"}).options.script.has_value());
    EXPECT_FALSE(CommandLine::parse(Arguments{"--script", "-", "--window"}).options.runsHeadless());
}

TEST(CommandLineTest, ReadsOptionsAsGetoptLongDoes)
{
    struct Case {
        Arguments arguments;
        // A predicate instead of an expected value lets each row look at different fields, or at
        // several at once.
        std::function<bool(const CommandLineOptions&)> holds;
        const char* what;
    };
    using O = CommandLineOptions;
    // "--scr" is long enough to be unique, as "--sc" would fit both --script and --score-server;
    // "--hea" likewise parts --headless from --help. In the --data-dir row the next word is taken
    // as the value whatever it looks like, so headless must stay false.
    const std::vector<Case> cases = {
        {{"--scr", "a.script"}, [](const O& o) { return o.script == "a.script"; }, "a unique abbreviation"},
        {{"--score-server", "http://127.0.0.1:8080"},
         [](const O& o) { return o.scoreServerUrl == "http://127.0.0.1:8080"; },
         "--score-server"},
        {{"--hea"}, [](const O& o) { return o.headless; }, "an abbreviated flag"},
        {{"--seed=-3"}, [](const O& o) { return o.seed == -3; }, "a value after '='"},
        {{"--data-dir", "--headless"},
         [](const O& o) { return o.dataDir == "--headless" && !o.headless; },
         "a value that looks like an option"},
        {{"-h"}, [](const O& o) { return o.help; }, "-h"},
        {{"-V"}, [](const O& o) { return o.version; }, "-V"},
        {{"-hV"}, [](const O& o) { return o.help && o.version; }, "short options together"},
        {{"--headless", "--"}, [](const O& o) { return o.headless; }, "-- ends the options"},
        {{"--verbose"}, [](const O& o) { return o.verbosity == O::Verbosity::Verbose; }, "--verbose"},
        {{"--verbose", "--quiet"}, [](const O& o) { return o.verbosity == O::Verbosity::Quiet; }, "the last wins"},
        {{}, [](const O& o) { return o.verbosity == O::Verbosity::Normal && !o.sizeChosen; }, "the defaults"},
        {{"--size", "480x800"}, [](const O& o) { return o.sizeChosen; }, "--size chooses"},
    };
    for (const Case& c : cases) {
        const auto result = CommandLine::parse(c.arguments);
        // Stops at the first refused row, because the predicate would otherwise judge the options
        // of a failed parse.
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.error;
        EXPECT_TRUE(c.holds(result.options)) << c.what;
    }
}

TEST(CommandLineTest, RefusalsReadAsTheCLibraryWordsThem)
{
    struct Case {
        Arguments arguments;
        std::string error;
    };
    // The texts are compared whole, so rewording a message or reordering the options that begin
    // with "--s" breaks a row. In "-hz" the h is accepted and only the z is named. After "--" even
    // "--headless" is an ordinary argument, and those are refused.
    const std::vector<Case> cases = {
        {{"--x"}, "unrecognized option '--x'"},
        {{"--fast=1"}, "unrecognized option '--fast'"},
        {{"--s"}, "option '--s' is ambiguous; possibilities: '--script' '--size' '--seed' '--score-server'"},
        {{"--size"}, "option '--size' requires an argument"},
        {{"--headless=yes"}, "option '--headless' doesn't allow an argument"},
        {{"-z"}, "invalid option -- 'z'"},
        {{"-hz"}, "invalid option -- 'z'"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--", "--headless"}, "unexpected argument '--headless'"},
        {{"--size", "12"}, "invalid argument '12' for '--size'"},
    };
    for (const Case& c : cases) {
        // arguments[0] labels a failure, so each row needs at least one argument.
        EXPECT_EQ(CommandLine::parse(c.arguments).error, c.error) << c.arguments[0];
    }
}

TEST(CommandLineTest, TheHelpStartsWithUsageAndFitsIn79Columns)
{
    const std::string help = CommandLine::usage();
    // rfind with position 0 can match only at the very start, so this is a starts-with test.
    EXPECT_EQ(help.rfind("Usage: marblewick", 0), 0u);
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        // getline has removed the line break, so 79 is the length of the text alone. size() counts
        // bytes, so a character outside ASCII would count more than once.
        EXPECT_LE(line.size(), 79u) << line;
    }
    for (const char* option : {"--headless", "--script", "--window", "--size", "--seed", "--data-dir", "--assets",
                               "--record", "--editor", "--ad-service", "--verbose", "--quiet", "--help", "--version"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    const std::string version = CommandLine::versionText("1.2.3");
    // The line break in the expected text shows that nothing follows the version number on the
    // first line.
    EXPECT_EQ(version.rfind("marblewick 1.2.3\n", 0), 0u) << version;
    EXPECT_NE(version.find("Copyright"), std::string::npos);
    EXPECT_NE(version.find("MIT"), std::string::npos);
}

TEST(CommandLineTest, ABadOptionOrValueIsNamed)
{
    struct Case {
        Arguments arguments;
        // Text the error must contain: the long option's name, or the quoted letter of a short
        // one.
        const char* names;
    };
    // A size needs two positive numbers within a limit and nothing after them: "0x700" has a zero
    // width and "420x700px" a tail. The twenty-digit seed exceeds the largest 64-bit integer,
    // about 9.2 times 10 to the 18th, and port 99999 is above 65535. The last three rows use
    // options that are valid by themselves but refused for what accompanies them or is lacking:
    // --window without a script, or with --headless, and --record with --headless.
    const std::vector<Case> cases = {
        {{"--fast"}, "--fast"},
        {{"-x"}, "'x'"},
        {{"--size"}, "--size"},
        {{"--size", "420"}, "--size"},
        {{"--size", "0x700"}, "--size"},
        {{"--size", "420x-7"}, "--size"},
        {{"--size", "99999x700"}, "--size"},
        {{"--size", "420x700px"}, "--size"},
        {{"--seed", "twelve"}, "--seed"},
        {{"--seed", "99999999999999999999"}, "--seed"},
        {{"--script="}, "--script"},
        {{"--ad-service", "ftp://host"}, "--ad-service"},
        {{"--score-server", "file:///etc"}, "--score-server"},
        {{"--ad-service", "http://host:99999"}, "--ad-service"},
        {{"--ad-service", "http://"}, "--ad-service"},
        {{"--headless=yes"}, "--headless"},
        {{"--window"}, "--window"},
        {{"--script", "a", "--window", "--headless"}, "--window"},
        {{"--record", "r.script", "--headless"}, "--record"},
    };
    for (const Case& c : cases) {
        const auto result = CommandLine::parse(c.arguments);
        // An EXPECT lets the remaining rows run after a failure, so one run shows every value that
        // was wrongly accepted.
        EXPECT_FALSE(result.ok()) << c.arguments[0];
        EXPECT_NE(result.error.find(c.names), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line: " << result.error;
    }
}

} // namespace
