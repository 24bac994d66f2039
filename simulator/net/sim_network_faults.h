// Faults of a bad network between the simulator and its clients: lost,
// duplicated, delayed and reordered datagrams.
#pragma once

#include "core/sim_config.h"
#include "core/sim_random.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A datagram on its way through the faulty network.
struct Sim_Datagram {
    int client = 0;         // the simulator's client id
    bool to_client = false; // direction: simulator -> client, or client -> simulator
    std::string text;
};

// Decides for every datagram whether it is lost, duplicated, delayed or
// held back behind the next one of the same direction, and keeps the
// datagrams in flight until they are due.  Times are the simulator's
// milliseconds.  Each direction of each client has its own generator,
// seeded from the run's seed, the client id and the direction, so that the
// same seed gives the same faults to the same sequence of datagrams
// whatever the other clients do.
class Sim_Network_Faults {
public:
    // Counts of what happened to the datagrams handed in.
    struct Counts {
        long submitted = 0;
        long lost = 0;
        long duplicated = 0;
        long reordered = 0;
    };

    Sim_Network_Faults(const Sim_Net_Faults_Settings& settings, std::uint64_t seed);

    // False when no fault is configured: the caller may bypass the model.
    bool active() const { return settings_.any(); }

    // Hands one datagram to the network at time `now_ms`: none, one or two
    // copies come out of take_due() later.
    void submit(long now_ms, Sim_Datagram datagram);
    // Appends every datagram due at `now_ms` to `out` in delivery order.
    void take_due(long now_ms, std::vector<Sim_Datagram>& out);
    // Time the next datagram in flight is due; -1 when none is.
    long next_due_ms() const;
    // Forgets everything in flight to or from `client` (it left).
    void forget(int client);

    const Counts& counts() const { return counts_; }
    // True when the last datagram handed in for `client` in that direction
    // was lost (so, at the end of a match, the client missed the last word).
    bool last_lost(int client, bool to_client) const;

    // The longest a datagram held back for reordering waits for a later one.
    static const long MAX_HOLD_MS = 100;

private:
    typedef std::pair<int, bool> Link; // client, direction

    // One direction of one client.
    struct Link_State {
        Sim_Random random;
        bool last_lost = false;
        bool holding = false;   // a datagram waits for the next one to overtake it
        long held_sequence = 0; // its sequence number in flight_
    };
    // A datagram in flight, due at `due_ms`; `sequence` orders equal times.
    struct In_Flight {
        long due_ms;
        long sequence;
        Sim_Datagram datagram;
    };

    Link_State& link(const Sim_Datagram& datagram);
    long draw_delay(Link_State& state);
    void schedule(long due_ms, const Sim_Datagram& datagram);
    void release_held(Link_State& state, long after_ms);

    Sim_Net_Faults_Settings settings_;
    std::uint64_t seed_;
    std::map<Link, Link_State> links_;
    std::vector<In_Flight> flight_;
    long next_sequence_ = 0;
    Counts counts_;
};
