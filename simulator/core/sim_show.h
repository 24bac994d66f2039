// The show message of the public server's monitor protocol (version 5) and
// game log (version 6): the ball and all 22 player slots, written by one
// piece of code for both.
//
//   ((b) X Y VX VY)
//   ((l 1) TYPE STATE X Y VX VY BODY NECK (v QUALITY WIDTH) (fp DIST DIR)
//    (s STAMINA EFFORT RECOVERY CAPACITY) (c COUNTS...)) ... ((r 11) ...)
//
// Absolute frame (left goal at x = -52.5, top touch line at y = -34),
// positions and velocities to 0.0001, BODY absolute in degrees to 0.001,
// NECK relative to the body in whole degrees.  STATE is 0 for a slot with
// nobody on the field, otherwise 0x1, with 0x8 added for a goalkeeper.
// QUALITY is h or l, WIDTH the view width in degrees.  COUNTS are the
// commands executed so far: kick, dash, turn, catch, move, turn_neck,
// change_view, say, then tackle, pointto, attentionto and change_focus,
// which the simulator does not have (always 0).  A slot nobody holds shows
// the player's place before it comes on: (-3 * UNUM, -37) on the left,
// (3 * UNUM, -37) on the right, at rest.
#pragma once

#include "core/sim_observer.h"

#include <string>

// Number of the play mode word in the monitor protocol, its place in the
// public server's order ("before_kick_off" 1, "time_over" 2, "play_on" 3,
// "kick_off_l" 4, ...); 0 for an unknown word.
int sim_play_mode_number(const std::string& play_mode);

// Appends "LEFT RIGHT SCORE_L SCORE_R", "null" standing for a missing team.
void sim_append_teams(std::string& out, const Sim_Snapshot& s);

// Appends the ball and the 22 player entries, separated by blanks.
void sim_append_show_entries(std::string& out, const Sim_Snapshot& s);

// The heterogeneous type a slot shows (0 for the default type).
int sim_show_type(const Sim_Player& p);
