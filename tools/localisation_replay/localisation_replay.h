// Replaying a recorded player's traffic through the world model and
// comparing every step's beliefs with the ground truth of the same run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "d2_vector.h"
#include "ground_truth.h"
#include "transcript.h"

// What the world model believed in one decision step, beside the truth.
// Positions are in the agent's frame.
struct Replay_Step {
    long key = 0;       // ground-truth key: server cycle or 100 ms step
    long cycle = 0;     // server cycle of the step
    bool sight = false; // the step took in a visual message
    D2_Vector true_point;
    D2_Vector point;              // own position estimate
    bool inside = false;          // the true position lies in the guaranteed region
    double body_error = 0.0;      // degrees, estimate against truth
    double body_half_width = 0.0; // degrees, half the guaranteed interval
    bool body_inside = false;     // the true body direction lies in it
    bool ball_known = false;      // the model has a ball estimate
    bool ball_seen = false;       // ... taken from this step's sight
    int32_t ball_accuracy = 0;
    double ball_error = 0.0;    // metres, estimate against truth
    double ball_distance = 0.0; // metres, true distance from the agent
};

// Figures over the steps of one or more replays.
struct Replay_Summary {
    long steps = 0;
    double mean_error = 0.0;
    double p95_error = 0.0;
    double max_error = 0.0;
    double inside_share = 0.0;      // of the steps, 0 .. 1
    double body_inside_share = 0.0; // of the steps, 0 .. 1
    double body_mean_error = 0.0;
    double body_max_error = 0.0;
    long ball_seen = 0;
    double ball_seen_mean_error = 0.0;
    double ball_seen_max_error = 0.0;
    long ball_predicted = 0;
    double ball_predicted_mean_error = 0.0;
    double ball_predicted_max_error = 0.0;
    // Of the predicted ones, those last seen at most RECENT_BALL_CYCLES ago.
    long ball_recent = 0;
    double ball_recent_mean_error = 0.0;
    double ball_recent_max_error = 0.0;
};

// How old a predicted ball may be to count as recent in a summary.
const int RECENT_BALL_CYCLES = 10;

// Replays one transcript as the agent's cycle manager would feed it: a step
// once a body sense and a visual message of the same cycle have arrived, or
// when the next cycle's body sense shows that no visual message is coming;
// the commands sent in a cycle are told to the model after its step.  The
// server's parameter messages are taken in as the agent takes them.  Steps
// whose key the truth lacks are left out, and so are steps in whose cycle
// a move was sent before the step (the move takes effect on arrival, so
// the truth written before it no longer describes what the step saw).
// False with a message in *error when no step has a ground truth.
bool replay_localisation(const Transcript& transcript, const Ground_Truth& truth,
                         std::vector<Replay_Step>* steps, std::string* error);

Replay_Summary summarise_replay(const std::vector<Replay_Step>& steps);
