// The full-state message: the true state of the whole field, sent each cycle
// to the players of a team that asked for it on the command line, before any
// visual message of that cycle.
//
//   (fullstate T (pmode MODE) (vmode QUALITY WIDTH) (score L R) (ball X Y VX VY)
//    (l_1 X Y VX VY BODY NECK STAMINA EFFORT RECOVERY) ... (r_11 ...))
//
// Everything in the absolute frame (left goal at x = -52.5) whichever side
// the recipient plays on; positions, velocities and angles quantised to
// 0.001 (BODY absolute, NECK relative to the body, degrees), STAMINA an
// integer, EFFORT and RECOVERY to 0.0001.  Players on the field only, left
// team first, by uniform number.
#pragma once

#include "core/sim_world.h"

#include <string>

// Appends the full-state message for `recipient` (whose view mode it reports).
void sim_append_full_state(std::string& out, long cycle, const std::string& mode,
                           const int score[2], const Sim_World& world, const Sim_Player& recipient);

// The same message in three parts, so that a cycle's messages can share the
// parts that do not depend on the recipient: the head up to "(vmode ", the
// recipient's view mode, and the rest from ") (score" on.
void sim_append_full_state_head(std::string& out, long cycle, const std::string& mode);
void sim_append_full_state_view(std::string& out, const Sim_Player& recipient);
void sim_append_full_state_rest(std::string& out, const int score[2], const Sim_World& world);
