// A bound IPv4 UDP socket that sends NUL-terminated messages.
#pragma once

#include <netinet/in.h>

#include <string>

// Owns one non-blocking UDP socket; closes it on destruction.
class Udp_Socket {
public:
    // Largest datagram taken as a message; longer ones are dropped whole.
    static const std::size_t MAX_MESSAGE = 8192;

    // Outcome of one receive attempt.
    enum class Receive_Status { Nothing, Message, Oversized, Error };

    Udp_Socket() = default;
    ~Udp_Socket();
    Udp_Socket(Udp_Socket&& other) noexcept;
    Udp_Socket& operator=(Udp_Socket&& other) noexcept;
    Udp_Socket(const Udp_Socket&) = delete;
    Udp_Socket& operator=(const Udp_Socket&) = delete;

    // Binds to `address` (dotted IPv4 or a host name) and `port` (0 = any
    // free port).  On failure `error` holds the reason in perror form.
    bool open(const std::string& address, int port, std::string& error);
    void close();
    bool is_open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    int local_port() const { return port_; }

    // Sends `text` plus the terminating NUL byte as one datagram.
    bool send_to(const sockaddr_in& to, const std::string& text) const;
    // Sends `text` as it is (no NUL added); clients use this.
    bool send_raw(const sockaddr_in& to, const std::string& text) const;

    // Takes one waiting datagram, if any, without blocking.
    Receive_Status receive(std::string& text, sockaddr_in& from) const;

    // Resolves an IPv4 address or host name; false when it cannot.
    static bool resolve(const std::string& host, int port, sockaddr_in& out);

private:
    int fd_ = -1;
    int port_ = 0;
};

// Same IPv4 address and port.
bool same_peer(const sockaddr_in& a, const sockaddr_in& b);
