// The simulation server's physics and field as the agent knows them.
#pragma once

#include "angle.h"
#include "d2_vector.h"
#include "range.h"
#include "s_basic.h"
#include "udp_connection.h"

#include <cstddef>
#include <vector>

struct Server_Raw_Server_Param_Info;
struct Server_Raw_Player_Param_Info;

// Every server parameter as a named accessor, the derived field geometry and
// the models of ball, player, kick, turn and stamina used for prediction.
// The parameters are class constants; the kick power rate and the two
// stamina figures are replaced process-wide by the server's parameter
// message.
class SServer_Param {
public:
    // default UDP port of the server for players
    static constexpr ip_port_number_t DEFAULT_PORT = 6000;
    // ball radius
    static constexpr double DEFAULT_BALL_SIZE = 0.085;
    // player radius
    static constexpr double DEFAULT_PLAYER_SIZE = 0.3;
    // ball speed factor per cycle
    static constexpr double DEFAULT_BALL_DECAY = 0.94;
    // player speed factor per cycle
    static constexpr double DEFAULT_PLAYER_DECAY = 0.4;
    // maximum ball speed per cycle
    static constexpr double DEFAULT_BALL_SPEED_MAX = 2.7;
    // maximum player speed per cycle
    static constexpr double DEFAULT_PLAYER_SPEED_MAX = 1.0;
    // ball motion noise
    static constexpr double DEFAULT_BALL_RAND = 0.05;
    // player motion noise
    static constexpr double DEFAULT_PLAYER_RAND = 0.1;
    // acceleration per unit of dash power
    static constexpr double DEFAULT_DASH_POWER_RATE = 0.006;
    // acceleration per unit of kick power; replaced by the server's parameter message
    static double DEFAULT_KICK_POWER_RATE;
    // goalie catch area length
    static constexpr double DEFAULT_CATCHABLE_AREA_L = 2.0;
    // goalie catch area width
    static constexpr double DEFAULT_CATCHABLE_AREA_W = 1.0;
    // cycles in which the goalie may not catch again
    static constexpr int DEFAULT_CATCH_BAN_CYCLE = 5;
    // kickable distance beyond the two radii
    static constexpr double DEFAULT_KICKABLE_MARGIN = 0.7;
    // stamina capacity; replaced by the server's parameter message
    static double DEFAULT_STAMINA_MAX;
    // stamina recovery per cycle; replaced by the server's parameter message
    static double DEFAULT_STAMINA_INC_MAX;
    // stamina fraction below which effort falls
    static constexpr double DEFAULT_EFFORT_DEC_THR = 0.3;
    // effort decrement
    static constexpr double DEFAULT_EFFORT_DEC = 0.005;
    // stamina fraction above which effort rises
    static constexpr double DEFAULT_EFFORT_INC_THR = 0.6;
    // effort increment
    static constexpr double DEFAULT_EFFORT_INC = 0.01;
    // lowest effort
    static constexpr double DEFAULT_EFFORT_MIN = 0.6;
    // stamina fraction below which recovery falls
    static constexpr double DEFAULT_RECOVER_DEC_THR = 0.3;
    // recovery decrement
    static constexpr double DEFAULT_RECOVER_DEC = 0.002;
    // lowest recovery
    static constexpr double DEFAULT_RECOVER_MIN = 0.5;
    // longest say message
    static constexpr size_t DEFAULT_SAY_MESSAGE_LENGTH = 2048;
    // largest dash/kick power
    static constexpr double DEFAULT_MAX_POWER = 100.0;
    // smallest dash/kick power
    static constexpr double DEFAULT_MIN_POWER = -100.0;
    // dash powers the server executes: today's server clamps a dash to
    // [0, 100], so a negative (backward) dash does nothing
    static constexpr double DEFAULT_MIN_DASH_POWER = 0.0;
    static constexpr double DEFAULT_MAX_DASH_POWER = 100.0;
    // largest turn moment, degrees
    static constexpr double DEFAULT_MAX_MOMENT = 180.0;
    // smallest turn moment, degrees
    static constexpr double DEFAULT_MIN_MOMENT = -180.0;
    // turn inertia
    static constexpr double DEFAULT_INERTIA_MOMENT = 5.0;
    // server's receive step, milliseconds
    static constexpr int DEFAULT_RECV_STEP = 10;
    // radius within which objects are sensed without sight
    static constexpr double DEFAULT_SHORT_SENSOR_LENGTH = 3.0;
    // largest neck turn per command
    static const Angle DEFAULT_MAX_NECK_MOMENT;
    // smallest neck turn per command
    static const Angle DEFAULT_MIN_NECK_MOMENT;
    // neck angle limit relative to the body
    static const Angle DEFAULT_MAX_NECK_ANGLE;
    // neck angle limit relative to the body
    static const Angle DEFAULT_MIN_NECK_ANGLE;
    // length of a half, seconds
    static constexpr int DEFAULT_HALF_TIME = 300;
    // length of a cycle, milliseconds
    static constexpr int DEFAULT_SIMULATOR_STEP = 100;
    // distance quantisation step for moving objects
    static constexpr double DEFAULT_QUANTIZE_STEP = 0.1;
    // distance quantisation step for landmarks
    static constexpr double DEFAULT_QUANTIZE_STEP_L = 0.01;
    // goal width
    static constexpr double DEFAULT_GOAL_WIDTH = 14.02;
    // offside active area
    static constexpr double DEFAULT_OFFSIDE_ACTIVE_AREA_SIZE = 5.0;
    // offside kick margin
    static constexpr double DEFAULT_OFFSIDE_KICK_MARGIN = 9.15;

