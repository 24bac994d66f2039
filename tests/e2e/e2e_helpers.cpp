/*
 * Lets the tests run on ports chosen at run time and search the output of child processes.
 */
#include "e2e_helpers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

// Binding without a port makes the system pick one, which getsockname reads back. Once closed, the
// port is no longer reserved.
int free_udp_port() {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    socklen_t len = sizeof(a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

int debug_receiver_port(const Child_Process& debug_receiver) {
    int port = 0;
    // The text must begin with the message; until it does, port stays 0 and the loop polls again.
    for (int i = 0; i < 200 && port == 0; ++i) {
        std::sscanf(debug_receiver.errors_so_far().c_str(), "listening on %d", &port);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return port;
}
