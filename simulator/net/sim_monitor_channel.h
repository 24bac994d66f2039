// The monitors' channel: a client that greets the players' port with
// "(dispinit version 5)" is a monitor.  It gets the parameter messages in
// the named form from a port of its own, then after every step
//
//   (show TIME (pm MODE_NUMBER) (tm LEFT RIGHT SCORE_L SCORE_R) ((b) ...) ((l 1) ...) ...)
//
// and may act as the referee: "(dispstart)" kicks off, "(dispfoul X Y SIDE)"
// gives SIDE (1 left, -1 right) a free kick at (X, Y), "(dispdiscard SIDE
// UNUM)" sends a player off, "(dispbye)" ends the monitor's connection.  A
// monitor may send to its own port or to the players' port.
//
// No monitor can hold up the match: every send is one non-blocking datagram
// (dropped when the monitor does not read), each pass reads a bounded number
// of datagrams from each monitor, at most one referee command per monitor
// and step is carried out, anything else is ignored without an answer, and
// at most max_monitors are served.
#pragma once

#include "core/sim_config.h"
#include "core/sim_match.h"
#include "core/sim_observer.h"
#include "net/udp_socket.h"

#include <poll.h>

#include <string>
#include <vector>

// One command of a monitor, parsed from its text.
struct Sim_Monitor_Command {
    enum class Kind { Invalid, Init, Start, Foul, Discard, Bye };
    Kind kind = Kind::Invalid;
    int version = 0; // Init: the protocol version asked for (1 when not given)
    double x = 0.0;  // Foul: the spot, absolute frame
    double y = 0.0;
    int side = 0; // Foul, Discard: 1 left, -1 right (0 for a foul: nobody)
    int unum = 0; // Discard

    // Parses one command; anything malformed is Invalid.
    static Sim_Monitor_Command parse(const std::string& text);
};

// Serves the monitors of one match; it is an observer of the match.
class Sim_Monitor_Channel : public Sim_Observer {
public:
    // The show format served.
    static const int VERSION = 5;
    // Datagrams taken from one monitor's port in one pass.
    static const int MAX_DATAGRAMS_PER_PASS = 32;

    // `config` must outlive the channel; the parameters are announced as it
    // is when a monitor greets (the ports as bound).
    Sim_Monitor_Channel(Sim_Match& match, const Sim_Config& config);

    // Whether a datagram that reached the players' port is for this channel:
    // a monitor's greeting, or anything from a monitor's address.
    bool claims(const std::string& text, const sockaddr_in& from) const;
    // Handles such a datagram; refusals are answered through `port`.
    void handle(const std::string& text, const sockaddr_in& from, const Udp_Socket& port);
    // Takes what waits on the monitors' own ports.
    void poll();
    // Adds the monitors' sockets to a poll set.
    void append_poll_fds(std::vector<pollfd>& fds) const;

    void on_step(const Sim_Snapshot& s) override;

private:
    struct Monitor {
        Udp_Socket socket;
        sockaddr_in peer{};
        bool acted = false; // a referee command was carried out in this step
    };

    int find(const sockaddr_in& peer) const;
    void greet(const Sim_Monitor_Command& c, const sockaddr_in& from, const Udp_Socket& port);
    void act(int index, const Sim_Monitor_Command& c);

    Sim_Match& match_;
    const Sim_Config& config_;
    std::vector<Monitor> monitors_;
    std::string show_;
};
