// A player connection fed from a recorded transcript instead of a socket.
#pragma once

#include <cstddef>
#include <string>

#include "server_raw_info.h"
#include "sserver_param.h"
#include "sserver_player_connection.h"
#include "transcript.h"

// Hands the cycle manager the messages a player received, one per blocking
// receive and in the recorded order, parsed as the agent parses them (the
// fast visual scanner); nothing arrives while the agent decides.  What the
// agent sends is formatted and counted but goes nowhere.  The connection
// stays responsive until the last recorded message has been taken.  Its
// socket is opened by the base class but never used.
class Replay_Connection : public SServer_Player_Connection {
public:
    Replay_Connection(const SServer_Param& param, const Transcript& transcript);

    bool responsive() const override;
    int send(const std::string& mes) override;
    bool recv_info(Server_Raw_Info* info, bool block) override;
    bool recv_info(Server_Raw_Info* info, long usec) override;
    // The recorded arrival time of the message handed out last, so that the
    // view steering sees the recorded timing, not the replay's speed.
    Time_Stamp arrival_time() const override { return arrival; }

    // Messages handed out so far, and those that did not parse.
    long n_received() const { return received; }
    long n_unknown() const { return unknown; }
    // Texts the agent sent (commands, view and neck requests), and a digest
    // of all of them in order: equal digests, equal decisions.
    long n_sent() const { return sent; }
    unsigned long long sent_digest() const { return digest; }
    // CPU time spent parsing the messages handed out so far (0 unless
    // timing was asked for: each reading costs CPU time itself).
    long long parse_ns() const { return parse_time; }
    void time_parsing(bool on) { timed = on; }

private:
    const Transcript& transcript;
    std::size_t next; // index of the next transcript line to look at
    long received = 0;
    long unknown = 0;
    long sent = 0;
    unsigned long long digest;
    long long parse_time = 0;
    bool timed = false;
    Time_Stamp arrival;

    void skip_sent_lines();
};
