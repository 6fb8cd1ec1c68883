/*
 * Runs the score server as real processes and checks what a client sees over HTTP. A submitted run
 * gets a 202 and an id at once; its verdict comes later from a verifier process, so tests that
 * need one start the verifier and poll with waitForVerdict. Tests of what the API accepts leave
 * the verifier out and count rows in the runs table instead. The last test also drives the game
 * itself, whose data folder carries its runs from one start to the next. The fixture is built anew
 * for each test, so rows don't carry over.
 */
#include "tests/server/ServerFixture.h"

#include <algorithm>

namespace servertest {
namespace {

// Some paths and labels below spell this day out again, so a change here must be made there too.
// The forgery test also needs it to differ from 2027-01-05.
constexpr const char* kDay = "2027-01-04";

// A recording made different (a comment in its opening) without changing the game it plays.
DailyRun variant(DailyRun run, int number)
{
    // With number 1, "frames 100\n" becomes "# take 1\nframes 100\n". The text differs, so the
    // server stores a new run, while the claimed frames and score stay as they were.
    run.recording = "# take " + std::to_string(number) + "\n" + run.recording;
    return run;
}

// Posts a run and returns its id, or -1 when there is no answer or no "run" in it. A status other
// than 202 fails the test, but the body is still parsed.
long long submit(httplib::Client& c, const std::string& body)
{
    const auto answer = c.Post("/v1/runs", body, "application/json");
    // An EXPECT with an explicit return, because gtest's ASSERT macros work only in functions that
    // return void.
    EXPECT_TRUE(answer);
    if (!answer) {
        return -1;
    }
    EXPECT_EQ(answer->status, 202) << answer->body;
    const rapidjson::Document json = parseJson(answer->body);
    return json.IsObject() && json.HasMember("run") ? json["run"].GetInt64() : -1;
}

TEST_F(ScoreServerTest, ARunPlayedInTheGameIsProvenAndRanked)
{
    const int port = startApi();
    startVerifier();
    const DailyRun fast = playDaily(kDay);
    const DailyRun slow = playDaily(kDay, 300);
    // The expected ranks rest on these two checks: with equal frames all three runs would tie at
    // rank 1.
    ASSERT_GT(fast.frames, 0);
    ASSERT_GT(slow.frames, fast.frames);
    httplib::Client c = client(port);
    const long long ann = submit(c, runBody(fast, "player-ann-0001", "Ann"));
    const long long bob = submit(c, runBody(slow, "player-bob-0002", "Bob"));
    // Cat sends the very recording that Ann sent. It still makes a run of its own, because the
    // player differs, and that gives the tie.
    const long long cat = submit(c, runBody(fast, "player-cat-0003", "Cat_3"));

    // Fewer frames rank higher. Ann and Cat share rank 1, and Bob comes third, not second, because
    // two runs are ahead of his.
    const std::map<long long, long long> ranks{{ann, 1}, {cat, 1}, {bob, 3}};
    // Every verdict must be in before a rank is compared. If Bob's rank were read while Cat's run
    // was still pending, it would be 2.
    for (const auto& [run, rank] : ranks) {
        const rapidjson::Document state = waitForVerdict(port, run);
        // gtest evaluates the streamed text only when the check fails. That matters here, since a
        // proven run has a null reason and GetString needs a string.
        ASSERT_STREQ(state["status"].GetString(), "proven") << state["reason"].GetString();
    }
    // Ties share a rank; the ranks are those of all the day's proven runs now.
    for (const auto& [run, rank] : ranks) {
        const rapidjson::Document state = waitForVerdict(port, run);
        EXPECT_EQ(state["rank"].GetInt64(), rank) << run;
        EXPECT_TRUE(state["reason"].IsNull());
    }

    // The "around" player is the one described under "own" in the answer; without it, as in the
    // limit=1 request below, "own" is null.
    const auto board = c.Get("/v1/leaderboard/2027-01-04?limit=20&around=player-bob-0002");
    ASSERT_TRUE(board && board->status == 200);
    const rapidjson::Document json = parseJson(board->body);
    ASSERT_EQ(json["entries"].Size(), 3u);
    // Ann and Cat tie, and Ann, whose run was sent first, is expected at the head of the list.
    EXPECT_STREQ(json["entries"][0]["name"].GetString(), "Ann");
    EXPECT_EQ(json["entries"][0]["frames"].GetInt(), fast.frames);
    EXPECT_STREQ(json["entries"][2]["name"].GetString(), "Bob");
    EXPECT_EQ(json["entries"][2]["rank"].GetInt(), 3);
    EXPECT_EQ(json["entries"][2]["run"].GetInt64(), bob);
    EXPECT_EQ(json["own"]["rank"].GetInt(), 3);
    EXPECT_EQ(json["players"].GetInt(), 3);

    const auto limited = c.Get("/v1/leaderboard/2027-01-04?limit=1");
    ASSERT_TRUE(limited && limited->status == 200);
    EXPECT_EQ(parseJson(limited->body)["entries"].Size(), 1u);
    EXPECT_TRUE(parseJson(limited->body)["own"].IsNull());

    // Bob's recording is the one asked for because it differs from the one Ann and Cat share, so
    // handing back the wrong run would show. It must come back byte for byte.
    const auto recording = c.Get(("/v1/runs/" + std::to_string(bob) + "/recording").c_str());
    ASSERT_TRUE(recording && recording->status == 200);
    EXPECT_EQ(recording->body, slow.recording);
}

// Each forgery is well formed, so the API takes it with a 202. Only the verifier's replay finds
// that the claim and the game don't agree.
TEST_F(ScoreServerTest, ForgedClaimsAreRefused)
{
    const int port = startApi();
    startVerifier();
    const DailyRun honest = playDaily(kDay);
    const DailyRun otherDay = playDaily("2027-01-05");
    ASSERT_GT(honest.frames, 0);
    ASSERT_GT(otherDay.frames, 0);

    DailyRun otherScore = honest;
    otherScore.score += 10;
    DailyRun otherFrames = honest;
    otherFrames.frames -= 60;
    // The inputs come from a real game of the next day but are claimed for kDay. The replay plays
    // the claimed day's board, where they don't lead to a clear.
    DailyRun otherSeed = otherDay;
    otherSeed.day = kDay;
    DailyRun truncated = honest;
    truncated.recording = honest.recording.substr(0, honest.recording.size() / 2);
    // Cuts back to the last whole line, so that the replay fails for want of inputs and not over a
    // broken command. For example, "frames 10\ntap 24" becomes "frames 10\n".
    truncated.recording.resize(truncated.recording.rfind('\n') + 1);
    // The text beside each forgery must appear in the verdict's reason, which shows that the run
    // was refused for the intended cause.
    const std::vector<std::pair<DailyRun, std::string>> forgeries{{otherScore, "scored"},
                                                             {otherFrames, "frames"},
                                                             {otherSeed, "clear"},
                                                             {truncated, "clear"}};
    httplib::Client c = client(port);
    std::vector<long long> runs;
    for (std::size_t i = 0; i < forgeries.size(); ++i) {
        runs.push_back(submit(c, runBody(forgeries[i].first, "forger-" + std::to_string(1000 + i))));
    }
    for (std::size_t i = 0; i < forgeries.size(); ++i) {
        const rapidjson::Document state = waitForVerdict(port, runs[i]);
        ASSERT_STREQ(state["status"].GetString(), "refused") << i;
        EXPECT_NE(std::string(state["reason"].GetString()).find(forgeries[i].second), std::string::npos)
            << state["reason"].GetString();
        EXPECT_TRUE(state["rank"].IsNull());
    }
    // Refused runs stay off the board, so the day is an empty list with status 200, not an error.
    const auto board = c.Get("/v1/leaderboard/2027-01-04");
    ASSERT_TRUE(board && board->status == 200);
    EXPECT_EQ(parseJson(board->body)["entries"].Size(), 0u);
}

// No verifier is needed, because a repeat is recognised when it is submitted. Player and recording
// together identify a run; the name does not count, so sending it again as "Renamed" gives the
// first id.
TEST_F(ScoreServerTest, TheSameRunSentAgainIsTheSameRun)
{
    const int port = startApi();
    const DailyRun run = playDaily(kDay);
    httplib::Client c = client(port);
    const long long first = submit(c, runBody(run, "player-dup-0001"));
    EXPECT_EQ(submit(c, runBody(run, "player-dup-0001")), first);
    EXPECT_EQ(submit(c, runBody(run, "player-dup-0001", "Renamed")), first);
    // Another player's, or another recording, is a run of its own.
    EXPECT_NE(submit(c, runBody(run, "player-dup-0002")), first);
    EXPECT_NE(submit(c, runBody(variant(run, 1), "player-dup-0001")), first);
    // Five submissions leave three rows: the first run, the other player's, and the changed
    // recording.
    EXPECT_EQ(_cluster.count("SELECT count(*) FROM runs"), 3);
}

// Every bad body differs from one good body in a single respect, apart from those that replace it
// whole. No verifier runs, so the claimed frames need not be true.
TEST_F(ScoreServerTest, BadRequestsAreAnsweredAndChangeNothing)
{
    const int port = startApi();
    DailyRun run;
    run.day = kDay;
    run.recording = "# recorded by marblewick\nseed 1\nscene timer 1\nframes 200\ntap 240 330\nframes 100\n";
    run.frames = 100;
    const std::string good = runBody(run, "player-bad-0001");
    // Changes a copy of the run before the body is built, for faults in the run's own values. The
    // result is still valid JSON.
    const auto with = [&run](auto change) {
        DailyRun changed = run;
        change(changed);
        return runBody(changed, "player-bad-0001");
    };
    // Edits the finished JSON text, for faults runBody can't produce. If "from" is not in the
    // body, find gives npos and replace throws out_of_range, so a change in runBody's format stops
    // the test instead of posting the good body unnoticed.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string body = good;
        body.replace(body.find(from), from.size(), to);
        return body;
    };
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    // The sizes lie just past their limits: 30 minutes at 60 frames a second is 108000 frames, and
    // the recording already holds some before that many are added. The NUL case passes the length
    // 10 to std::string, because a plain C string would end before the NUL. 2027 is not a leap
    // year, so it has no 29 February.
    const std::vector<Case> cases{
        {"malformed JSON", "{\"day\": ", 400},
        {"not an object", "[1, 2]", 400},
        {"rules as a text", replaced("\"rules\":1", "\"rules\":\"1\""), 400},
        {"frames as a text", replaced("\"frames\":100", "\"frames\":\"100\""), 400},
        {"score negative", replaced("\"score\":0", "\"score\":-1"), 400},
        {"no recording", replaced("\"recording\"", "\"recorded\""), 400},
        {"another rules version", runBody(run, "player-bad-0001", "Tester", 2), 409},
        {"name with a '!'", runBody(run, "player-bad-0001", "Ann!"), 400},
        {"name of 17", runBody(run, "player-bad-0001", "Abcdefghijklmnopq"), 400},
        {"name of spaces", runBody(run, "player-bad-0001", "   "), 400},
        {"empty name", runBody(run, "player-bad-0001", ""), 400},
        {"player too short", runBody(run, "p1"), 400},
        {"no such date", with([](DailyRun& r) { r.day = "2027-02-29"; }), 400},
        {"a day to come", with([](DailyRun& r) { r.day = "2099-01-01"; }), 400},
        {"recording over 256 KiB", with([](DailyRun& r) { r.recording += std::string(256 * 1024, '#'); }), 413},
        {"recording over 30 minutes", with([](DailyRun& r) { r.recording += "frames 108000\n"; }), 413},
        {"recording setting the store", with([](DailyRun& r) { r.recording += "set TimerHighScore-1 1\n"; }), 400},
        {"recording writing a file", with([](DailyRun& r) { r.recording += "screenshot /tmp/x.png\n"; }), 400},
        {"recording with a NUL", with([](DailyRun& r) { r.recording += std::string("frames 1\n\0", 10); }), 400},
        {"body far too large", std::string(2 * 1024 * 1024, ' '), 413},
    };
    httplib::Client c = client(port);
    for (const Case& one : cases) {
        const auto answer = c.Post("/v1/runs", one.body, "application/json");
        ASSERT_TRUE(answer) << one.what;
        EXPECT_EQ(answer->status, one.status) << one.what << ": " << answer->body;
        // A refusal carries a JSON object with "error" even when the request was not JSON or was
        // too large to be taken.
        const rapidjson::Document json = parseJson(answer->body);
        EXPECT_TRUE(json.IsObject() && json.HasMember("error")) << one.what << ": " << answer->body;
    }
    // Counted before the good body is sent below, which does add a row.
    EXPECT_EQ(_cluster.count("SELECT count(*) FROM runs"), 0);

