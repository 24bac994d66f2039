// Comparing what an agent believed, from its debug pictures, with the
// simulator's ground truth of the same run.
#pragma once

#include <string>
#include <vector>

// How well one run's beliefs matched the truth.
struct Belief_Check {
    long pictures = 0;        // pictures of play (cycle 1 on) compared
    long cycles = 0;          // cycles the simulator played
    long cycles_pictured = 0; // of them, those with a picture (a decision step)
    double position_mean = 0; // own position error, metres
    double position_max = 0;
    double body_max = 0;      // own body direction error, degrees
    long ball_seen = 0;       // pictures whose ball was seen in that step
    long ball_seen_off = 0;   // ... placed farther off than the sight allows
    double ball_seen_max = 0; // the largest error of a seen ball, metres
    std::string worst;        // the picture with the largest position error
};

// Reads the debug pictures (one per line) and the simulator's ground truth
// ("CYCLE STEP MODE SL SR b BX BY BVX BVY {PLAYER X Y VX VY BODY NECK
// STAMINA}...") and compares each picture of cycle 1 or later with the last
// truth line of its cycle.  A seen ball counts as off when it is placed
// farther than 5 % of its distance plus 0.5 m from the truth: the server
// reports a moving object's distance in steps of a tenth of its logarithm,
// and the agent places it from its own estimated position.  False with a message in *error when the
// files cannot be read.
bool check_beliefs(const std::vector<std::string>& pictures, const std::string& truth_file,
                   Belief_Check* out, std::string* error);
