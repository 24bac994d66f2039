// What the logs and the monitors see of a match: the match tells every
// registered observer about each message it receives, each referee call,
// each kick, catch and touch of the ball, and the state after each step.
#pragma once

#include "core/sim_rules.h"
#include "core/sim_world.h"

#include <string>

// The match clock as the public server's text log writes it: the cycle and
// the number of steps taken since the cycle last changed (before the
// kick-off, at half time and in pauses the cycle stands still).
struct Sim_Time {
    long cycle = 0;
    long stoppage = 0;
};

// The state after one step of the clock (read-only, valid during the call).
struct Sim_Snapshot {
    Sim_Time time;
    std::string play_mode; // the play mode word ("before_kick_off", "play_on", "time_over", ...)
    const std::string* team_names; // [2]; empty when no team
    const int* score;              // [2]
    const Sim_World& world;
    const Sim_Rules& rules;
};

// What happened between the ball and one player.
enum class Sim_Ball_Event_Kind { kick, catch_ball, touch };

// The outcome of a kick or a catch.
enum class Sim_Ball_Event_Result {
    kicked,       // the kick moved the ball
    out_of_reach, // the ball was not kickable
    not_allowed,  // the play mode does not let this player kick
    caught,
    missed, // the catch did not get the ball
    none,   // a touch has no outcome
};

// A kick, catch or touch: who, what was asked, and the ball right after it
// (for a kick the velocity the kick gave it, before this cycle's movement).
struct Sim_Ball_Event {
    Sim_Ball_Event_Kind kind = Sim_Ball_Event_Kind::touch;
    Sim_Ball_Event_Result result = Sim_Ball_Event_Result::none;
    int side = 0;
    int unum = 0;
    double power = 0.0;     // kick
    double direction = 0.0; // kick, catch (relative to the body, degrees)
    Sim_Vec ball_pos;
    Sim_Vec ball_vel;
};

// Receives the match's events; every method does nothing unless overridden.
class Sim_Observer {
public:
    virtual ~Sim_Observer() = default;
    // A message from a registered client as it arrived (one datagram);
    // `sender` is "TEAM_UNUM" for a player, "TEAM_Coach" for a coach.
    virtual void on_message(const Sim_Time&, const std::string& /*sender*/,
                            const std::string& /*text*/) {}
    // A referee announcement ("kick_off_l", "goal_r_1", "drop_ball", ...).
    virtual void on_referee(const Sim_Time&, const std::string& /*word*/) {}
    virtual void on_ball_event(const Sim_Time&, const Sim_Ball_Event&) {}
    // After every step of the clock (every 100 ms), the last one included.
    virtual void on_step(const Sim_Snapshot&) {}
};
