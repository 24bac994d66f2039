// A UDP peer that plays the simulation server for one agent in end-to-end tests.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

// A UDP socket on an ephemeral local port that plays the simulation server.
class Scripted_Server {
public:
    Scripted_Server() {
        fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        socklen_t len = sizeof(a);
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~Scripted_Server() { close(fd); }

    // The next datagram within limit, remembering its sender as the client.
    bool receive(std::string* text, std::chrono::milliseconds limit) {
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tv{static_cast<time_t>(limit.count() / 1000),
                   static_cast<suseconds_t>(limit.count() % 1000 * 1000)};
        if (select(fd + 1, &set, nullptr, nullptr, &tv) <= 0) {
            return false;
        }
        char buf[8192];
        socklen_t len = sizeof(client);
        ssize_t n = recvfrom(fd, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&client), &len);
        if (n < 0) {
            return false;
        }
        text->assign(buf, static_cast<size_t>(n));
        return true;
    }

    void send(const std::string& text) {
        sendto(fd, text.c_str(), text.size() + 1, 0, reinterpret_cast<sockaddr*>(&client),
               sizeof(client));
    }

    // Everything the client sent within limit.
    void drain(std::chrono::milliseconds limit) {
        std::string ignored;
        auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until &&
               receive(&ignored, std::chrono::milliseconds(2))) {
        }
    }

    int port = 0;

private:
    int fd = -1;
    sockaddr_in client{};
};