    // An id that is no number, or that has too many digits for 64 bits, is answered like an
    // unknown run, with 404. A malformed day or query value gets 400.
    const std::vector<std::pair<std::string, int>> reads{{"/v1/runs/99999", 404},
                                                         {"/v1/runs/99999/recording", 404},
                                                         {"/v1/runs/99999999999999999999999", 404},
                                                         {"/v1/runs/abc", 404},
                                                         {"/v2/daily", 404},
                                                         {"/v1/leaderboard/someday", 400},
                                                         {"/v1/leaderboard/2027-01-04?limit=0", 400},
                                                         {"/v1/leaderboard/2027-01-04?limit=x", 400},
                                                         {"/v1/leaderboard/2027-01-04?around=a'b", 400}};
    for (const auto& [path, status] : reads) {
        const auto answer = c.Get(path.c_str());
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, status) << path << ": " << answer->body;
        EXPECT_TRUE(parseJson(answer->body).HasMember("error")) << path;
    }
    // The good body is taken: the refusals were about what each case changed.
    EXPECT_GT(submit(c, good), 0);
}

TEST_F(ScoreServerTest, RunsBeyondTheHourlyLimitsAreRefused)
{
    // All requests come from one address, so its limit of 3 spans both players, while the limit of
    // 2 applies to each player alone.
    const int port = startApi({{"MW_SCORES_PLAYER_RUNS_PER_HOUR", "2"}, {"MW_SCORES_ADDRESS_RUNS_PER_HOUR", "3"}});
    DailyRun run;
    run.day = kDay;
    run.recording = "frames 100\n";
    run.frames = 100;
    httplib::Client c = client(port);
    // Unlike submit, this returns the status without expecting 202, since refusals are part of the
    // sequence; -1 means no answer.
    const auto status = [&c](const DailyRun& r, const std::string& player) {
        const auto answer = c.Post("/v1/runs", runBody(r, player), "application/json");
        return answer ? answer->status : -1;
    };
    EXPECT_EQ(status(variant(run, 1), "player-lim-0001"), 202);
    EXPECT_EQ(status(variant(run, 2), "player-lim-0001"), 202);
    EXPECT_EQ(status(variant(run, 3), "player-lim-0001"), 429);
    // A run already sent is given back, not counted again.
    EXPECT_EQ(status(variant(run, 2), "player-lim-0001"), 202);
    // This is the address's third run. It would get a 429 if the refused take 3 or the repeated
    // take 2 had been counted.
    EXPECT_EQ(status(variant(run, 1), "player-lim-0002"), 202);
    EXPECT_EQ(status(variant(run, 2), "player-lim-0002"), 429); // the address's fourth
    EXPECT_EQ(_cluster.count("SELECT count(*) FROM runs"), 3);
}

