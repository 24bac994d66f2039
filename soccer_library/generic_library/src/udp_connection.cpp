/*
 * Exchanges datagrams with a single server over an IPv4 UDP socket. The constructor binds a local
 * socket and resolves the host; if a step fails, the object exists but holds BAD_FD, so its bool
 * conversion should be tested first. The recv overloads combine a way of waiting with a place for
 * the data, and the waits end in receive_from_peer, which counts and drops datagrams from other
 * senders. A datagram accepted as a reply moves the remote port to the one it came from, and send
 * then uses that port.
 */
#include "udp_connection.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <sys/time.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "debugstream.h"

namespace {

// Microseconds from `from` to now.
long usec_since(const Time_Stamp& from) {
    Time_Stamp now;
    now.set_current_time();
    return (now - from).usec();
}

void trace(const char* what, const char* buf, size_t n) {
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << what << "[";
        // Written with an explicit length because a datagram need not end in a zero byte and may
        // contain some.
        Debug_Stream::dbg.write(buf, static_cast<std::streamsize>(n));
        Debug_Stream::dbg << "]" << std::endl;
    }
}

// The recv overloads differ in how long they wait (a time limit or blocking)
// and in where the datagram goes; `receive(data, room)` does the waiting and
// receiving, these place the result.

// Into the caller's buffer of len bytes, with room for a terminator when
// `append_nul`.
template <class Receive>
int receive_into(char* buf, unsigned int len, bool append_nul, Receive receive) {
    // Without room for the terminator nothing can be stored, and len - 1 would wrap round to a
    // huge size.
    if (append_nul && len == 0) {
        return -1;
    }
    size_t room = append_nul ? len - 1 : len;
    int n = receive(buf, room);
    if (append_nul) {
        // n is at most room, so the terminator fits inside len. After a failure the buffer holds
        // an empty string.
        buf[n < 0 ? 0 : n] = '\0';
    }
    return n;
}

// Into a new buffer of buffer_size bytes, plus one for a terminator when
// `append_nul`.
template <class Receive>
int receive_into_new_buffer(ref_count_ptr<char[]>* buf, size_t buffer_size, bool append_nul,
                            Receive receive) {
    size_t size = buffer_size + (append_nul ? 1 : 0);
    // At least one byte is allocated, even for a buffer size of zero.
    char* data = new char[size == 0 ? 1 : size];
    *buf = ref_count_ptr<char[]>(data);
    // *buf already owns the array, so the caller gets a buffer even when nothing arrives.
    int n = receive(data, buffer_size);
    if (append_nul) {
        data[n < 0 ? 0 : n] = '\0';
    }
    return n;
}

// Into a string; empty when nothing was received.  `scratch` is reused
// from one datagram to the next.
template <class Receive>
int receive_text(std::string* str, std::vector<char>* scratch, size_t buffer_size,
                 Receive receive) {
    // The scratch buffer grows but never shrinks, and it keeps at least one element so that there
    // is storage to point at.
    if (scratch->size() < buffer_size || scratch->empty()) {
        scratch->resize(buffer_size == 0 ? 1 : buffer_size);
    }
    int n = receive(scratch->data(), buffer_size);
    str->assign(scratch->data(), n < 0 ? 0 : n);
    return n;
}

} // namespace

UDP_Connection::UDP_Connection(const std::string& host, int port_num, bool debug, size_t buf_size,
                               long max_resp)
    : sfd(BAD_FD), recv_time(0, 0), received(false), buffer_size(buf_size), max_response(max_resp),
      debug_flag(debug), port_adopted(false), dropped(0) {
    std::memset(&addr, 0, sizeof(addr));

    sfd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (sfd < 0) {
        std::perror("socket");
        sfd = BAD_FD;
        return;
    }

    sockaddr_in local;
    std::memset(&local, 0, sizeof(local));
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // Port 0 lets the system choose a free local port.
    local.sin_port = htons(0);
    if (::bind(sfd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) < 0) {
        std::perror("bind");
        ::close(sfd);
        sfd = BAD_FD;
        return;
    }

    hostent* entry = ::gethostbyname(host.c_str());
    if (entry == nullptr || entry->h_addrtype != AF_INET || entry->h_addr_list[0] == nullptr) {
        // gethostbyname reports through h_errno, which perror does not read.
        std::fprintf(stderr, "gethostbyname: %s\n",
                     entry == nullptr ? ::hstrerror(h_errno) : "no IPv4 address");
        ::close(sfd);
        // With the socket closed, sfd must be reset, or the destructor would close the same number
        // again.
        sfd = BAD_FD;
        return;
    }

    addr.sin_family = AF_INET;
    // The resolved address is already in network byte order and is copied unchanged, while the
    // port needs htons.
    std::memcpy(&addr.sin_addr, entry->h_addr_list[0], sizeof(addr.sin_addr));
    addr.sin_port = htons(static_cast<uint16_t>(port_num));
    // received is still false, so responsive() stays false until a first datagram has been
    // accepted.
    recv_time.set_current_time();
}

