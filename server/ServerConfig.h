#pragma once

#include <map>
#include <string>

// The settings of one mw_scores process: where the database is, where the API
// listens, the limits on runs and recordings, and the replay budget of the
// verifiers. Each has a default; a configuration file of `key = value` lines
// (`#` starts a comment) replaces some, and then the environment variable
// MW_SCORES_<KEY> (the key in capitals) replaces any of them.
struct ServerConfig {
    // libpq connection string of the PostgreSQL database.
    std::string database = "host=127.0.0.1 port=5432 dbname=marblewick user=marblewick";
    std::string listenAddress = "127.0.0.1";
    int port = 8080;
    // Requests answered at once by one API process.
    int apiThreads = 8;
    // Origin allowed to read the answers from a page (CORS).
    std::string corsOrigin = "*";
    int playerRunsPerHour = 30;
    int addressRunsPerHour = 1000;
    int maxRecordingBytes = 256 * 1024;
    // 30 minutes of frames.
    int maxRecordingFrames = 30 * 60 * 60;
    int leaderboardLimit = 100;
    // The game executable the verifiers replay runs with.
    std::string game = "marblewick";
    // Replays run at once by one verifier process.
    int verifierWorkers = 1;
    int replaySeconds = 60;
    int replayMemoryMegabytes = 1024;
    // How long a verifier holds a run before another may take it.
    int leaseSeconds = 120;
    int pollMilliseconds = 200;

    // The defaults, then the file (when path is not empty), then the
    // environment. Sets problem and returns false on an unreadable file, an
    // unknown key or a bad value.
    bool load(const std::string& path, std::string& problem);
    // Applies one setting by its key ("port", "player_runs_per_hour").
    bool set(const std::string& key, const std::string& value, std::string& problem);
    // Every key with its value, for the start-up log line.
    std::map<std::string, std::string> entries() const;
};