TEST_F(ScoreServerTest, AnswersTheDayThePageAndTheHealthCheck)
{
    const int port = startApi();
    httplib::Client c = client(port);
    const auto daily = c.Get("/v1/daily");
    ASSERT_TRUE(daily && daily->status == 200);
    const rapidjson::Document json = parseJson(daily->body);
    const std::string today = DailyChallenge::today();
    EXPECT_EQ(json["day"].GetString(), today);
    // The server must give the same seed as the game's own code for the day, or players would play
    // a different board from the one replayed.
    EXPECT_EQ(json["seed"].GetInt64(), DailyChallenge::seedFor(today));
    EXPECT_EQ(json["rules"].GetInt(), DailyChallenge::kRulesVersion);
    EXPECT_EQ(daily->get_header_value("Access-Control-Allow-Origin"), "*");

    // Browsers send this OPTIONS request before a cross-origin POST of JSON. They go on to the
    // POST only if the answer allows the Content-Type header.
    const auto preflight = c.Options("/v1/runs");
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Headers"), "Content-Type");

    const auto health = c.Get("/v1/health");
    ASSERT_TRUE(health && health->status == 200);
    EXPECT_STREQ(parseJson(health->body)["database"].GetString(), "ok");
}

// The game run headless with a script and the score server; what it printed.
std::string runGame(const std::string& dataDir, int port, const std::string& script)
{
    const std::string path = dataDir + ".script";
    // The temporary stream is destroyed at the end of this statement, so the script is written and
    // closed before the game starts.
    std::ofstream(path) << script;
    const std::string command = "'" + binaryDir() + "/bin/marblewick' --script '" + path + "' --data-dir '" + dataDir +
                                "' --score-server http://127.0.0.1:" + std::to_string(port) + " --quiet";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[65536];
        // Reads until the game closes its output, and only then calls pclose, which waits for it
        // to exit. When runGame returns, the game has ended and its data folder can be used again.
        for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            out.append(buffer, got);
        }
        pclose(pipe);
    }
    return out;
}

