#pragma once

#include "mw/testing/LoopbackPort.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A misbehaving web server on 127.0.0.1, on a port of its own, written on raw
// sockets so that it can do what no well-behaved server library does. Every
// connection gets the same behaviour:
//   Refuse      binds its port but never listens: connecting is refused;
//   Silent      accepts and never answers;
//   Trickle     reads the request, then sends a whole answer one byte a second;
//   CutMidBody  promises a body of 1000 bytes, sends ten and closes;
//   Endless     sends an answer without a length and never stops its body;
//   Canned      reads the request and sends `answer` (any bytes) and closes.
// The destructor stops every connection at once.
class FaultServer {
public:
    enum class Behaviour { Refuse, Silent, Trickle, CutMidBody, Endless, Canned };

    explicit FaultServer(Behaviour behaviour, std::string answer = {});
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    std::string url(const std::string& path = "/") const;
    int port() const { return _listener.port(); }
    // Connections accepted so far.
    int connections() const { return _connections.load(); }
    // A canned answer with status 200 and the body, its length given.
    static std::string okAnswer(const std::string& body);

private:
    void acceptLoop();
    void serve(int socket);
    void readRequest(int socket);
    bool sendAll(int socket, const std::string& bytes);
    // Waits up to the time given, or less once the server stops; true while it runs.
    bool pause(int milliseconds);

    Behaviour _behaviour;
    std::string _answer;
    mw::testing::LoopbackPort _listener;
    std::atomic<int> _connections{0};
    std::atomic<bool> _stopping{false};
    std::mutex _mutex;
    std::condition_variable _stopped;
    std::vector<int> _sockets;
    std::vector<std::thread> _workers;
    std::thread _acceptor;
};
