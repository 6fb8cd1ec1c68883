// mw_scores_load: the score server under load on this machine, over loopback
// only. A private PostgreSQL cluster, two API processes sharing one port and
// two verifiers; CLIENTS concurrent clients (one player each) submit RUNS
// daily runs made in the game, spread over DAYS days and VARIANTS clear times.
// It measures runs proven a second, the submissions' latency (p50, p99) and
// the verifiers' CPU a run, and checks that every run is proven, none is lost
// and the leaderboards' ranks match a recomputation from the claims. Bounded:
// it gives up after --timeout seconds. Exit status 0 when every check holds.
//
//   mw_scores_load [--clients N] [--runs N] [--days N] [--variants N]
//                  [--verifier-workers N] [--timeout S]

#include "tests/server/ScoreServerRig.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>

using namespace servertest;

namespace {

// With these defaults each client sends 2000 / 100 = 20 runs, one for each of the 20 days, so no
// player submits a day twice. More runs or fewer days make the rounds wrap and days repeat.
struct Options {
    int clients = 100;
    int runs = 2000;
    int days = 20;
    int variants = 5;
    int verifierWorkers = 4;
    int timeoutSeconds = 900;
};

// Takes the arguments as name and number pairs and writes each number through the pointer found
// under its name. An unknown name, a zero, a negative number or text without a leading number is
// refused. Days, variants and clients serve as divisors later, so none of them may be zero.
bool parse(int argc, char** argv, Options& options)
{
    const std::map<std::string, int*> numbers{{"--clients", &options.clients},
                                              {"--runs", &options.runs},
                                              {"--days", &options.days},
                                              {"--variants", &options.variants},
                                              {"--verifier-workers", &options.verifierWorkers},
                                              {"--timeout", &options.timeoutSeconds}};
    for (int i = 1; i + 1 < argc; i += 2) {
        const auto found = numbers.find(argv[i]);
        if (found == numbers.end() || std::atoi(argv[i + 1]) <= 0) {
            return false;
        }
        *found->second = std::atoi(argv[i + 1]);
    }
    // The program's name plus whole pairs makes an odd count. For `--runs 50 --days` argc is 4:
    // the loop reads the first pair and stops before the lone name, and this test turns the
    // command line down.
    return argc % 2 == 1;
}

// The days of the load: the last ones up to today, all open for runs.
std::string dayNumber(int index)
{
    // Index 0 is today, and each step goes back 86,400 seconds, one day.
    return DailyChallenge::dayOf(std::time(nullptr) - static_cast<std::time_t>(index) * 86400);
}

// Every day's runs, VARIANTS clear times each (waits before the first shot).
std::vector<std::vector<DailyRun>> playAll(const Options& options)
{
    // Sized in full before the threads start. Each thread then writes to elements of its own and
    // nothing is moved, so no lock is needed.
    std::vector<std::vector<DailyRun>> runs(options.days, std::vector<DailyRun>(options.variants));
    std::atomic<int> next{0};
    std::vector<std::thread> players;
    for (unsigned t = 0; t < std::max(2u, std::thread::hardware_concurrency() - 1); ++t) {
        players.emplace_back([&] {
            // The atomic counter hands out each number once, so a thread that finishes early takes
            // the next game. With 5 variants, k = 7 is day 1, variant 2.
            for (int k = next++; k < options.days * options.variants; k = next++) {
                const int day = k / options.variants;
                const int variant = k % options.variants;
                // The second argument sets the clear times of a day apart: variant 0 passes 0,
                // variant 1 passes 245 and variant 4 passes 380.
                runs[day][variant] = playDaily(dayNumber(day), variant == 0 ? 0 : 200 + 45 * variant);
            }
        });
    }
    // The threads hold references to this function's locals, so they must all have ended before it
    // returns.
    for (std::thread& t : players) {
        t.join();
    }
    return runs;
}

// One submitted run as the client saw it.
struct Sent {
    // Stays -1 when the server did not take the run.
    long long run = -1;
    int day = 0;
    int player = 0;
    int frames = 0;
    long long score = 0;
    double seconds = 0; // the POST's latency, its retries included
};

// User and system time of a process in seconds, with that of the children it has waited for, so a
// replay run as a child process is counted once it has been reaped.
double cpuSeconds(pid_t pid)
{
    // Fields 14 to 17 of /proc/PID/stat: utime, stime, cutime, cstime in ticks.
    std::istringstream stat(readText("/proc/" + std::to_string(pid) + "/stat"));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 17 && stat >> field; ++i) {
        if (i >= 14) {
            ticks += std::atof(field.c_str());
        }
    }
    // The kernel counts in ticks: at 100 ticks a second, 250 of them are 2.5 s.
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Sorts its own copy, so the caller's order is kept. The share picks an index: 0.50 of 2000 values
// reads index 1000. The cap at the last index covers a share of 1, and an empty list gives 0.
double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()))];
}

