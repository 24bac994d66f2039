// A UDP socket aimed at one remote host and port, with timed receives.
#pragma once

#include <cstddef>
#include <netinet/in.h>
#include <string>
#include <vector>

#include "ref_count_ptr.h"
#include "time_stamp.h"

// A UDP port number.
typedef int ip_port_number_t;

// An IPv4 datagram socket bound to an ephemeral local port and aimed at one
// remote host and port.  Datagrams are accepted only from the remote host,
// and, once the peer's reply port has been adopted, only from that port;
// everything else is dropped and counted.
class UDP_Connection {
public:
    static constexpr int BAD_FD = -1;

    UDP_Connection(const std::string& host, int port_num, bool debug, size_t buf_size,
                   long max_resp);
    UDP_Connection(const UDP_Connection&) = delete;
    UDP_Connection& operator=(const UDP_Connection&) = delete;

    virtual ~UDP_Connection();
    virtual operator bool() const;
    virtual bool responsive() const;
    virtual int send(const std::string& str);
    virtual int recv(ref_count_ptr<std::string>* buf, bool block, bool reply);
    virtual int recv(ref_count_ptr<std::string>* buf, long usec, bool reply);
    virtual int recv(std::string* str, bool block, bool reply);
    virtual int recv(std::string* str, long usec, bool reply);
    virtual int recv(ref_count_ptr<char[]>* buf, bool append_nul, bool block, bool reply);
    virtual int recv(ref_count_ptr<char[]>* buf, bool append_nul, long usec, bool reply);
    virtual int recv(char* buf, unsigned int len, bool append_nul, long usec, bool reply);
    virtual int recv(char* buf, unsigned int len, bool append_nul, bool block, bool reply);
    virtual int fd() const;
    virtual int close();

    // Datagrams dropped because they came from a sender other than the peer.
    unsigned long n_dropped() const { return dropped; }
    // When the latest datagram from the peer arrived (local wall clock).
    const Time_Stamp& last_arrival() const { return recv_time; }
    // The remote port currently aimed at (host byte order).
    int remote_port() const;

protected:
    int sfd;
    sockaddr_in addr;
    Time_Stamp recv_time;
    bool received;
    size_t buffer_size;
    long max_response;
    bool debug_flag;

private:
    // True once a reply port has been adopted; from then on only that port
    // of the remote host is accepted (except by a receive with `reply`).
    bool port_adopted;
    unsigned long dropped;
    // Where a text is received before it is copied out: one buffer of
    // buffer_size bytes for the connection's life, not one per datagram.
    std::vector<char> text_buffer;

    // The receive time limit last set on the socket, in microseconds:
    // NO_WAIT_LIMIT for none (the socket's initial state), UNKNOWN_WAIT_LIMIT
    // after a failed change.
    static constexpr long NO_WAIT_LIMIT = 0;
    static constexpr long UNKNOWN_WAIT_LIMIT = -1;
    long receive_wait_limit = NO_WAIT_LIMIT;
    // receive_from_peer's results besides a datagram's length.
    static constexpr int NOTHING_RECEIVED = -1;
    static constexpr int FOREIGN_DATAGRAM = -2;

    bool limit_receive_wait(long usec);
    // One recvfrom: the datagram's length, NOTHING_RECEIVED (time-out,
    // nothing waiting, a signal or an error) or FOREIGN_DATAGRAM (another
    // sender's, dropped and counted).
    int receive_from_peer(char* buf, size_t len, int flags, bool reply);
    bool accept_sender(const sockaddr_in& from, bool reply) const;
    void after_receive(const char* buf, int n, const sockaddr_in& from, bool reply);
    int timed_recv(char* buf, size_t len, long usec, bool reply);
    int unlimited_recv(char* buf, size_t len, bool reply);
    int waiting_recv(char* buf, size_t len, bool block, bool reply);
};
