/*
 * Models a bad network as a list of datagrams with due times; it has no clock or socket, and the
 * caller passes the time in. submit() draws a datagram's fate from the generator of its link and
 * puts the surviving copies in flight_. take_due() later removes those whose time has come and
 * hands them back ordered by due time, then by sequence number. The sequence number is also how a
 * link remembers the one datagram it holds back.
 */
#include "net/sim_network_faults.h"

#include <algorithm>
#include <cmath>

namespace {

// One step of splitmix64: spreads a seed and a link's identity over all
// bits, so that neighbouring client ids get unrelated generators.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

} // namespace

const long Sim_Network_Faults::MAX_HOLD_MS;

Sim_Network_Faults::Sim_Network_Faults(const Sim_Net_Faults_Settings& settings, std::uint64_t seed)
    : settings_(settings), seed_(seed) {}

// Creates a link's state on first use. The reference stays valid when other links are added, since
// std::map does not move its elements.
Sim_Network_Faults::Link_State& Sim_Network_Faults::link(const Sim_Datagram& datagram) {
    const Link key(datagram.client, datagram.to_client);
    auto it = links_.find(key);
    if (it == links_.end()) {
        Link_State state;
        // The direction takes the lowest bit, so no two links share an id: client 3 has 6 towards
        // the simulator and 7 from it.
        const std::uint64_t id =
            (static_cast<std::uint64_t>(datagram.client) << 1) | (datagram.to_client ? 1 : 0);
        state.random.seed_with(mix(mix(seed_) ^ id));
        it = links_.emplace(key, state).first;
    }
    return it->second;
}

long Sim_Network_Faults::draw_delay(Link_State& state) {
    double delay = settings_.delay_ms;
    if (settings_.jitter_ms > 0.0)
        delay += state.random.uniform(-settings_.jitter_ms, settings_.jitter_ms);
    // Jitter can exceed the delay: 20 ms with a draw of -40 gives -20, which becomes 0, so nothing
    // is due before it was submitted.
    return std::max(0L, std::lround(delay));
}

void Sim_Network_Faults::schedule(long due_ms, const Sim_Datagram& datagram) {
    flight_.push_back(In_Flight{due_ms, next_sequence_++, datagram});
}

// Gives the held datagram the due time of its overtaker but a newer sequence number, so that the
// tie in take_due() goes to the overtaker.
void Sim_Network_Faults::release_held(Link_State& state, long after_ms) {
    // The held datagram now follows the one just scheduled.
    for (In_Flight& f : flight_) {
        if (f.sequence == state.held_sequence) {
            f.due_ms = after_ms;
            f.sequence = next_sequence_++;
            break;
        }
    }
    state.holding = false;
}

void Sim_Network_Faults::submit(long now_ms, Sim_Datagram datagram) {
    ++counts_.submitted;
    Link_State& state = link(datagram);
    if (state.random.chance(settings_.loss)) {
        ++counts_.lost;
        state.last_lost = true;
        return;
    }
    state.last_lost = false;
    const bool twice = state.random.chance(settings_.duplicate);
    const bool hold = state.random.chance(settings_.reorder);
    const long due = now_ms + draw_delay(state);

    if (hold) {
        // Waits for the next datagram of this direction to overtake it, at
        // most MAX_HOLD_MS beyond its own delay.
        if (state.holding)
            release_held(state, due);
        ++counts_.reordered;
        schedule(due + MAX_HOLD_MS, datagram);
        state.holding = true;
        // schedule() has already advanced the counter, so the number it used is one less.
        state.held_sequence = next_sequence_ - 1;
    } else {
        schedule(due, datagram);
        // With a delay of 20, a datagram held at 1000 is due at 1120. If the next comes at 1010,
        // it is due at 1030 and the held one moves to 1030, right behind it.
        if (state.holding)
            release_held(state, due);
    }
    if (twice) {
        ++counts_.duplicated;
        // The copy draws its own delay and is not held, so it can arrive before the original.
        schedule(now_ms + draw_delay(state), datagram);
    }
}

void Sim_Network_Faults::take_due(long now_ms, std::vector<Sim_Datagram>& out) {
    // Only the due part needs sorting; flight_ itself keeps no order.
    auto due_end = std::partition(flight_.begin(), flight_.end(),
                                  [now_ms](const In_Flight& f) { return f.due_ms <= now_ms; });
    if (due_end == flight_.begin())
        return;
    std::sort(flight_.begin(), due_end, [](const In_Flight& a, const In_Flight& b) {
        return a.due_ms != b.due_ms ? a.due_ms < b.due_ms : a.sequence < b.sequence;
    });
    for (auto it = flight_.begin(); it != due_end; ++it) {
        Link_State& state = link(it->datagram);
        if (state.holding && state.held_sequence == it->sequence)
            state.holding = false; // nothing overtook it in time
        out.push_back(std::move(it->datagram));
    }
    flight_.erase(flight_.begin(), due_end);
}

long Sim_Network_Faults::next_due_ms() const {
    long next = -1;
    for (const In_Flight& f : flight_)
        if (next < 0 || f.due_ms < next)
            next = f.due_ms;
    return next;
}

void Sim_Network_Faults::forget(int client) {
    flight_.erase(
        std::remove_if(flight_.begin(), flight_.end(),
                       [client](const In_Flight& f) { return f.datagram.client == client; }),
        flight_.end());
    // The held datagrams were just erased, so their flags must go too. The links stay, which lets
    // last_lost() answer for a client that has left.
    for (bool to_client : {false, true}) {
        auto it = links_.find(Link(client, to_client));
        if (it != links_.end())
            it->second.holding = false;
    }
}

bool Sim_Network_Faults::last_lost(int client, bool to_client) const {
    auto it = links_.find(Link(client, to_client));
    return it != links_.end() && it->second.last_lost;
}