    // Receive buffer size for one server message.
    static constexpr size_t SSERVER_MAX_MESSAGE_LENGTH = 4096;

private:
    static constexpr size_t N_STEP_TO_REACH_CACHE_SIZE = 300;

    // Entry i: distance covered by i full-power dashes from rest.
    std::vector<double> n_step_to_reach_cache;
    // The dash powers the server executes.
    double min_dash_power;
    double max_dash_power;

    void make_cache();

public:
    SServer_Param();
    virtual ~SServer_Param();

    // Takes the run-time values of the writable parameters (kick power
    // rate, stamina maximum, stamina increment) from a server-parameter
    // record; a value that is not a positive number leaves its parameter as
    // it was.
    void overwrite_server_param(const Server_Raw_Server_Param_Info& info);
    void overwrite_server_param(double kick_power_rate, double stamina_max, double stamina_inc_max);
    // The player-parameter record changes nothing here.
    void overwrite_player_param(const Server_Raw_Player_Param_Info& info);
    // Sets the dash powers the server executes; an old server that still
    // runs backward dashes takes [-100, 100].
    void set_dash_power_range(double min_power, double max_power);

    ip_port_number_t PORT() const { return DEFAULT_PORT; }
    double BALL_SIZE() const { return DEFAULT_BALL_SIZE; }
    double PLAYER_SIZE() const { return DEFAULT_PLAYER_SIZE; }
    double BALL_DECAY() const { return DEFAULT_BALL_DECAY; }
    double PLAYER_DECAY() const { return DEFAULT_PLAYER_DECAY; }
    double BALL_SPEED_MAX() const { return DEFAULT_BALL_SPEED_MAX; }
    double PLAYER_SPEED_MAX() const { return DEFAULT_PLAYER_SPEED_MAX; }
    double BALL_RAND() const { return DEFAULT_BALL_RAND; }
    double PLAYER_RAND() const { return DEFAULT_PLAYER_RAND; }
    double DASH_POWER_RATE() const { return DEFAULT_DASH_POWER_RATE; }
    double KICK_POWER_RATE() const { return DEFAULT_KICK_POWER_RATE; }
    double CATCHABLE_AREA_L() const { return DEFAULT_CATCHABLE_AREA_L; }
    double CATCHABLE_AREA_W() const { return DEFAULT_CATCHABLE_AREA_W; }
    int CATCH_BAN_CYCLE() const { return DEFAULT_CATCH_BAN_CYCLE; }
    double KICKABLE_MARGIN() const { return DEFAULT_KICKABLE_MARGIN; }
    double STAMINA_MAX() const { return DEFAULT_STAMINA_MAX; }
    double STAMINA_INC_MAX() const { return DEFAULT_STAMINA_INC_MAX; }
    double EFFORT_DEC_THR() const { return DEFAULT_EFFORT_DEC_THR; }
    double EFFORT_DEC() const { return DEFAULT_EFFORT_DEC; }
    double EFFORT_INC_THR() const { return DEFAULT_EFFORT_INC_THR; }
    double EFFORT_INC() const { return DEFAULT_EFFORT_INC; }
    double EFFORT_MIN() const { return DEFAULT_EFFORT_MIN; }
    double RECOVER_DEC_THR() const { return DEFAULT_RECOVER_DEC_THR; }
    double RECOVER_DEC() const { return DEFAULT_RECOVER_DEC; }
    double RECOVER_MIN() const { return DEFAULT_RECOVER_MIN; }
    size_t SAY_MESSAGE_LENGTH() const { return DEFAULT_SAY_MESSAGE_LENGTH; }
    double MAX_POWER() const { return DEFAULT_MAX_POWER; }
    double MIN_POWER() const { return DEFAULT_MIN_POWER; }
    double MIN_DASH_POWER() const { return min_dash_power; }
    double MAX_DASH_POWER() const { return max_dash_power; }
    double MAX_MOMENT() const { return DEFAULT_MAX_MOMENT; }
    double MIN_MOMENT() const { return DEFAULT_MIN_MOMENT; }
    double INERTIA_MOMENT() const { return DEFAULT_INERTIA_MOMENT; }
    int RECV_STEP() const { return DEFAULT_RECV_STEP; }
    double SHORT_SENSOR_LENGTH() const { return DEFAULT_SHORT_SENSOR_LENGTH; }
    Angle MAX_NECK_MOMENT() const { return DEFAULT_MAX_NECK_MOMENT; }
    Angle MIN_NECK_MOMENT() const { return DEFAULT_MIN_NECK_MOMENT; }
    Angle MAX_NECK_ANGLE() const { return DEFAULT_MAX_NECK_ANGLE; }
    Angle MIN_NECK_ANGLE() const { return DEFAULT_MIN_NECK_ANGLE; }
    int HALF_TIME() const { return DEFAULT_HALF_TIME; }
    int SIMULATOR_STEP() const { return DEFAULT_SIMULATOR_STEP; }
    double QUANTIZE_STEP() const { return DEFAULT_QUANTIZE_STEP; }
    double QUANTIZE_STEP_L() const { return DEFAULT_QUANTIZE_STEP_L; }
    double GOAL_WIDTH() const { return DEFAULT_GOAL_WIDTH; }
    double OFFSIDE_ACTIVE_AREA_SIZE() const { return DEFAULT_OFFSIDE_ACTIVE_AREA_SIZE; }
    double OFFSIDE_KICK_MARGIN() const { return DEFAULT_OFFSIDE_KICK_MARGIN; }

