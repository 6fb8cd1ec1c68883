#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace mw::testing {

// A TCP socket bound to a free port of 127.0.0.1 and not listening, so that
// connecting to it is refused until listen() is called; closed when the
// object goes away. Tests use it as a refusing server, or listen on it.
class LoopbackPort {
public:
    LoopbackPort() : _socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        const int yes = 1;
        setsockopt(_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
    }
    ~LoopbackPort() { close(_socket); }
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;

    // Starts accepting connections.
    void listen(int backlog) { ::listen(_socket, backlog); }

    int socket() const { return _socket; }
    int port() const { return _port; }
    // "http://127.0.0.1:PORT" followed by path.
    std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    int _socket;
    int _port = 0;
};

} // namespace mw::testing
