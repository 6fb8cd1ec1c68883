/*
 * Plays a faulty server with one acceptor thread and one worker thread per connection. The
 * acceptor polls the listening socket, records each accepted socket under the mutex and starts a
 * worker that acts out the behaviour. The stop flag ends every loop. Workers at most shut their
 * socket down; the destructor alone closes it, after all joins, so no descriptor number can be
 * reused while a thread still holds it.
 */
#include "FaultServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

// The longest a poll sleeps before its loop looks at the stop flag again, which bounds how long
// the destructor waits for it.
constexpr int kPollMilliseconds = 20;

const std::string kTrickledAnswer = FaultServer::okAnswer(std::string(100, 't'));
const std::string kCutAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789";
// With no Content-Length, only the closing of the connection would end this body.
const std::string kEndlessHead = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";

} // namespace

FaultServer::FaultServer(Behaviour behaviour, std::string answer) : _behaviour(behaviour), _answer(std::move(answer))
{
    // A refusing server starts no thread, which is why the destructor asks whether the acceptor is
    // joinable.
    if (_behaviour != Behaviour::Refuse) {
        _listener.listen(16);
        _acceptor = std::thread([this] { acceptLoop(); });
    }
}

FaultServer::~FaultServer()
{
    {
        // Setting the flag under the mutex keeps a worker in pause() from missing the wake-up
        // between testing the flag and going to sleep. The shutdown frees workers blocked in send
        // or recv.
        const std::lock_guard lock(_mutex);
        _stopping = true;
        for (int socket : _sockets) {
            shutdown(socket, SHUT_RDWR);
        }
    }
    _stopped.notify_all();
    if (_acceptor.joinable()) {
        _acceptor.join();
    }
    // Once the acceptor is joined nothing adds to either vector, so both are walked without the
    // lock.
    for (std::thread& worker : _workers) {
        worker.join();
    }
    for (int socket : _sockets) {
        close(socket);
    }
}

std::string FaultServer::url(const std::string& path) const
{
    return _listener.url(path);
}

std::string FaultServer::okAnswer(const std::string& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

void FaultServer::acceptLoop()
{
    while (!_stopping) {
        pollfd waiting{_listener.socket(), POLLIN, 0};
        if (poll(&waiting, 1, kPollMilliseconds) <= 0) {
            continue;
        }
        const int socket = accept(_listener.socket(), nullptr, nullptr);
        if (socket < 0) {
            continue;
        }
        ++_connections;
        const std::lock_guard lock(_mutex);
        _sockets.push_back(socket);
        _workers.emplace_back([this, socket] { serve(socket); });
    }
}

void FaultServer::serve(int socket)
{
    switch (_behaviour) {
    case Behaviour::Refuse:
        return;
    case Behaviour::Silent:
        // The request is left unread; each pause lasts a second until the server stops.
        while (pause(1000)) {
        }
        return;
    case Behaviour::Trickle:
        readRequest(socket);
        for (char byte : kTrickledAnswer) {
            if (!sendAll(socket, std::string(1, byte)) || !pause(1000)) {
                return;
            }
        }
        return;
    case Behaviour::CutMidBody:
        readRequest(socket);
        sendAll(socket, kCutAnswer);
        // Ends the connection for the client at once, though the descriptor stays open until the
        // destructor.
        shutdown(socket, SHUT_RDWR);
        return;
    case Behaviour::Endless: {
        readRequest(socket);
        const std::string block(4096, 'e');
        if (sendAll(socket, kEndlessHead)) {
            while (!_stopping && sendAll(socket, block)) {
            }
        }
        return;
    }
    case Behaviour::Canned:
        readRequest(socket);
        sendAll(socket, _answer);
        shutdown(socket, SHUT_RDWR);
        return;
    }
}

// Reads until the end of the request's head and, for a POST, a little more:
// enough that the client is waiting for the answer.
void FaultServer::readRequest(int socket)
{
    std::string received;
    char buffer[4096];
    // Searches all the text so far, since the blank line may be split between two reads.
    while (!_stopping && received.find("\r\n\r\n") == std::string::npos) {
        pollfd waiting{socket, POLLIN, 0};
        if (poll(&waiting, 1, kPollMilliseconds) <= 0) {
            continue;
        }
        const ssize_t count = recv(socket, buffer, sizeof buffer, 0);
        if (count <= 0) {
            return;
        }
        received.append(buffer, static_cast<std::size_t>(count));
    }
}

bool FaultServer::sendAll(int socket, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size() && !_stopping) {
        // MSG_NOSIGNAL turns a client that hung up into an error return; without it SIGPIPE could
        // end the whole test process. A send may take only part of the bytes, hence the loop.
        const ssize_t count = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(count);
    }
    return sent == bytes.size();
}

bool FaultServer::pause(int milliseconds)
{
    std::unique_lock lock(_mutex);
    _stopped.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return _stopping.load(); });
    return !_stopping;
}
