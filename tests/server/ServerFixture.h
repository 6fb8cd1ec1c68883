#pragma once

// The score server's test fixture: a database with the schema applied, and
// API processes and verifiers started on request.

#include "tests/server/ScoreServerRig.h"

#include <gtest/gtest.h>

namespace servertest {

// A database, one API process and one verifier, the schema applied; more of
// each on request.
class ScoreServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_cluster.ready()) << _cluster.output();
        ServerProcess migrate("migrate", settings(), _logs.file("migrate.log"));
        migrate.start();
        ASSERT_EQ(migrate.wait(), 0) << migrate.log();
    }

    // The settings of every process; overrides replace or add some.
    std::map<std::string, std::string> settings(const std::map<std::string, std::string>& overrides = {}) const
    {
        std::map<std::string, std::string> all{{"MW_SCORES_DATABASE", _cluster.connectionString()},
                                               {"MW_SCORES_GAME", binaryDir() + "/bin/marblewick"},
                                               {"MW_SCORES_POLL_MILLISECONDS", "20"},
                                               {"MW_SCORES_API_THREADS", "4"}};
        for (const auto& [key, value] : overrides) {
            all[key] = value;
        }
        return all;
    }

    // Starts an API process on a free port; its base URL's port.
    int startApi(const std::map<std::string, std::string>& overrides = {})
    {
        std::map<std::string, std::string> all = settings(overrides);
        if (all.count("MW_SCORES_PORT") == 0) {
            all["MW_SCORES_PORT"] = std::to_string(freePort());
        }
        const int port = std::stoi(all["MW_SCORES_PORT"]);
        _processes.push_back(std::make_unique<ServerProcess>(
            "serve", all, _logs.file("api-" + std::to_string(_processes.size()) + ".log")));
        _processes.back()->start();
        EXPECT_TRUE(_processes.back()->waitForLog("listening")) << _processes.back()->log();
        return port;
    }

    ServerProcess& startVerifier(const std::map<std::string, std::string>& overrides = {})
    {
        _processes.push_back(std::make_unique<ServerProcess>(
            "verify", settings(overrides), _logs.file("verify-" + std::to_string(_processes.size()) + ".log")));
        _processes.back()->start();
        EXPECT_TRUE(_processes.back()->waitForLog("verifying")) << _processes.back()->log();
        return *_processes.back();
    }

    ServerProcess& process(std::size_t index) { return *_processes.at(index); }

    static httplib::Client client(int port)
    {
        httplib::Client c("127.0.0.1", port);
        c.set_connection_timeout(5);
        c.set_read_timeout(10);
        return c;
    }

    // Polls the run until it is no longer pending (at most timeout); its last state.
    rapidjson::Document waitForVerdict(int port, long long run,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(60))
    {
        httplib::Client c = client(port);
        const auto end = std::chrono::steady_clock::now() + timeout;
        rapidjson::Document state;
        while (std::chrono::steady_clock::now() < end) {
            const auto answer = c.Get(("/v1/runs/" + std::to_string(run)).c_str());
            if (answer && answer->status == 200) {
                state = parseJson(answer->body);
                if (std::string(state["status"].GetString()) != "pending") {
                    return state;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return state;
    }

    mw::testing::TemporaryFolder _logs{"mw-scores-logs"};
    PostgresCluster _cluster;
    std::vector<std::unique_ptr<ServerProcess>> _processes;
};

} // namespace servertest
