// A small UDP endpoint for tests that talk to a connection over loopback.
#pragma once

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <string>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

// A UDP socket bound to a free port of a loopback address.
class Udp_Test_Peer {
public:
    explicit Udp_Test_Peer(const char* address = "127.0.0.1") {
        fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in local;
        std::memset(&local, 0, sizeof(local));
        local.sin_family = AF_INET;
        local.sin_port = 0;
        ::inet_pton(AF_INET, address, &local.sin_addr);
        ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local));
        socklen_t len = sizeof(local);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len);
        bound_port = ntohs(local.sin_port);
    }
    Udp_Test_Peer(const Udp_Test_Peer&) = delete;
    Udp_Test_Peer& operator=(const Udp_Test_Peer&) = delete;
    ~Udp_Test_Peer() { ::close(fd); }

    bool valid() const { return fd >= 0 && bound_port != 0; }
    int port() const { return bound_port; }

    // Sends one datagram to a port of 127.0.0.1.
    bool send_to(int to_port, const std::string& data) const {
        sockaddr_in to;
        std::memset(&to, 0, sizeof(to));
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(to_port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::sendto(fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&to),
                        sizeof(to)) == static_cast<ssize_t>(data.size());
    }

    // Receives one datagram within `usec`; false on time-out.  The sender's
    // port is stored in *from_port when it is not null.
    bool receive(std::string* data, long usec, int* from_port = nullptr) const {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval limit;
        limit.tv_sec = usec / 1000000;
        limit.tv_usec = usec % 1000000;
        if (::select(fd + 1, &readable, nullptr, nullptr, &limit) != 1) {
            return false;
        }
        char buf[70000];
        sockaddr_in from;
        socklen_t len = sizeof(from);
        ssize_t n = ::recvfrom(fd, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 0) {
            return false;
        }
        data->assign(buf, static_cast<size_t>(n));
        if (from_port != nullptr) {
            *from_port = ntohs(from.sin_port);
        }
        return true;
    }

private:
    int fd;
    int bound_port = 0;
};
