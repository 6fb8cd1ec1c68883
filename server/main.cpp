// mw_scores: the daily challenge's score server. One program, three roles:
//
//   mw_scores serve   [--config FILE]   the HTTP API
//   mw_scores verify  [--config FILE]   a verifier (verifier_workers replays at once)
//   mw_scores migrate [--config FILE]   applies the schema steps the database lacks
//
// Settings come from the file, then from MW_SCORES_* variables. Logs go to
// standard error, one line per event. SIGTERM and SIGINT stop it cleanly.

#include "server/ApiServer.h"
#include "server/Migrations.h"
#include "server/ServerConfig.h"
#include "server/ServerLog.h"
#include "server/Verifier.h"

#include <pqxx/pqxx>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kUsage = "Usage: mw_scores serve|verify|migrate [--config FILE]\n"
                               "The daily challenge's score server.\n"
                               "\n"
                               "  serve            answer the HTTP API under /v1\n"
                               "  verify           replay pending runs and prove or refuse them\n"
                               "  migrate          bring the database's schema up to date, then exit\n"
                               "  --config FILE    settings as 'key = value' lines (see docs/server.md);\n"
                               "                     MW_SCORES_<KEY> variables override them\n"
                               "  -h, --help       show this help and exit\n"
                               "\n"
                               "Exit status: 0 when stopped by SIGTERM or SIGINT (migrate: when done),\n"
                               "1 when it cannot start, 2 for a bad command line or configuration.\n";

// Answers the exit status for a bad command line, so main can return it directly. The text goes to
// standard error, while --help writes kUsage to standard output.
int usage(const std::string& problem)
{
    std::fprintf(stderr, "mw_scores: %s\nTry 'mw_scores --help' for more information.\n", problem.c_str());
    return 2;
}

// Blocks the stop signals in every thread made after it; wait() returns when one comes.
class StopSignal {
public:
    // A thread inherits the signal mask of the thread that makes it, so this object has to exist
    // before serve or verify starts one. A thread made earlier would leave the signals unblocked,
    // and one delivered there would end the process at once instead of reaching wait().
    StopSignal()
    {
        sigemptyset(&_signals);
        sigaddset(&_signals, SIGTERM);
        sigaddset(&_signals, SIGINT);
        pthread_sigmask(SIG_BLOCK, &_signals, nullptr);
    }
    // A signal that arrives before this call stays pending, because it is blocked, and sigwait
    // then takes it at once. A stop sent during start-up is therefore not lost.
    int wait() const
    {
        int received = 0;
        sigwait(&_signals, &received);
        return received;
    }

private:
    sigset_t _signals{};
};

// The calling thread only waits for the signal, while a second thread answers requests. Binding
// comes first, so a port that cannot be had ends in status 1 before any thread exists.
int serve(const ServerConfig& config, const StopSignal& signals)
{
    ApiServer server(config);
    int port = 0;
    if (!server.bind(port)) {
        ServerLog::event("bind-failed", {{"address", config.listenAddress}, {"port", std::to_string(config.port)}});
        return 1;
    }
    ServerLog::event("listening", {{"url", "http://" + config.listenAddress + ":" + std::to_string(port)}});
    std::thread answering([&server] { server.listen(); });
    const int received = signals.wait();
    ServerLog::event("stopping", {{"signal", std::to_string(received)}});
    // The thread uses server by reference, so it must be joined before server goes out of scope.
    // stop() comes before the join, which waits until listen() returns.
    server.stop();
    answering.join();
    return 0;
}

int verify(const ServerConfig& config, const StopSignal& signals)
{
    // The workers share this flag by reference. It lives in this frame, which is why all of them
    // are joined before the function returns.
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    char host[256] = "host";
    // If the call fails, the name stays "host". The last byte is left out of the size and is zero
    // from the initializer, so a name that is cut short still ends properly.
    gethostname(host, sizeof host - 1);
    for (int i = 0; i < config.verifierWorkers; ++i) {
        // Host, process and index together tell the workers apart, as in "alpha:4211:0" and
        // "alpha:4211:1". The lambda copies the name, since this variable ends with the loop's
        // turn.
        const std::string name = std::string(host) + ":" + std::to_string(getpid()) + ":" + std::to_string(i);
        workers.emplace_back([&config, &stop, name] { Verifier(config, name).run(stop); });
    }
    ServerLog::event("verifying", {{"workers", std::to_string(config.verifierWorkers)}, {"game", config.game}});
    const int received = signals.wait();
    ServerLog::event("stopping", {{"signal", std::to_string(received)}});
    stop = true;
    for (std::thread& worker : workers) {
        worker.join();
    }
    return 0;
}

// A schema that is already up to date is a success too: it logs 0 steps applied and returns 0. A
// failed connection or step arrives as an exception and becomes status 1.
int migrate(const ServerConfig& config)
{
    try {
        pqxx::connection connection(config.database);
        const int ran = Migrations::apply(connection);
        ServerLog::event("schema-ready",
                         {{"version", std::to_string(Migrations::applied(connection))}, {"applied", std::to_string(ran)}});
        return 0;
    } catch (const std::exception& failure) {
        ServerLog::event("migration-failed", {{"problem", failure.what()}});
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    // Help is recognised only as the sole word; "serve --help" is answered with "unexpected
    // '--help'".
    if (words.size() == 1 && (words[0] == "--help" || words[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (words.empty()) {
        return usage("missing the role: serve, verify or migrate");
    }
    const std::string role = words[0];
    std::string configPath;
    // Either the role stands alone or exactly "--config FILE" follows it. With the file missing,
    // "serve --config" has two words and is refused as "unexpected '--config'".
    if (words.size() == 3 && words[1] == "--config") {
        configPath = words[2];
    } else if (words.size() != 1) {
        return usage("unexpected '" + words[1] + "'");
    }
    if (role != "serve" && role != "verify" && role != "migrate") {
        return usage("unknown role '" + role + "'");
    }
    // Set before the settings are loaded, because a refused configuration already logs an event.
    ServerLog::setRole(role == "serve" ? "api" : role);
    ServerConfig config;
    std::string problem;
    if (!config.load(configPath, problem)) {
        ServerLog::event("configuration-refused", {{"problem", problem}});
        return 2;
    }
    if (role == "migrate") {
        return migrate(config);
    }
    // Made after the migrate branch, so a migration keeps the default handling and a stop signal
    // ends it directly.
    const StopSignal signals;
    return role == "serve" ? serve(config, signals) : verify(config, signals);
}
