// The trainer's port of the simulator's network front end.
#pragma once

#include "core/sim_match.h"
#include "net/udp_socket.h"

#include <string>

// Serves the one trainer on its own UDP port: a "(init ...)" from a new
// address registers it, every later message from that address is one of its
// commands, and the answers leave from the same port, so that a trainer
// may keep sending to the port it registered on or answer to the port the
// replies come from alike.
class Sim_Trainer_Port {
public:
    // Binds the port; false with `error` on failure.
    bool open(const std::string& address, int port, std::string& error);
    bool is_open() const { return socket_.is_open(); }
    int fd() const { return socket_.fd(); }
    int local_port() const { return socket_.local_port(); }

    // Takes the waiting datagrams (at most `max_datagrams`) and hands them to
    // the match; datagrams too long to be a message are counted in
    // `oversized`.  The match's answers stay in its outbox.
    void poll(Sim_Match& match, int max_datagrams, long& oversized);

    // Sends `o` when it is addressed to the trainer; false otherwise.
    bool deliver(const Sim_Outgoing& o) const;

    // Takes and drops every waiting datagram.
    void drain() const;

private:
    void handle(Sim_Match& match, const std::string& text, const sockaddr_in& from);

    Udp_Socket socket_;
    int client_ = -1; // the trainer's client id in the match, -1: none
    sockaddr_in peer_{};
};