// The store's runs as the game's `settings` line (the last line printed) lists them.
std::map<std::string, std::string> dailyRuns(const std::string& out)
{
    // Searching for the last '{' works only while the settings are one flat object printed last.
    // Output without any '{' makes substr throw out_of_range.
    const std::string line = out.substr(out.rfind('{'));
    const rapidjson::Document settings = parseJson(line);
    std::map<std::string, std::string> runs;
    for (const auto& member : settings.GetObject()) {
        const std::string key = member.name.GetString();
        if (key.rfind("DailyRun-", 0) == 0) {
            const std::string text = member.value.GetString();
            // Only the value's first line is kept, as the checks look for the state word there. A
            // value without a newline is kept whole.
            runs[key] = text.substr(0, text.find('\n'));
        }
    }
    return runs;
}

TEST_F(ScoreServerTest, AGameOfTheDayWaitsOfflineThenGoesOutOnceAndIsProven)
{
    // The port is picked before any server listens on it, so the first game finds nobody there.
    // The API is later started on this same port.
    const int port = freePort();
    const std::string data = _logs.file("player");
    // The wait before autoplay sets the games apart. With the same wait they could give the same
    // recording, which the server would take for one run sent twice.
    const auto play = [](int wait) {
        return std::string("day ") + kDay + "\nscene daily\nframes " + std::to_string(wait) +
               "\nautoplay\nwait-http\nsettings\n";
    };
    const std::string offline = runGame(data, port, play(1));
    const auto queued = dailyRuns(offline);
    ASSERT_EQ(queued.size(), 1u) << offline.substr(offline.rfind('{'));
    EXPECT_NE(queued.at("DailyRun-1").find(" queued 0"), std::string::npos) << queued.at("DailyRun-1");

    startApi({{"MW_SCORES_PORT", std::to_string(port)}});
    startVerifier();
    // Opening the daily challenge again sends what waited; a second game goes out at its end.
    const std::string online = runGame(data, port, play(300));
    const auto sent = dailyRuns(online);
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& [key, head] : sent) {
        // Taken by the server: pending, or proven already when the verifier was quick.
        EXPECT_TRUE(head.find(" pending ") != std::string::npos || head.find(" proven ") != std::string::npos)
            << key << ": " << head;
    }
    EXPECT_EQ(_cluster.count("SELECT count(*) FROM runs"), 2);
    // The second run is looked up as first + 1, so the test counts on neighbouring ids.
    const long long first = _cluster.count("SELECT min(id) FROM runs");
    EXPECT_STREQ(waitForVerdict(port, first)["status"].GetString(), "proven");
    EXPECT_STREQ(waitForVerdict(port, first + 1)["status"].GetString(), "proven");
    // The game learns the verdicts when the daily challenge opens next, and
    // sends nothing twice; a third game's leaderboard panel shows the day's runs.
    const std::string later = runGame(data, port,
                                      std::string("day ") + kDay +
                                          "\nscene daily\nwait-http\nsettings\nframes 600\nautoplay\nframes 30\n"
                                          "wait-http\ndump\n");
    // The script prints twice: the settings as the first line, before the third game is played,
    // and the dump after it. The first newline parts the two.
    const std::string opened = later.substr(0, later.find('\n'));
    for (const auto& [key, head] : dailyRuns(opened)) {
        EXPECT_NE(head.find(" proven "), std::string::npos) << key << ": " << head;
    }
    const rapidjson::Document board = parseJson(later.substr(later.find('\n') + 1));
    ASSERT_TRUE(board.IsObject());
    std::vector<std::string> labels;
    for (const auto& label : board["labels"].GetArray()) {
        labels.emplace_back(label.GetString());
    }
    // Matches part of a label, because the full text also holds values that vary, such as the
    // frames.
    const auto shows = [&labels](const std::string& text) {
        return std::any_of(labels.begin(), labels.end(),
                           [&text](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(shows("Daily 2027-01-04 - your run: ")) << later;
    EXPECT_TRUE(shows("1.  Player ")) << "the top entry";
    EXPECT_TRUE(shows("You: 1.  ")) << "the player's own rank";
    EXPECT_FALSE(shows("offline"));
    // Three rows after three games: the third was added and the first two were not sent again.
    EXPECT_EQ(_cluster.count("SELECT count(*) FROM runs"), 3);

    // The top entry watched on the daily screen plays its proven run back to
    // the same clear (the first opening asks the name: its Cancel).
    httplib::Client c = client(port);
    const auto top = c.Get((std::string("/v1/leaderboard/") + kDay + "?limit=1").c_str());
    ASSERT_TRUE(top && top->status == 200);
    const int frames = parseJson(top->body)["entries"][0]["frames"].GetInt();
    // The script taps fixed screen positions, so moving the buttons of that screen breaks it. The
    // 400 frames beyond the run's length leave room for the replay to reach its clear before the
    // dump.
    const std::string watched = runGame(data, port,
                                        std::string("day ") + kDay +
                                            "\nscene dailyboard\nframes 2\ntap 340 315\nframes 2\nwait-http\n"
                                            "tap 240 754\nframes 2\nwait-http\nframes " +
                                            std::to_string(frames + 400) + "\ndump\n");
    const rapidjson::Document replay = parseJson(watched);
    ASSERT_TRUE(replay.IsObject()) << watched.substr(0, 300);
    EXPECT_TRUE(replay["watching"].GetBool());
    EXPECT_EQ(replay["clearFrames"].GetInt(), frames);
    EXPECT_EQ(replay["rowsLeft"].GetInt(), 0);
}

} // namespace
} // namespace servertest
