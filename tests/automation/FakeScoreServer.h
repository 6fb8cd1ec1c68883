#pragma once

// A score server on a free loopback port that answers what a test sets: the
// day, a leaderboard of entries and the recordings of runs; it takes every run
// sent (202, numbered from 1) and keeps its body; every other path, and a run
// without a recording, is 404. Runs on its own thread until it goes.

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class FakeScoreServer {
public:
    struct Entry {
        int rank;
        std::string name;
        int frames;
        long long run;
    };

    FakeScoreServer()
    {
        _server.Get(R"(/v1/leaderboard/.*)", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(_mutex);
            response.set_content(leaderboard(), "application/json");
        });
        _server.Get(R"(/v1/runs/(\d+)/recording)", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(_mutex);
            const auto found = _recordings.find(std::stoll(request.matches[1]));
            if (found == _recordings.end()) {
                response.status = 404;
                response.set_content(R"({"error": "no such run"})", "application/json");
                return;
            }
            response.set_content(found->second, "text/plain");
        });
        _server.Get("/v1/daily", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(_mutex);
            ++_dailyAsked;
            response.status = _dailyStatus;
            response.set_content(_daily, "application/json");
        });
        _server.Post("/v1/runs", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(_mutex);
            _submissions.push_back(request.body);
            response.status = 202;
            response.set_content(R"({"run": )" + std::to_string(_submissions.size()) + R"(, "status": "pending"})",
                                 "application/json");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        // Bound and listening already: connections wait for the thread to take them.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Until it runs, a stop would not reach the thread.
        while (!_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~FakeScoreServer()
    {
        _server.stop();
        _thread.join();
    }
    FakeScoreServer(const FakeScoreServer&) = delete;
    FakeScoreServer& operator=(const FakeScoreServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }

    void setEntries(std::vector<Entry> entries)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _entries = std::move(entries);
    }
    void setRecording(long long run, std::string recording)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _recordings[run] = std::move(recording);
    }
    // What GET /v1/daily answers.
    void setDaily(int status, std::string body)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _dailyStatus = status;
        _daily = std::move(body);
    }
    // The bodies of the runs sent, in order.
    std::vector<std::string> submissions()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _submissions;
    }
    int dailyAsked()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _dailyAsked;
    }

private:
    std::string leaderboard() const
    {
        std::string entries;
        for (const Entry& entry : _entries) {
            entries += std::string(entries.empty() ? "" : ",") + R"({"rank":)" + std::to_string(entry.rank) +
                       R"(,"name":")" + entry.name + R"(","frames":)" + std::to_string(entry.frames) +
                       R"(,"score":0,"run":)" + std::to_string(entry.run) + "}";
        }
        return R"({"day":"2027-01-04","players":)" + std::to_string(_entries.size()) + R"(,"entries":[)" + entries +
               R"(],"own":null})";
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::vector<Entry> _entries;
    std::map<long long, std::string> _recordings;
    int _dailyStatus = 404;
    std::string _daily = R"({"error": "no such path"})";
    int _dailyAsked = 0;
    std::vector<std::string> _submissions;
};

} // namespace testsupport
