// The ground-truth log: what really is on the field, one line per cycle step
// (every 100 ms of simulated time), written after the step so that each line
// holds the state that the body sensor messages of that step describe.
//
// Line format, fields separated by one blank:
//
//   CYCLE STEP MODE SCORE_L SCORE_R b BX BY BVX BVY {PLAYER X Y VX VY BODY NECK STAMINA}...
//
//   CYCLE    the cycle number the clients are told (it stands still before
//            the kick-off and at half time, so several lines may share it;
//            the last line of a cycle holds its final state)
//   STEP     the number of the step, counting every 100 ms from 1
//   MODE     the referee's play mode word ("before_kick_off", "play_on",
//            "kick_in_l", "goal_r", ...)
//   b ...    the ball: position and velocity
//   PLAYER   "l" or "r" with the uniform number ("l1", "r11"), for every
//            player on the field, left team first, by uniform number
//   X Y      position, VX VY velocity: absolute frame (left goal at x = -52.5,
//            top touch line at y = -34), metres and metres per cycle, four
//            decimals
//   BODY     absolute body direction in degrees, (-180, 180], two decimals
//   NECK     neck angle relative to the body in degrees, two decimals
//   STAMINA  two decimals
//
// Numbers carry no trailing zeros ("-9.4", "8000").
#pragma once

#include "core/sim_world.h"

#include <string>

// Appends one ground-truth line (with its line feed) to `out`.
void sim_append_ground_truth(std::string& out, long cycle, long step, const std::string& mode,
                             const int score[2], const Sim_World& world);
