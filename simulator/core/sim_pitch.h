#pragma once

#include "core/sim_rules.h"
#include "core/sim_vec.h"
#include "core/sim_world.h"

// How far beyond the touch and goal lines a player may stand.
constexpr double SIM_PITCH_MARGIN = 5.0;

// Keeps every player on the pitch: the field plus SIM_PITCH_MARGIN on every
// side.  A player stopped at the edge loses the speed that pointed outwards.
void sim_keep_players_on_pitch(Sim_World& world, const Sim_Rules& rules);

// Moves every player of `side` that stands closer than `radius` to `spot`
// out onto that circle, along the line from the spot (straight back towards
// its own goal when it stands on the spot), and stops it there.  The place
// may lie beyond the touch or goal line; where it lies beyond the players'
// limits (SIM_PITCH_MARGIN outside the lines), the player goes to the
// nearest point of the circle within them instead.
void sim_keep_away(Sim_World& world, const Sim_Rules& rules, int side, const Sim_Vec& spot,
                   double radius);

// Whether `pos` lies inside the penalty area of `side` (0 left, 1 right).
bool sim_in_penalty_area(const Sim_Rules& rules, int side, const Sim_Vec& pos);
// The point of the penalty area of `side` nearest to `pos`.
Sim_Vec sim_clamp_to_penalty_area(const Sim_Rules& rules, int side, const Sim_Vec& pos);