UDP_Connection::~UDP_Connection() {
    close();
}

UDP_Connection::operator bool() const {
    return fd() != BAD_FD;
}

bool UDP_Connection::responsive() const {
    if (sfd == BAD_FD || !received) {
        return false;
    }
    // A max_response of zero means no time limit: one accepted datagram is then enough for good,
    // until the socket is closed.
    if (max_response == 0) {
        return true;
    }
    return usec_since(recv_time) < max_response;
}

int UDP_Connection::send(const std::string& str) {
    if (sfd == BAD_FD) {
        return -1;
    }
    ssize_t n = ::sendto(sfd, str.data(), str.size(), 0, reinterpret_cast<const sockaddr*>(&addr),
                         sizeof(addr));
    if (n < 0) {
        std::perror("sendto");
        return -1;
    }
    trace("send", str.data(), str.size());
    // A partial send counts as a failure, so a non-negative result means the whole string was
    // handed over.
    if (static_cast<size_t>(n) < str.size()) {
        return -1;
    }
    return static_cast<int>(n);
}

// Changes from the constructor's port to the server's own once a reply has been accepted.
int UDP_Connection::remote_port() const {
    return ntohs(addr.sin_port);
}

bool UDP_Connection::accept_sender(const sockaddr_in& from, bool reply) const {
    // Both addresses are in network byte order, so they compare without conversion.
    if (from.sin_family != AF_INET || from.sin_addr.s_addr != addr.sin_addr.s_addr) {
        return false;
    }
    // The registration answer comes from a port of the server's own; later
    // datagrams must come from the port adopted then.
    return reply || !port_adopted || from.sin_port == addr.sin_port;
}

void UDP_Connection::after_receive(const char* buf, int n, const sockaddr_in& from, bool reply) {
    // These two fields are what responsive() judges by; dropped datagrams do not reach this point
    // and so do not refresh them.
    recv_time.set_current_time();
    received = true;
    trace("recv", buf, static_cast<size_t>(n));
    // From here on send goes to this port and accept_sender insists on it for datagrams that are
    // not replies. Port 0 cannot be sent to, so it is not adopted.
    if (reply && from.sin_port != 0) {
        addr.sin_port = from.sin_port;
        port_adopted = true;
    }
}

bool UDP_Connection::limit_receive_wait(long usec) {
    // The limit stays set on the socket between calls, so repeating the same wait costs no system
    // call.
    if (usec == receive_wait_limit) {
        return true;
    }
    timeval limit;
    // Splits the microseconds into the two fields: 2500000 becomes 2 s and 500000 us.
    limit.tv_sec = usec / 1000000;
    limit.tv_usec = usec % 1000000;
    if (::setsockopt(sfd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit)) < 0) {
        std::perror("setsockopt");
        // The remembered value is no longer relied on after a failure, so it is marked unknown.
        receive_wait_limit = UNKNOWN_WAIT_LIMIT;
        return false;
    }
    receive_wait_limit = usec;
    return true;
}

// Returns the byte count, NOTHING_RECEIVED, or FOREIGN_DATAGRAM when the caller should try again.
// An empty datagram from the peer gives 0 and counts as received.
int UDP_Connection::receive_from_peer(char* buf, size_t len, int flags, bool reply) {
    sockaddr_in from;
    // recvfrom reads this as the space available and overwrites it with the actual size, so it
    // must be set before each call.
    socklen_t from_len = sizeof(from);
    std::memset(&from, 0, sizeof(from));
    ssize_t n = ::recvfrom(sfd, buf, len, flags, reinterpret_cast<sockaddr*>(&from), &from_len);
    if (n < 0) {
        // Nothing within the time limit, or a signal: silently nothing.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            std::perror("recvfrom");
        }
        return NOTHING_RECEIVED;
    }
    if (!accept_sender(from, reply)) {
        // The foreign bytes are already in buf; the callers loop and let the next datagram
        // overwrite them.
        ++dropped;
        return FOREIGN_DATAGRAM;
    }
    after_receive(buf, static_cast<int>(n), from, reply);
    return static_cast<int>(n);
}

