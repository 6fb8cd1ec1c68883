#pragma once

#include "server/ServerConfig.h"

#include <memory>

namespace httplib {
class Server;
}

// The HTTP API of the score server, versioned under /v1: the day's seed, run
// submissions, a run's state and recording, a day's leaderboard and the
// health. Answers are JSON (the recording plain text); every answer carries
// the CORS header so that the game's page may read it. A bad request is
// answered 400, 404, 409, 413 or 429 and changes nothing; a database that
// cannot be reached gives 503. Stateless: any number of these may serve one
// database.
class ApiServer {
public:
    explicit ApiServer(const ServerConfig& config);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Takes the configured address and port; false when it cannot. The port
    // taken is given back (useful with port 0).
    bool bind(int& port);
    // Answers until stop() is called (from another thread or a signal handler's watcher).
    void listen();
    void stop();

private:
    void addRoutes();

    const ServerConfig& _config;
    std::unique_ptr<httplib::Server> _server;
};
