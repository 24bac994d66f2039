/*
 * Wraps the POSIX calls for one non-blocking IPv4 datagram socket. open() resolves the local
 * address, creates and binds the descriptor and records the port; sends and receives then use that
 * descriptor until close() or destruction. A negative fd_ means closed, and sending or receiving
 * in that state fails without a system call.
 */
#include "net/udp_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

Udp_Socket::~Udp_Socket() {
    close();
}

// The source gives up the descriptor, so that its destructor does not close the socket now owned
// here.
Udp_Socket::Udp_Socket(Udp_Socket&& other) noexcept : fd_(other.fd_), port_(other.port_) {
    other.fd_ = -1;
}

Udp_Socket& Udp_Socket::operator=(Udp_Socket&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        port_ = other.port_;
        other.fd_ = -1;
    }
    return *this;
}

void Udp_Socket::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool Udp_Socket::resolve(const std::string& host, int port, sockaddr_in& out) {
    std::memset(&out, 0, sizeof out);
    out.sin_family = AF_INET;
    out.sin_port = htons(static_cast<uint16_t>(port));
    // A dotted address is settled here, without a name lookup, which could block.
    if (inet_pton(AF_INET, host.c_str(), &out.sin_addr) == 1)
        return true;
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return false;
    // Only the first result's address is taken; the port was already set above, as the lookup is
    // given no service.
    out.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

bool Udp_Socket::open(const std::string& address, int port, std::string& error) {
    close();
    sockaddr_in local;
    if (port < 0 || port > 65535 || !resolve(address, port, local)) {
        error = "bind: bad address " + address + ":" + std::to_string(port);
        return false;
    }
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd_ < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    const int flags = fcntl(fd_, F_GETFL, 0);
    if (flags < 0 || fcntl(fd_, F_SETFL, flags | O_NONBLOCK) < 0 ||
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) < 0) {
        // The reason is read from errno before close(), which may overwrite it.
        error = std::string("bind: ") + std::strerror(errno);
        close();
        return false;
    }
    // With port 0 the system picks the port while binding, so the real one is read back here.
    sockaddr_in bound;
    socklen_t length = sizeof bound;
    if (getsockname(fd_, reinterpret_cast<sockaddr*>(&bound), &length) < 0) {
        error = std::string("getsockname: ") + std::strerror(errno);
        close();
        return false;
    }
    port_ = ntohs(bound.sin_port);
    return true;
}

bool Udp_Socket::send_raw(const sockaddr_in& to, const std::string& text) const {
    if (fd_ < 0)
        return false;
    const ssize_t sent = ::sendto(fd_, text.data(), text.size(), 0,
                                  reinterpret_cast<const sockaddr*>(&to), sizeof to);
    return sent == static_cast<ssize_t>(text.size());
}

bool Udp_Socket::send_to(const sockaddr_in& to, const std::string& text) const {
    // The NUL counts towards the datagram's size: a text of 5 characters goes out as 6 bytes.
    std::string datagram = text;
    datagram += '\0';
    return send_raw(to, datagram);
}

Udp_Socket::Receive_Status Udp_Socket::receive(std::string& text, sockaddr_in& from) const {
    if (fd_ < 0)
        return Receive_Status::Error;
    char buffer[MAX_MESSAGE + 1];
    socklen_t length = sizeof from;
    // MSG_TRUNC makes the call report the datagram's real length, so that a
    // longer one is recognised and dropped instead of read in part.
    const ssize_t got = ::recvfrom(fd_, buffer, sizeof buffer, MSG_TRUNC,
                                   reinterpret_cast<sockaddr*>(&from), &length);
    if (got < 0) {
        // An empty queue or an interrupting signal is no failure; the caller may simply try again
        // later.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return Receive_Status::Nothing;
        return Receive_Status::Error;
    }
    // A 9000-byte datagram gives got = 9000 though only 8193 bytes were stored; returning here
    // keeps assign() within the buffer.
    if (static_cast<std::size_t>(got) > MAX_MESSAGE)
        return Receive_Status::Oversized;
    text.assign(buffer, static_cast<std::size_t>(got));
    return Receive_Status::Message;
}

bool same_peer(const sockaddr_in& a, const sockaddr_in& b) {
    return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}