// Runs one thread and one connection object per client. Run k belongs to client k % clients, so
// with 100 clients, client 3 sends runs 3, 103, 203 and so on, in turn. Each run has its own slot
// in `sent`, which lets the threads write without a lock; the failure count is shared and
// therefore atomic.
std::vector<Sent> submitAll(const Options& options, const std::vector<std::vector<DailyRun>>& made, int port,
                            std::atomic<int>& failures)
{
    std::vector<Sent> sent(options.runs);
    std::vector<std::thread> clients;
    for (int client = 0; client < options.clients; ++client) {
        clients.emplace_back([&, client] {
            httplib::Client c("127.0.0.1", port);
            c.set_keep_alive(true);
            c.set_read_timeout(30);
            for (int k = client; k < options.runs; k += options.clients) {
                const int round = k / options.clients;
                // The round picks the day and the client picks the clear time, so a player keeps
                // one variant throughout: with 5 variants, client 7 plays variant 2 every day.
                // Players who share a variant submit equal results, which puts ties on the
                // leaderboards. `run` is a copy, so the line added below does not reach the games
                // the other threads read.
                DailyRun run = made[round % options.days][client % options.variants];
                if (round >= options.days) { // the same day again: another recording of the same game
                    // The added first line carries the round number, so the text differs from what
                    // this player sent for the day before. With 20 days, round 20 is the first to
                    // repeat a day.
                    run.recording = "# take " + std::to_string(round) + "\n" + run.recording;
                }
                const std::string body = runBody(run, "load-player-" + std::to_string(100000 + client));
                const auto start = std::chrono::steady_clock::now();
                httplib::Result answer = c.Post("/v1/runs", body, "application/json");
                // An answer that is missing or not a 202 is tried again at once, up to five more
                // times. The clock started before the first attempt, so a run that needed retries
                // shows a longer latency.
                for (int retry = 0; retry < 5 && !(answer && answer->status == 202); ++retry) {
                    answer = c.Post("/v1/runs", body, "application/json");
                }
                Sent& one = sent[k];
                one.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                one.day = round % options.days;
                one.player = client;
                one.frames = run.frames;
                one.score = run.score;
                if (answer && answer->status == 202) {
                    one.run = parseJson(answer->body)["run"].GetInt64();
                } else {
                    // The slot keeps its run number of -1, and the count alone is enough to fail
                    // the final check.
                    ++failures;
                    std::fprintf(stderr, "mw_scores_load: a run was not taken: %s\n",
                                 answer ? answer->body.c_str() : httplib::to_string(answer.error()).c_str());
                }
            }
        });
    }
    for (std::thread& t : clients) {
        t.join();
    }
    return sent;
}