// The wait is the socket's own receive time limit rather than a select
// before each receive: one system call per datagram instead of two.
int UDP_Connection::timed_recv(char* buf, size_t len, long usec, bool reply) {
    if (sfd == BAD_FD) {
        return -1;
    }
    // A negative wait is treated as a poll.
    if (usec < 0) {
        usec = 0;
    }
    Time_Stamp start;
    start.set_current_time();
    long remaining = usec;
    for (;;) {
        int n;
        // A zero SO_RCVTIMEO would mean waiting without limit, so a used-up wait polls with
        // MSG_DONTWAIT. Foreign datagrams still queued are drained this way until the peer's is
        // found or the queue is empty.
        if (remaining == 0) {
            n = receive_from_peer(buf, len, MSG_DONTWAIT, reply);
        } else {
            n = limit_receive_wait(remaining) ? receive_from_peer(buf, len, 0, reply)
                                              : NOTHING_RECEIVED;
        }
        if (n != FOREIGN_DATAGRAM) {
            return n;
        }
        // Foreign datagrams must not extend the wait: with usec = 50000 and one arriving after
        // 20000, the next wait is 30000.
        long elapsed = usec_since(start);
        remaining = elapsed >= usec ? 0 : usec - elapsed;
    }
}

// Foreign datagrams do not end the wait, but an interrupting signal does, with NOTHING_RECEIVED.
int UDP_Connection::unlimited_recv(char* buf, size_t len, bool reply) {
    if (sfd == BAD_FD || !limit_receive_wait(NO_WAIT_LIMIT)) {
        return -1;
    }
    for (;;) {
        const int n = receive_from_peer(buf, len, 0, reply);
        if (n != FOREIGN_DATAGRAM) {
            return n;
        }
    }
}

int UDP_Connection::waiting_recv(char* buf, size_t len, bool block, bool reply) {
    // With a response limit configured, even a blocking receive waits no longer than that; without
    // block it only polls.
    if (max_response != 0) {
        return timed_recv(buf, len, block ? max_response : 0, reply);
    }
    if (block) {
        return unlimited_recv(buf, len, reply);
    }
    return 0;
}

// The caller's buffer holds `len` bytes; with `append_nul` the terminator
// must fit inside it, so at most len - 1 bytes are received.
int UDP_Connection::recv(char* buf, unsigned int len, bool append_nul, long usec, bool reply) {
    return receive_into(buf, len, append_nul, [&](char* data, size_t room) {
        return timed_recv(data, room, usec, reply);
    });
}

int UDP_Connection::recv(char* buf, unsigned int len, bool append_nul, bool block, bool reply) {
    return receive_into(buf, len, append_nul, [&](char* data, size_t room) {
        return waiting_recv(data, room, block, reply);
    });
}

// Each call allocates a new array, so data from an earlier receive is not overwritten.
int UDP_Connection::recv(ref_count_ptr<char[]>* buf, bool append_nul, long usec, bool reply) {
    return receive_into_new_buffer(buf, buffer_size, append_nul, [&](char* data, size_t room) {
        return timed_recv(data, room, usec, reply);
    });
}

int UDP_Connection::recv(ref_count_ptr<char[]>* buf, bool append_nul, bool block, bool reply) {
    return receive_into_new_buffer(buf, buffer_size, append_nul, [&](char* data, size_t room) {
        return waiting_recv(data, room, block, reply);
    });
}

int UDP_Connection::recv(ref_count_ptr<std::string>* buf, long usec, bool reply) {
    std::string text;
    // text_buffer is shared by the string overloads, so two of them must not run at once on the
    // same object.
    const int n = receive_text(&text, &text_buffer, buffer_size, [&](char* data, size_t room) {
        return timed_recv(data, room, usec, reply);
    });
    *buf = ref_count_ptr<std::string>(new std::string(std::move(text)));
    return n;
}

// The caller gets a new string on every call, empty on failure, and never a pointer left unset.
int UDP_Connection::recv(ref_count_ptr<std::string>* buf, bool block, bool reply) {
    std::string text;
    const int n = receive_text(&text, &text_buffer, buffer_size, [&](char* data, size_t room) {
        return waiting_recv(data, room, block, reply);
    });
    *buf = ref_count_ptr<std::string>(new std::string(std::move(text)));
    return n;
}

int UDP_Connection::recv(std::string* str, long usec, bool reply) {
    return receive_text(str, &text_buffer, buffer_size, [&](char* data, size_t room) {
        return timed_recv(data, room, usec, reply);
    });
}

// On failure the string is emptied, so the result code is what tells an error from an empty
// datagram.
int UDP_Connection::recv(std::string* str, bool block, bool reply) {
    return receive_text(str, &text_buffer, buffer_size, [&](char* data, size_t room) {
        return waiting_recv(data, room, block, reply);
    });
}

int UDP_Connection::fd() const {
    return sfd;
}

int UDP_Connection::close() {
    // Closing again is harmless and returns 0, which the destructor relies on after an explicit
    // close.
    if (sfd == BAD_FD) {
        return 0;
    }
    int result = ::close(sfd);
    if (result < 0) {
        std::perror("close");
    }
    // Reset even when close reports an error, so the number is not closed a second time after the
    // system may have reused it.
    sfd = BAD_FD;
    return result;
}
