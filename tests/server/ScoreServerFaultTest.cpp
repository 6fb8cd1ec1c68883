/*
 * Takes away one part of the running score service at a time, an API process, a verifier or the
 * database, and checks that submitted runs survive and are counted once. Each test starts its
 * processes through the fixture, posts runs over HTTP, causes the failure and goes on as a client
 * would. The answers are then compared with what the database itself holds. The two tests that
 * kill a process first wait for a sign of progress, so that the kill falls in the middle of work.
 */
#include "tests/server/ServerFixture.h"

#include <atomic>
#include <mutex>
#include <set>

namespace servertest {
namespace {

constexpr const char* kDay = "2027-01-04";

// Sends body until an API answers it, turning to the next port after each
// failure (a connection cut or refused), as a client with retries does.
long long submitWithRetries(const std::vector<int>& ports, std::size_t first, const std::string& body)
{
    // With two ports and first = 3 the attempts go to index 1, 0, 1 and so on. After 50 failures
    // the result is -1, which the caller's check for a positive id catches.
    for (std::size_t attempt = 0; attempt < 50; ++attempt) {
        httplib::Client c("127.0.0.1", ports[(first + attempt) % ports.size()]);
        c.set_connection_timeout(2);
        c.set_read_timeout(10);
        const auto answer = c.Post("/v1/runs", body, "application/json");
        // No answer at all and any status other than 202 are treated alike: both lead to another
        // attempt.
        if (answer && answer->status == 202) {
            return parseJson(answer->body)["run"].GetInt64();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

TEST_F(ScoreServerTest, AnApiKilledDuringSubmissionsLosesNothingAndCountsNothingTwice)
{
    const std::vector<int> ports{startApi(), startApi()};
    DailyRun run;
    run.day = kDay;
    run.recording = "frames 100\n";
    run.frames = 100;
    constexpr int kClients = 8;
    constexpr int kRunsEach = 6;
    std::atomic<int> answered{0};
    std::mutex lock;
    std::map<std::string, long long> runOf; // body -> run id
    std::vector<std::thread> clients;
    for (int client = 0; client < kClients; ++client) {
        clients.emplace_back([&, client] {
            for (int i = 0; i < kRunsEach; ++i) {
                DailyRun one = run;
                // The take number sets one client's runs apart and the player name sets the
                // clients apart, which makes 8 x 6 = 48 different bodies.
                one.recording = "# take " + std::to_string(i) + "\n" + run.recording;
                const std::string body = runBody(one, "player-kill-" + std::to_string(1000 + client));
                // Starting at client + i spreads the first attempts over both APIs, so the one to
                // be killed has its share of the work.
                const long long id = submitWithRetries(ports, static_cast<std::size_t>(client + i), body);
                // The lock guards the map only; the counter is atomic because the main thread
                // polls it without the lock.
                const std::lock_guard<std::mutex> hold(lock);
                runOf[body] = id;
                ++answered;
            }
        });
    }
    // Waits for 48 / 3 = 16 finished submissions, so that many of the others are still to come
    // when the kill lands.
    while (answered < kClients * kRunsEach / 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    process(0).kill(SIGKILL);
    for (std::thread& c : clients) {
        c.join();
    }

    std::set<long long> ids;
    for (const auto& [body, id] : runOf) {
        EXPECT_GT(id, 0);
        ids.insert(id);
    }
    // Two bodies given the same id would make the set smaller than 48.
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kClients * kRunsEach));
    // This catches the opposite error: a run stored just before its connection was cut, then
    // stored again by the retry, would push the count over 48.
    EXPECT_EQ(_cluster.count("SELECT count(*) FROM runs"), kClients * kRunsEach);
    // Every retry now finds its run again.
    for (const auto& [body, id] : runOf) {
        EXPECT_EQ(submitWithRetries({ports[1]}, 0, body), id);
    }
    EXPECT_EQ(_cluster.count("SELECT count(*) FROM runs"), kClients * kRunsEach);
}

TEST_F(ScoreServerTest, AVerifierKilledDuringAReplayLeavesTheRunToAnother)
{
    const int port = startApi();
    // The first verifier's game takes its time, so that it dies mid-replay.
    const std::string slowGame = _logs.file("slow-game.sh");
    std::ofstream(slowGame) << "#!/bin/sh\nsleep 5\nexec '" << binaryDir() << "/bin/marblewick' \"$@\"\n";
    std::filesystem::permissions(slowGame, std::filesystem::perms::owner_all);
    ServerProcess& first = startVerifier({{"MW_SCORES_GAME", slowGame}, {"MW_SCORES_LEASE_SECONDS", "2"}});
    const DailyRun run = playDaily(kDay);
    ASSERT_GT(run.frames, 0);
    httplib::Client c = client(port);
    const auto answer = c.Post("/v1/runs", runBody(run, "player-lease-0001"), "application/json");
    ASSERT_TRUE(answer && answer->status == 202);
    const long long id = parseJson(answer->body)["run"].GetInt64();
    // The log line proves that the first verifier holds the run; killing it sooner could leave the
    // run untaken and test nothing.
    ASSERT_TRUE(first.waitForLog("run-taken run=" + std::to_string(id))) << first.log();
    first.kill(SIGKILL);

    // This one is not given the slow script, so its replay starts without the added delay.
    ServerProcess& second = startVerifier({{"MW_SCORES_LEASE_SECONDS", "2"}});
    const rapidjson::Document state = waitForVerdict(port, id);
    ASSERT_TRUE(state.IsObject());
    EXPECT_STREQ(state["status"].GetString(), "proven");
    EXPECT_TRUE(second.waitForLog("run-taken run=" + std::to_string(id) + " day=2027-01-04 attempt=2"))
        << second.log();
    // The query returns the attempts column of the one run posted here: one attempt for the killed
    // verifier, one for its successor.
    EXPECT_EQ(_cluster.count("SELECT attempts FROM runs"), 2);
}

TEST_F(ScoreServerTest, ADatabaseStoppedGives503UntilItIsBack)
{
    const int port = startApi();
    startVerifier();
    const DailyRun run = playDaily(kDay);
    httplib::Client c = client(port);
    const auto before = c.Post("/v1/runs", runBody(run, "player-down-0001"), "application/json");
    ASSERT_TRUE(before && before->status == 202);

    ASSERT_TRUE(_cluster.stop());
    for (const std::string path : {"/v1/health", "/v1/runs/1", "/v1/leaderboard/2027-01-04"}) {
        const auto answer = c.Get(path.c_str());
        // An answer has to arrive at all: the API must stay up and report the outage, not drop the
        // connection.
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 503) << path;
    }
    // Another player name makes this a new submission, not a repeat of the run already accepted.
    const auto during = c.Post("/v1/runs", runBody(run, "player-down-0002"), "application/json");
    ASSERT_TRUE(during);
    EXPECT_EQ(during->status, 503);
    EXPECT_EQ(during->get_header_value("Retry-After"), "1");

    ASSERT_TRUE(_cluster.start());
    // The body refused during the outage is sent again unchanged, to the same API process, which
    // has not been restarted.
    const auto after = c.Post("/v1/runs", runBody(run, "player-down-0002"), "application/json");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 202) << after->body;
    const long long id = parseJson(after->body)["run"].GetInt64();
    EXPECT_STREQ(waitForVerdict(port, id)["status"].GetString(), "proven");
    // Two rows are the run accepted before the outage and the one accepted after it; the refused
    // post must not have added a third.
    EXPECT_EQ(_cluster.count("SELECT count(*) FROM runs WHERE status = 'proven'"), 2);
}

} // namespace
} // namespace servertest
