// Reading a scene's outcome: the cycles of play, directions and distances
// from the simulator's ground truth, in degrees and metres.
#pragma once

#include <string>
#include <vector>

#include "scenario_harness.h"

// The public server's default physics, which the scenes compute with (the
// simulator announces them; players are of the default type in coach mode).
namespace scene_physics {
const double PLAYER_DECAY = 0.4;
const double BALL_DECAY = 0.94;
const double STAMINA_MAX = 8000;
const double EFFORT_DEC_THR = 0.3;
const double KICKABLE_DISTANCE = 0.7 + 0.3 + 0.085; // margin + player + ball
const double NARROW_HALF_VIEW = 22.5;
const double NORMAL_HALF_VIEW = 45;
} // namespace scene_physics

// The scene's cycles, from the one after play started to its last, in which
// every player was on the field.
std::vector<long> play_cycles(const Scene_Result& r);

// a - b folded into (-180, 180].
double angle_difference(double a, double b);
// Where the player's face points: body + neck, absolute.
double face_of(const Truth_Object& p);
// How far the player's face points off the ball of `line`, in degrees
// (0 to 180).
double face_off_ball(const Truth_Object& p, const Truth_Line& line);
// Direction from `from` to (x, y), absolute.
double bearing(const Truth_Object& from, double x, double y);
double distance(const Truth_Object& a, const Truth_Object& b);
double speed_of(const Truth_Object& o);
// Whether `o` lies inside the view cone of player `p` (half-angle given).
bool in_view(const Truth_Object& p, const Truth_Object& o, double half_view);

// The scene cycle by cycle, for failure messages: the ball, and each
// player's true place, body, neck and stamina with its report (phase,
// believed region, ball accuracy, predicted interception cycles).
std::string scene_trace(const Scene_Result& r);