    // Field geometry (our goal at negative x).
    double field_length() const { return 105.0; }
    double field_half_length() const { return 52.5; }
    double field_width() const { return 68.0; }
    double field_half_width() const { return 34.0; }
    double field_diagonal_length() const;
    double center_circle_r() const { return 9.15; }
    double penalty_area_length() const { return 16.5; }
    double penalty_area_half_width() const { return 20.16; }
    double our_penalty_area_line_x() const { return -36.0; }
    double opponent_penalty_area_line_x() const { return 36.0; }
    double goal_area_length() const { return 5.5; }
    double goal_area_half_width() const { return 9.16; }
    double our_goal_area_line_x() const { return -47.0; }
    double opponent_goal_area_line_x() const { return 47.0; }
    double goal_width() const { return GOAL_WIDTH(); }
    double goal_half_width() const { return GOAL_WIDTH() / 2.0; }
    double kick_off_clear_distance() const { return 9.15; }
    double free_kick_clear_distance() const { return 9.15; }
    double kickable_distance() const { return KICKABLE_MARGIN() + BALL_SIZE() + PLAYER_SIZE(); }
    double catchable_length() const { return CATCHABLE_AREA_L(); }
    double catchable_width() const { return CATCHABLE_AREA_W(); }
    double catchable_half_width() const { return CATCHABLE_AREA_W() / 2.0; }
    double catchable_diagona_distance() const;
    double player_speed_max_max() const { return 1.2; }
    // Cycles in a half.
    double half_time_step() const { return HALF_TIME() * 1000.0 / SIMULATOR_STEP(); }

    // Starting belief about the agent's own position.
    D2_Vector initial_position(S_Side_LR side, int player_number) const;

    // Motion of a ball or player left to itself.
    D2_Vector ball_basic_point_n_step_later(const D2_Vector& pos, const D2_Vector& vel,
                                            int n) const;
    D2_Vector player_basic_point_n_step_later(const D2_Vector& pos, const D2_Vector& vel,
                                              int n) const;
    double ball_reach_distance(double speed) const;
    double ball_reach_distance_to_ball_speed(double distance) const;
    D2_Vector ball_reach_point(const D2_Vector& pos, const D2_Vector& vel) const;
    // Cycles (as a real number) a ball of the given speed needs to travel
    // dist; -1 when it never gets that far.
    double n_step_for_ball_move(double dist, double speed) const;
    // Full-power dash cycles needed to cover dist (> 0) from rest.
    long n_step_to_reach(double dist) const;

    double dash_power_to_accel(double power) const;
    double required_dash_power_to_reach_next_step(double distance) const;
    double player_stop_power(double speed) const;
    double dash_power_to_stamina_dec(double power) const;

    // Turning: the moment that turns the body by angle at the given speed
    // (*not_clipped, when given, tells whether it fitted the limits), its
    // inverse, and the cycles a turn takes.
    Angle actual_moment(const Angle& angle, double speed, bool* not_clipped = nullptr) const;
    Angle turn_moment_to_angle(const Angle& moment, double speed) const;
    long n_step_to_turn_body(const Angle& angle, double speed) const;

    // Kicking, for a ball at dist from the player's centre and dir relative
    // to the body.  The factor is the share of the kick power that reaches
    // the ball: 1 for a touching ball straight ahead, 0.5 at the edge of the
    // kickable area behind the player, never below 0.
    double kick_power_rate_factor(double dist, const Angle& dir) const;
    double kick_power_to_accel(double power, double dist, const Angle& dir) const;
    double kick_accel_to_power(double accel, double dist, const Angle& dir,
                               bool* not_clipped = nullptr) const;
    double kick_power_to_ball_reach_distance(double power, double dist, const Angle& dir) const;

    // Stamina management.
    double stamina_safe_threshold(bool backward) const;
    double stamina_safe_dash_power(double stamina, bool backward) const;
    double stamina_safe_dash_power_filter(double stamina, double power) const;

    // Intervals of true values behind what the body sensor reports.
    Double_Range server_stamina_info_to_real_range(double stamina) const;
    Double_Range server_effort_info_to_real_range(double effort) const;
    Double_Range server_speed_info_to_real_range(double speed) const;
    Angle_Range server_neck_angle_info_to_real_range(const Angle& neck) const;
};
