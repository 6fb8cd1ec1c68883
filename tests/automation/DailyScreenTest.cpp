// The daily challenge's screen against a score server of the test's own:
// every leaderboard entry is watched from its recording, frame by frame, with
// the player's input off and a tap or a key to leave; a recording that cannot
// be had or read gives a notice and the screen stays. The display name is
// asked at the first opening, typed, kept by the rule and sent with the runs.

#include "tests/automation/FakeScoreServer.h"
#include "tests/support/ExecutableFixture.h"
#include "tests/support/ShellRun.h"

#include "shell/DailyChallenge.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::FakeScoreServer;
using testsupport::RunResult;

constexpr const char* kDay = "2027-01-04";
// The entries' lines on the daily screen (480 x 800 design points).
constexpr const char* kFirstEntry = "240 754";
constexpr const char* kSecondEntry = "240 738";
constexpr const char* kThirdEntry = "240 722";

// The executable's daily screen run with scripts against a fake score server.
class DailyScreenTest : public testsupport::ExecutableFixture {
protected:
    // The lines the script printed.
    std::vector<std::string> play(const std::string& data, const std::string& script, const std::string& options = "")
    {
        const fs::path path = _folder / "run.script";
        std::ofstream(path, std::ios::binary) << script;
        const RunResult result = testsupport::runShell(_executable.string() + " --script " + path.string() +
                                                           " --data-dir " + (_folder / data).string() + " " + options,
                                                       _folder);
        EXPECT_EQ(result.status, 0) << result.err;
        _err = result.err;
        std::vector<std::string> lines;
        std::istringstream out(result.out);
        for (std::string line; std::getline(out, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    static rapidjson::Document json(const std::string& line)
    {
        rapidjson::Document document;
        document.Parse(line.c_str());
        EXPECT_TRUE(document.IsObject()) << line.substr(0, 200);
        return document;
    }
    static bool shows(const rapidjson::Document& dump, const std::string& text)
    {
        for (const auto& label : dump["labels"].GetArray()) {
            if (std::string(label.GetString()).find(text) != std::string::npos) return true;
        }
        return false;
    }
    // A daily game won by the automatic player: its closing dump and its recording.
    std::pair<std::string, std::string> wonGame()
    {
        const auto lines = play("player", std::string("day ") + kDay + "\nscene daily\nframes 1\nautoplay\ndump\nsettings\n");
        const rapidjson::Document store = json(lines.at(1));
        const std::string kept = store["DailyRun-1"].GetString();
        return {lines.at(0), kept.substr(kept.find('\n') + 1)};
    }
    // Opens the daily screen, touches an entry and waits until it was fetched.
    // The first opening asks for a name: its Cancel (where the screen has nothing).
    static std::string openAndTouch(const char* entry)
    {
        return std::string("day ") + kDay + "\nscene dailyboard\nframes 2\ntap 340 315\nframes 2\nwait-http\ntap " +
               entry + "\nframes 2\nwait-http\n";
    }

    std::string _err;
    FakeScoreServer _server;
};

TEST_F(DailyScreenTest, AnEntryPlaysTheRunBackExactlyAndATapLeavesForTheDailyScreen)
{
    const auto [won, recording] = wonGame();
    const rapidjson::Document original = json(won);
    ASSERT_EQ(original["rowsLeft"].GetInt(), 0);
    const int frames = original["clearFrames"].GetInt();
    _server.setEntries({{1, "Ada", frames, 7}});
    _server.setRecording(7, recording);

    // The player's taps on the board while watching do not shoot: the first one leaves.
    const auto lines = play("watcher", openAndTouch(kFirstEntry) + "frames 31\ndump\nframes " +
                                           std::to_string(frames + 400) + "\ndump\nscreenshot " +
                                           (_folder / "watch.png").string() + "\ntap 240 400\nframes 3\ndump\nsettings\n",
                            "--score-server " + _server.url());
    ASSERT_EQ(lines.size(), 4u) << _err;
    const rapidjson::Document started = json(lines[0]);
    EXPECT_STREQ(started["scene"].GetString(), "DailyModeScene");
    EXPECT_TRUE(started["watching"].GetBool());
    EXPECT_TRUE(shows(started, "Watching Ada - tap to leave"));
    const rapidjson::Document watched = json(lines[1]);
    EXPECT_EQ(watched["clearFrames"].GetInt(), frames);
    EXPECT_EQ(watched["rowsLeft"].GetInt(), 0);
    EXPECT_EQ(watched["score"], original["score"]);
    EXPECT_EQ(watched["boardBubbles"], original["boardBubbles"]);
    EXPECT_TRUE(fs::file_size(_folder / "watch.png") > 0);
    const rapidjson::Document left = json(lines[2]);
    EXPECT_STREQ(left["scene"].GetString(), "DailyPanelScene");
    EXPECT_TRUE(shows(left, "1.  Ada  "));
    EXPECT_TRUE(shows(left, "Daily 2027-01-04 - your run: none yet")) << "the watcher has played no run";
    // Watching sends nothing, queues no run and keeps no record.
    const rapidjson::Document store = json(lines[3]);
    EXPECT_FALSE(store.HasMember("DailyRun-1"));
    EXPECT_FALSE(store.HasMember("DailyRunCount"));
    for (const auto& member : store.GetObject()) {
        EXPECT_EQ(std::string(member.name.GetString()).find("TimerHighScore"), std::string::npos)
            << member.name.GetString();
    }
}

// A run recorded in the window's default frame plays back the same on a
// phone's screen, taller than the design: there the visible area starts below
// the scene's origin, and the recorded touches are where the scenes got them.
TEST_F(DailyScreenTest, AnEntryPlaysBackTheSameOnAScreenTallerThanTheDesign)
{
    const auto [won, recording] = wonGame();
    const rapidjson::Document original = json(won);
    const int frames = original["clearFrames"].GetInt();
    _server.setEntries({{1, "Ada", frames, 7}});
    _server.setRecording(7, recording);
    // At 390 x 844 the visible area is 480 x 1038.77: the name dialog's Cancel
    // sits 85 points below its middle, the first entry 46 below its top.
    const auto lines = play("watcher",
                            std::string("day ") + kDay + "\nscene dailyboard\nframes 2\ntap 340 434.38\nframes 2\n" +
                                "wait-http\ntap 240 992.77\nframes 2\nwait-http\nframes " +
                                std::to_string(frames + 400) + "\ndump\n",
                            "--size 390x844 --score-server " + _server.url());
    ASSERT_EQ(lines.size(), 1u) << _err;
    const rapidjson::Document watched = json(lines[0]);
    EXPECT_TRUE(watched["watching"].GetBool());
    EXPECT_EQ(watched["clearFrames"].GetInt(), frames);
    EXPECT_EQ(watched["rowsLeft"].GetInt(), 0);
    EXPECT_EQ(watched["score"], original["score"]);
    EXPECT_EQ(watched["boardBubbles"], original["boardBubbles"]);
}

TEST_F(DailyScreenTest, KeysAndAbsencesOfThePlayerLeaveOrPauseNothingButTheWatch)
{
    const auto [won, recording] = wonGame();
    (void)won;
    _server.setEntries({{1, "Ada", 100, 7}});
    _server.setRecording(7, recording);
    // Losing the focus would pause a game in play; a watch plays on. Any key leaves.
    const auto lines = play("watcher", openAndTouch(kFirstEntry) + "frames 400\nfocus-lost\nframes 30\ndump\n" +
                                           "key fire\nframes 3\ndump\n",
                            "--score-server " + _server.url());
    ASSERT_EQ(lines.size(), 2u) << _err;
    const rapidjson::Document watching = json(lines[0]);
    EXPECT_TRUE(watching["watching"].GetBool());
    EXPECT_FALSE(watching["paused"].GetBool());
    EXPECT_FALSE(watching["pauseLayer"].GetBool());
    EXPECT_STREQ(json(lines[1])["scene"].GetString(), "DailyPanelScene");
}

TEST_F(DailyScreenTest, ARecordingThatCannotBeHadOrReadGivesANoticeAndTheScreenStays)
{
    struct Case {
        const char* entry;
        const char* recording; // null: none on the server
        const char* notice;
    };
    const Case cases[] = {
        {kFirstEntry, "frames 10\nscreenshot shot.png\n", "Cannot watch: the recording is damaged"},
        {kSecondEntry, "frames 10\nbogus 1 2\n", "Cannot watch: the recording is damaged"},
        {kThirdEntry, nullptr, "Cannot watch: the score server has no recording of this run (404)"},
    };
    _server.setEntries({{1, "Forged", 100, 1}, {2, "Garbled", 110, 2}, {3, "Gone", 120, 3}});
    for (long long run = 1; run <= 2; ++run) {
        _server.setRecording(run, cases[run - 1].recording);
    }
    for (const Case& c : cases) {
        const auto lines = play("watcher", openAndTouch(c.entry) + "frames 40\ndump\n", "--score-server " + _server.url());
        ASSERT_EQ(lines.size(), 1u) << _err;
        const rapidjson::Document dump = json(lines[0]);
        EXPECT_STREQ(dump["scene"].GetString(), "DailyPanelScene") << c.entry;
        EXPECT_TRUE(shows(dump, c.notice)) << c.entry << ": " << lines[0].substr(0, 400);
    }
    // Without a server nothing can be fetched: the screen says offline and stays.
    const auto lines = play("watcher", openAndTouch(kFirstEntry) + "dump\n");
    EXPECT_TRUE(shows(json(lines.at(0)), "offline"));
}

// The name dialog's OK and Cancel, the screen's Name and Play buttons.
constexpr const char* kOk = "140 315";
constexpr const char* kName = "240 70";
constexpr const char* kPlay = "96 70";

TEST_F(DailyScreenTest, TheNameIsAskedAtTheFirstOpeningTypedKeptByTheRuleAndSentWithTheRuns)
{
    const std::string open = std::string("day ") + kDay + "\nscene dailyboard\nframes 2\ndump\n";
    const auto typed = [](const std::string& text) { return "text " + text + "\nframes 1\ntap " + kOk + "\nframes 2\ndump\n"; };
    auto lines = play("player", open + typed("Ada!") + typed("Ada Lovelace") + "settings\n");
    ASSERT_EQ(lines.size(), 4u) << _err;
    const rapidjson::Document asked = json(lines[0]);
    EXPECT_TRUE(asked["nameDialog"].GetBool());
    EXPECT_TRUE(shows(asked, "Your name on the leaderboard"));
    const rapidjson::Document refused = json(lines[1]);
    EXPECT_TRUE(refused["nameDialog"].GetBool()) << "a name outside the rule is not taken";
    EXPECT_TRUE(shows(refused, "Only letters, digits, spaces, - and _"));
    EXPECT_STRNE(refused["name"].GetString(), "Ada!");
    const rapidjson::Document named = json(lines[2]);
    EXPECT_FALSE(named["nameDialog"].GetBool());
    EXPECT_STREQ(named["name"].GetString(), "Ada Lovelace");
    EXPECT_TRUE(shows(named, "Playing as Ada Lovelace"));
    const rapidjson::Document store = json(lines[3]);
    EXPECT_STREQ(store["DailyName"].GetString(), "Ada Lovelace");
    EXPECT_TRUE(store["DailyNameAsked"].GetBool());

    // Asked once: the next opening shows the screen; its Name button asks
    // again, the back key cancels, and a game played goes out under the name.
    lines = play("player", open + "tap " + kName + "\nframes 2\ndump\nkey back\nframes 2\ndump\ntap " + kPlay +
                               "\nframes 40\nautoplay\nframes 2\nwait-http\n",
                 "--score-server " + _server.url());
    ASSERT_EQ(lines.size(), 3u) << _err;
    EXPECT_FALSE(json(lines[0])["nameDialog"].GetBool());
    EXPECT_TRUE(json(lines[1])["nameDialog"].GetBool());
    const rapidjson::Document cancelled = json(lines[2]);
    EXPECT_FALSE(cancelled["nameDialog"].GetBool());
    EXPECT_STREQ(cancelled["scene"].GetString(), "DailyPanelScene") << "the back key closed the dialog only";
    const std::vector<std::string> sent = _server.submissions();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_STREQ(json(sent[0])["name"].GetString(), "Ada Lovelace");
}

TEST_F(DailyScreenTest, TheDayComesFromTheScoreServerAndWithoutAGoodAnswerTheGameComputesToday)
{
    const auto answer = [](const std::string& day, long seed, int rules) {
        return R"({"day": ")" + day + R"(", "seed": )" + std::to_string(seed) + R"(, "rules": )" +
               std::to_string(rules) + "}";
    };
    const std::string served = "2026-12-31";
    const std::string today = DailyChallenge::today();
    struct Case {
        int status;
        std::string body;
        std::string played;
    };
    const Case cases[] = {
        {200, answer(served, DailyChallenge::seedFor(served), DailyChallenge::kRulesVersion), served},
        {404, R"({"error": "no such path"})", today},
        {503, R"({"error": "the database cannot be reached"})", today},
        {200, "the day is", today},
        {200, R"({"day": 20261231, "seed": 1, "rules": 1})", today},
        {200, answer("2026-02-30", DailyChallenge::seedFor("2026-02-30"), DailyChallenge::kRulesVersion), today},
        {200, answer(served, DailyChallenge::seedFor(served, 2), 2), today},
        {200, answer(served, DailyChallenge::seedFor(served) + 1, DailyChallenge::kRulesVersion), today},
    };
    // The answer is waited for with frames running; the screen, then the game, play its day.
    const std::string script = std::string("frames 2\nwait-http\nscene dailyboard\nframes 2\ndump\ntap 340 315\n") +
                               "frames 2\ntap " + kPlay + "\nframes 40\ndump\n";
    for (const Case& c : cases) {
        _server.setDaily(c.status, c.body);
        const int asked = _server.dailyAsked();
        const auto lines = play("player", script, "--score-server " + _server.url());
        ASSERT_EQ(lines.size(), 2u) << _err;
        EXPECT_GT(_server.dailyAsked(), asked);
        EXPECT_STREQ(json(lines[0])["day"].GetString(), c.played.c_str()) << c.body;
        const rapidjson::Document game = json(lines[1]);
        EXPECT_STREQ(game["scene"].GetString(), "DailyModeScene");
        EXPECT_STREQ(game["day"].GetString(), c.played.c_str()) << c.body;
    }
    // Without a server the game plays today; a script's day goes before the server's.
    EXPECT_STREQ(json(play("player", script).at(0))["day"].GetString(), today.c_str());
    const auto chosen = play("player", std::string("day ") + kDay + "\n" + script, "--score-server " + _server.url());
    EXPECT_STREQ(json(chosen.at(1))["day"].GetString(), kDay);
}

} // namespace
