#pragma once

// What the score server's tests and its load benchmark stand on: a private
// PostgreSQL cluster on a free port, mw_scores processes started and killed
// like services, and the game making real daily runs headless.

#include "mw/testing/LoopbackPort.h"
#include "mw/testing/TemporaryFolder.h"
#include "shell/DailyChallenge.h"

#include <httplib.h>
#include <pqxx/pqxx>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace servertest {

inline std::string binaryDir()
{
    const char* dir = std::getenv("MW_BINARY_DIR");
    return dir != nullptr ? dir : ".";
}

inline std::string sourceDir()
{
    const char* dir = std::getenv("MW_SOURCE_DIR");
    return dir != nullptr ? dir : ".";
}

inline std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline int freePort()
{
    mw::testing::LoopbackPort port;
    return port.port();
}

// A throw-away PostgreSQL cluster (scripts/pg-cluster.sh) with one database.
class PostgresCluster {
public:
    PostgresCluster() : _port(freePort())
    {
        // The cluster's owner (postgres, when the tests run as root) must pass into the folder.
        std::filesystem::permissions(_folder.path(), std::filesystem::perms::all);
        if (cluster("init") && start()) {
            _ready = cluster("createdb", "marblewick");
        }
    }
    ~PostgresCluster() { stop(); }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool ready() const { return _ready; }
    // What the cluster's commands printed.
    std::string output() const { return readText(dir() + ".out"); }
    bool start() { return _running = cluster("start"); }
    bool stop()
    {
        if (!_running) {
            return true;
        }
        _running = !cluster("stop");
        return !_running;
    }
    std::string connectionString() const
    {
        return "host=127.0.0.1 port=" + std::to_string(_port) + " dbname=marblewick user=marblewick";
    }
    // One number from the database.
    long long count(const std::string& sql)
    {
        pqxx::connection connection(connectionString());
        pqxx::nontransaction work(connection);
        return work.exec(sql)[0][0].as<long long>();
    }

private:
    bool cluster(const std::string& command, const std::string& database = "")
    {
        const std::string line = "MW_PG_FAST=1 bash '" + sourceDir() + "/scripts/pg-cluster.sh' " + command + " '" +
                                 dir() + "' " + std::to_string(_port) + " " + database + " >>'" + dir() +
                                 ".out' 2>&1";
        return std::system(line.c_str()) == 0;
    }
    std::string dir() const { return _folder.path() + "/cluster"; }

    mw::testing::TemporaryFolder _folder{"mw-pg"};
    int _port;
    bool _running = false;
    bool _ready = false;
};

// One mw_scores process (serve, verify or migrate) with its settings given
// through the environment, its log in a file.
class ServerProcess {
public:
    ServerProcess(std::string role, std::map<std::string, std::string> settings, std::string logPath)
        : _role(std::move(role)),
          _settings(std::move(settings)),
          _logPath(std::move(logPath))
    {
    }
    ~ServerProcess() { stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    void start()
    {
        const std::string program = binaryDir() + "/bin/mw_scores";
        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            if (std::string(*variable).rfind("MW_SCORES_", 0) != 0) {
                environment.emplace_back(*variable);
            }
        }
        for (const auto& [key, value] : _settings) {
            environment.push_back(key + "=" + value);
        }
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        std::string role = _role;
        std::vector<char*> argv{const_cast<char*>(program.c_str()), role.data(), nullptr};
        _pid = fork();
        if (_pid == 0) {
            const int log = open(_logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            dup2(log, STDERR_FILENO);
            const int nothing = open("/dev/null", O_RDWR);
            dup2(nothing, STDIN_FILENO);
            dup2(nothing, STDOUT_FILENO);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
    }
    // Waits for the process to end by itself; its exit status.
    int wait()
    {
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void kill(int signal)
    {
        if (_pid > 0) {
            ::kill(_pid, signal);
            waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
    }
    void stop() { kill(SIGTERM); }
    bool running() const { return _pid > 0; }
    pid_t pid() const { return _pid; }
    // Waits until the log holds text (at most timeout); true when it does.
    bool waitForLog(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(30)) const
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (log().find(text) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    std::string log() const { return readText(_logPath); }

private:
    std::string _role;
    std::map<std::string, std::string> _settings;
    std::string _logPath;
    pid_t _pid = -1;
};

// A daily run made in the game: its recording and the result it reached.
struct DailyRun {
    std::string day;
    std::string recording;
    int frames = 0;
    long long score = 0;
};

// Plays the day's game headless with the automatic player (after waitFrames
// frames of waiting before the first shot, which gives another clear time),
// recording it with --record.
inline DailyRun playDaily(const std::string& day, int waitFrames = 0)
{
    mw::testing::TemporaryFolder folder("mw-daily-run");
    std::ofstream(folder.file("play.script"))
        << "day " << day << "\nscene daily\nframes " << (1 + waitFrames) << "\nautoplay\ndump\n";
    const std::string command = "'" + binaryDir() + "/bin/marblewick' --script '" + folder.file("play.script") +
                                "' --data-dir '" + folder.file("data") + "' --record '" + folder.file("run.rec") +
                                "' --quiet >'" + folder.file("dump.json") + "'";
    DailyRun run;
    run.day = day;
    if (std::system(command.c_str()) != 0) {
        return run;
    }
    rapidjson::Document dump;
    const std::string text = readText(folder.file("dump.json"));
    dump.Parse(text.c_str());
    if (dump.IsObject() && dump.HasMember("clearFrames") && dump["rowsLeft"].GetInt() == 0) {
        run.frames = dump["clearFrames"].GetInt();
        run.score = dump["score"].GetInt64();
    }
    run.recording = readText(folder.file("run.rec"));
    return run;
}

// The JSON body of POST /v1/runs.
inline std::string runBody(const DailyRun& run, const std::string& player, const std::string& name = "Tester",
                           int rules = DailyChallenge::kRulesVersion)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("day");
    w.String(run.day.c_str());
    w.Key("rules");
    w.Int(rules);
    w.Key("player");
    w.String(player.c_str());
    w.Key("name");
    w.String(name.c_str());
    w.Key("recording");
    w.String(run.recording.c_str(), static_cast<rapidjson::SizeType>(run.recording.size()));
    w.Key("claimed");
    w.StartObject();
    w.Key("frames");
    w.Int(run.frames);
    w.Key("score");
    w.Int64(run.score);
    w.EndObject();
    w.EndObject();
    return buffer.GetString();
}

inline rapidjson::Document parseJson(const std::string& text)
{
    rapidjson::Document document;
    document.Parse(text.c_str());
    return document;
}

} // namespace servertest
