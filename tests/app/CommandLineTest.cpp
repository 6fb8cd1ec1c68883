#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLineTest, ReadsTheOptions) {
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
    EXPECT_TRUE(o.verbose);
    EXPECT_TRUE(o.runsHeadless()) << "a script without --window runs headless";
}

TEST(CommandLineTest, DefaultsToTheWindowAt420x700) {
    const auto result = CommandLine::parse(Arguments{});
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(result.options.runsHeadless());
    EXPECT_EQ(result.options.frameSize.width, 420);
    EXPECT_EQ(result.options.frameSize.height, 700);
    EXPECT_TRUE(CommandLine::parse(Arguments{"--script", "-", "--window"}).options.script.has_value());
    EXPECT_FALSE(CommandLine::parse(Arguments{"--script", "-", "--window"}).options.runsHeadless());
}

TEST(CommandLineTest, ABadOptionOrValueIsNamed) {
    struct Case {
        Arguments arguments;
        const char* names;
    };
    const std::vector<Case> cases = {
        {{"--fast"}, "--fast"},
        {{"-x"}, "-x"},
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
        {{"--ad-service", "http://host:99999"}, "--ad-service"},
        {{"--ad-service", "http://"}, "--ad-service"},
        {{"--headless=yes"}, "--headless"},
        {{"--window"}, "--window"},
        {{"--script", "a", "--window", "--headless"}, "--window"},
        {{"--record", "r.script", "--headless"}, "--record"},
    };
    for (const Case& c : cases) {
        const auto result = CommandLine::parse(c.arguments);
        EXPECT_FALSE(result.ok()) << c.arguments[0];
        EXPECT_NE(result.error.find(c.names), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line: " << result.error;
    }
}

} // namespace
