// Replaying a recorded player's messages through the whole decision step of
// the agent, timing each step.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "field_recog_interface.h"
#include "ref_count_ptr.h"
#include "soccer_action.h"
#include "transcript.h"

// The CPU time of one decision step, in nanoseconds.
struct Step_Cost {
    long cycle = -1;            // server cycle the step decided for
    long long total_ns = 0;     // from waiting for the step to the command sent
    long long parse_ns = 0;     // parsing the messages the step took in
    long long model_ns = 0;     // world model update
    long long interface_ns = 0; // query interface update
    long long behaviour_ns = 0; // the behaviour's command
    bool body_command = false;  // the command had a body part
    // Digest of every text the agent sent up to the end of this step.
    unsigned long long sent_digest = 0;
};

// Builds the top-level behaviour of a replayed player on its query
// interface; an empty pointer lets the player only follow the game.
using Replay_Behaviour_Factory =
    std::function<ref_count_ptr<Soccer_Action>(const Field_Recog_Interface&, const Transcript&)>;

// Runs a transcript through the agent's own components as the main loop
// runs them: the cycle manager waits for each step (taking the recorded
// messages one by one from a replay connection), updates the world model and
// the query interface, the behaviour gives its composite command and the
// manager sends it, telling the world model.  No socket traffic, no pauses:
// the view is pinned to normal width and high quality, so that every visual
// message counts as on a server whose messages arrive in time.
class Step_Replay {
public:
    Step_Replay(const Transcript& transcript, const Replay_Behaviour_Factory& make_behaviour);

    // With phases on, each step also records the CPU time of parsing, the
    // world model, the interface and the behaviour; the readings themselves
    // then add a little to every step's total.
    void time_phases(bool on) { phases = on; }

    // Replays the whole transcript once with a fresh agent and appends the
    // cost of every complete step (one whose body sense and visual message
    // both arrived; a step cut short by the end of the transcript is left
    // out).  `reading_cost_ns` is taken off each total.
    void run(std::vector<Step_Cost>* costs, long long reading_cost_ns) const;

private:
    const Transcript& transcript;
    Replay_Behaviour_Factory make_behaviour;
    bool phases = false;
};
