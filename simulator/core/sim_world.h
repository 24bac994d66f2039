#pragma once

#include "core/sim_rules.h"
#include "core/sim_vec.h"

#include <array>
#include <string>

// View width of a player's visual sensor.
enum class Sim_View_Width { narrow, normal, wide };
// View quality: high gives distances, low directions only.
enum class Sim_View_Quality { low, high };

// Body commands; at most one is executed per player and cycle.
enum class Sim_Body_Kind { none, dash, turn, kick, catch_ball, move };

// Counters reported in the body sensor, in message order.
enum Sim_Counter {
    c_kick,
    c_dash,
    c_turn,
    c_say,
    c_turn_neck,
    c_catch,
    c_move,
    c_change_view,
    c_count
};

// The ball.
struct Sim_Ball {
    Sim_Vec pos;
    Sim_Vec vel;
    Sim_Vec accel; // gathered from this cycle's kicks
};

// One player slot; `active` tells whether a client holds it.
struct Sim_Player {
    bool active = false;
    bool used = false; // a client has held this slot (reconnect target)
    int side = 0;      // 0 left, 1 right
    int unum = 0;
    bool goalie = false;
    int client = -1;
    int type_id = 0;
    Sim_Player_Type type;

    Sim_Vec pos;
    Sim_Vec vel;
    Sim_Vec accel;
    double body = 0.0; // absolute, degrees
    double neck = 0.0; // relative to the body, degrees
    double stamina = 8000.0;
    double effort = 1.0;
    double recovery = 1.0;
    double capacity = 130600.0; // stamina still recoverable in this half

    Sim_View_Width view_width = Sim_View_Width::normal;
    Sim_View_Quality view_quality = Sim_View_Quality::high;
    int see_elapsed_ms = 0;

    int counters[c_count] = {};

    // commands waiting for the next cycle step
    Sim_Body_Kind body_kind = Sim_Body_Kind::none;
    double body_arg1 = 0.0;
    double body_arg2 = 0.0;
    bool neck_pending = false;
    double neck_moment = 0.0;

    long catch_ban_until = -1; // cycle before which no catch is allowed
    int goalie_moves_left = 0;
    bool touched_ball = false; // the ball bounced off this player in the last step
    bool sent_off = false;     // discarded by the referee: off the field for good

    double face() const { return body + neck; }
};

// Where everything on the field is.
struct Sim_World {
    Sim_Ball ball;
    std::array<Sim_Player, 22> players; // left 1..11 at 0..10, right at 11..21

    static int slot(int side, int unum) { return side * 11 + unum - 1; }
};