// The rank of every proven run as the leaderboards give it, checked against
// the ranks recomputed from the claims: one more than the players whose best
// beats it. Returns the mismatches.
int checkRanks(const Options& options, const std::vector<Sent>& sent, int port)
{
    // A day whose leaderboard cannot be fetched counts as one mismatch, as does a wrong number of
    // players; after that each listed entry with a wrong rank adds one.
    int mismatches = 0;
    httplib::Client c("127.0.0.1", port);
    for (int day = 0; day < options.days; ++day) {
        std::map<int, std::pair<int, long long>> best; // player -> (frames, -score)
        for (const Sent& s : sent) {
            if (s.day == day) {
                // The score is negated so that the smaller pair is the better result: fewer frames
                // first, then the higher score. (900, -5000) comes before (900, -4000).
                const auto mine = std::make_pair(s.frames, -s.score);
                const auto found = best.find(s.player);
                best[s.player] = found == best.end() ? mine : std::min(found->second, mine);
            }
        }
        const auto answer = c.Get(("/v1/leaderboard/" + dayNumber(day) + "?limit=100").c_str());
        if (!answer || answer->status != 200) {
            ++mismatches;
            continue;
        }
        const rapidjson::Document board = parseJson(answer->body);
        // The entries are limited to 100, but this number is compared with every player of the
        // day, so players beyond the listed ones are still counted.
        if (board["players"].GetInt64() != static_cast<long long>(best.size())) {
            ++mismatches;
        }
        for (const auto& entry : board["entries"].GetArray()) {
            const std::pair<int, long long> figure{entry["frames"].GetInt(), -entry["score"].GetInt64()};
            long long rank = 1;
            for (const auto& [player, theirs] : best) {
                // The comparison is strict, so equal results share a rank and the next one skips:
                // bests of 900, 900 and 950 frames with equal scores rank 1, 1 and 3.
                rank += theirs < figure ? 1 : 0;
            }
            mismatches += entry["rank"].GetInt64() == rank ? 0 : 1;
        }
    }
    return mismatches;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "Usage: mw_scores_load [--clients N] [--runs N] [--days N] [--variants N]"
                             " [--verifier-workers N] [--timeout S]\n");
        return 2;
    }
    // Locals are destroyed in reverse order: the server processes first, then the cluster they
    // use, then the folder that holds their logs. Keep these declarations in this order.
    mw::testing::TemporaryFolder logs("mw-scores-load");
    PostgresCluster cluster;
    if (!cluster.ready()) {
        std::fprintf(stderr, "mw_scores_load: no PostgreSQL cluster:\n%s", cluster.output().c_str());
        return 1;
    }
    const int port = freePort();
    // Both API processes get the same port from this one map. Every client connects from the same
    // loopback address, so the hourly limit for an address has to exceed the whole load: 2000 runs
    // set it to 3000, which leaves room for retries.
    const std::map<std::string, std::string> settings{
        {"MW_SCORES_DATABASE", cluster.connectionString()},
        {"MW_SCORES_GAME", binaryDir() + "/bin/marblewick"},
        {"MW_SCORES_PORT", std::to_string(port)},
        {"MW_SCORES_API_THREADS", "16"},
        {"MW_SCORES_ADDRESS_RUNS_PER_HOUR", std::to_string(options.runs + 1000)},
        {"MW_SCORES_PLAYER_RUNS_PER_HOUR", std::to_string(options.runs + 1000)},
        {"MW_SCORES_VERIFIER_WORKERS", std::to_string(options.verifierWorkers)},
        {"MW_SCORES_POLL_MILLISECONDS", "20"}};
    // The schema is applied and the process waited for before any server starts, so none of them
    // meets an empty database.
    ServerProcess migrate("migrate", settings, logs.file("migrate.log"));
    migrate.start();
    if (migrate.wait() != 0) {
        std::fprintf(stderr, "mw_scores_load: the schema could not be applied:\n%s", migrate.log().c_str());
        return 1;
    }
    std::vector<std::unique_ptr<ServerProcess>> servers;
    // The order matters: the two verifiers land at indices 2 and 3, which is where the CPU
    // measurement looks for them.
    for (const char* role : {"serve", "serve", "verify", "verify"}) {
        servers.push_back(std::make_unique<ServerProcess>(
            role, settings, logs.file(std::string(role) + std::to_string(servers.size()) + ".log")));
        servers.back()->start();
        // Each process must log its word before the next one is started, so the load begins with
        // all four up.
        if (!servers.back()->waitForLog(std::string(role) == "serve" ? "listening" : "verifying")) {
            std::fprintf(stderr, "mw_scores_load: %s did not start:\n%s", role, servers.back()->log().c_str());
            return 1;
        }
    }

    std::printf("making %d runs in the game (%d days x %d clear times)...\n", options.days * options.variants,
                options.days, options.variants);
    // The games are played before the clock starts, so making them does not count towards the
    // submission time or the verifiers' rate.
    const std::vector<std::vector<DailyRun>> made = playAll(options);
    for (const auto& day : made) {
        for (const DailyRun& run : day) {
            // Zero frames marks a game that did not clear its board. Such a run has no clear time
            // to claim, so the load is given up before anything is sent.
            if (run.frames == 0) {
                std::fprintf(stderr, "mw_scores_load: the game did not clear the board of %s\n", run.day.c_str());
                return 1;
            }
        }
    }

    std::printf("%d clients submit %d runs...\n", options.clients, options.runs);
    // Taken just before the load and subtracted afterwards, which leaves the verifiers' start-up
    // out of the CPU a run.
    const double cpuBefore = cpuSeconds(servers[2]->pid()) + cpuSeconds(servers[3]->pid());
    const auto start = std::chrono::steady_clock::now();
    std::atomic<int> failures{0};
    const std::vector<Sent> sent = submitAll(options, made, port, failures);
    const double submitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The timeout counts from the first submission: if submitting took 60 s of 900, the wait below
    // has 840 s left.
    const auto deadline = start + std::chrono::seconds(options.timeoutSeconds);
    // The verifiers work while runs are still coming in, so this waits for the rest only. It ends
    // when nothing is pending, whether the runs were proven or not, or at the deadline. In either
    // case the count of proven runs further down decides. Looking every 100 ms can add about that
    // much to the total time.
    while (cluster.count("SELECT count(*) FROM runs WHERE status = 'pending'") > 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const double allSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double verifierCpu = cpuSeconds(servers[2]->pid()) + cpuSeconds(servers[3]->pid()) - cpuBefore;

    // A set, so that a run number given out twice shows up as a missing one. Failed runs share -1
    // and fall together as well; a single failure still leaves the size right, which is why
    // failures are checked separately.
    std::set<long long> ids;
    std::vector<double> latencies;
    for (const Sent& s : sent) {
        ids.insert(s.run);
        latencies.push_back(s.seconds);
    }
    const long long stored = cluster.count("SELECT count(*) FROM runs");
    const long long proven = cluster.count("SELECT count(*) FROM runs WHERE status = 'proven'");
    const int rankMismatches = checkRanks(options, sent, port);

    std::printf("\nruns submitted             %d (%d failed), distinct ids %zu, stored %lld\n", options.runs,
                failures.load(), ids.size(), stored);
    std::printf("runs proven                %lld\n", proven);
    std::printf("submission time            %.2f s (%.0f runs/s)\n", submitSeconds, options.runs / submitSeconds);
    std::printf("all proven after           %.2f s\n", allSeconds);
    std::printf("runs proven a second       %.1f\n", proven / allSeconds);
    std::printf("POST /v1/runs latency      p50 %.1f ms, p99 %.1f ms\n", 1000 * percentile(latencies, 0.50),
                1000 * percentile(latencies, 0.99));
    // The divisor is at least 1, so a load in which nothing was proven still prints its report.
    std::printf("verifier CPU a run         %.1f ms (replays included)\n", 1000 * verifierCpu / std::max(1LL, proven));
    std::printf("leaderboard rank mismatches %d\n", rankMismatches);
    // The conditions cover different losses: a run not taken, a run number used twice, a row
    // missing or extra in the database, a run not proven in time, and a leaderboard that disagrees
    // with the claims. One of them is enough for exit status 1.
    const bool good = failures == 0 && ids.size() == static_cast<std::size_t>(options.runs) &&
                      stored == options.runs && proven == options.runs && rankMismatches == 0;
    std::printf("%s\n", good ? "every run proven, none lost, ranks as recomputed" : "FAILED");
    return good ? 0 : 1;
}
