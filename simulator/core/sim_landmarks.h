#pragma once

#include "core/sim_vec.h"

#include <string>
#include <vector>

// One fixed landmark (flag or goal) in the simulator's absolute frame: the
// left goal at negative x, the top touch line at negative y.
struct Sim_Landmark {
    std::string name; // as written in visual messages, e.g. "(f p r c)"
    Sim_Vec pos;
    bool goal; // "(g l)", "(g r)": written "(G)" when only sensed nearby
};

// The 55 landmarks in the order in which the public server's visual messages
// list them (the right corner flags and the right goal line's column before
// the left ones).
const std::vector<Sim_Landmark>& sim_landmarks();
