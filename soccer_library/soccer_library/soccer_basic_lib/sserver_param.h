// The simulation server's physics and field as the agent knows them.
#pragma once

#include "angle.h"
#include "d2_vector.h"
#include "range.h"
#include "s_basic.h"
#include "server_raw_param_info.h"
#include "udp_connection.h"

#include <cstddef>
#include <vector>

// Every server parameter as a named accessor, the derived field geometry and
// the models of ball, player, kick, turn and stamina used for prediction.
// The parameters are class constants; the kick power rate and the two
// stamina figures are replaced process-wide by the server's parameter
// message.
// Every server parameter as a named accessor, the derived field geometry and
// the models of ball, player, kick, turn and stamina used for prediction.
// Each instance holds its own values: the built-in defaults (the DEFAULT_
// constants) until the server announces others, with one player type's
// physics applied on top (the default type until set_player_type).  Tables
// derived from the values are rebuilt whenever the values change.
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
    // largest acceleration a kick gives the ball per cycle
    static constexpr double DEFAULT_BALL_ACCEL_MAX = 2.7;
    // largest acceleration a dash gives a player per cycle
    static constexpr double DEFAULT_PLAYER_ACCEL_MAX = 1.0;
    // ball motion noise
    static constexpr double DEFAULT_BALL_RAND = 0.05;
    // player motion noise
    static constexpr double DEFAULT_PLAYER_RAND = 0.1;
    // acceleration per unit of dash power
    static constexpr double DEFAULT_DASH_POWER_RATE = 0.006;
    // acceleration per unit of kick power
    static constexpr double DEFAULT_KICK_POWER_RATE = 0.016;
    // kick noise of a full-power kick
    static constexpr double DEFAULT_KICK_RAND = 0.1;
    // goalie catch area length
    static constexpr double DEFAULT_CATCHABLE_AREA_L = 2.0;
    // goalie catch area width
    static constexpr double DEFAULT_CATCHABLE_AREA_W = 1.0;
    // chance that a catch of a ball in the catch area succeeds
    static constexpr double DEFAULT_CATCH_PROBABILITY = 1.0;
    // cycles in which the goalie may not catch again
    static constexpr int DEFAULT_CATCH_BAN_CYCLE = 5;
    // moves the goalie may make while holding the ball
    static constexpr int DEFAULT_GOALIE_MAX_MOVES = 2;
    // kickable distance beyond the two radii
    static constexpr double DEFAULT_KICKABLE_MARGIN = 0.7;
    // stamina capacity
    static constexpr double DEFAULT_STAMINA_MAX = 3500.0;
    // stamina recovery per cycle
    static constexpr double DEFAULT_STAMINA_INC_MAX = 35.0;
    // stamina a dash may spend beyond an empty stamina
    static constexpr double DEFAULT_EXTRA_STAMINA = 0.0;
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
    // highest effort, the effort of a fresh player
    static constexpr double DEFAULT_EFFORT_MAX = 1.0;
    // stamina fraction below which recovery falls
    static constexpr double DEFAULT_RECOVER_DEC_THR = 0.3;
    // recovery decrement
    static constexpr double DEFAULT_RECOVER_DEC = 0.002;
    // lowest recovery
    static constexpr double DEFAULT_RECOVER_MIN = 0.5;
    // longest say message
    static constexpr size_t DEFAULT_SAY_MESSAGE_LENGTH = 2048;
    // distance beyond which a player's say is not heard
    static constexpr double DEFAULT_AUDIO_CUT_DIST = 50.0;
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
    // cycles a set piece may wait for its taker before a drop ball
    static constexpr int DEFAULT_DROP_BALL_TIME = 100;
    // distance quantisation step for moving objects
    static constexpr double DEFAULT_QUANTIZE_STEP = 0.1;
    // distance quantisation step for landmarks
    static constexpr double DEFAULT_QUANTIZE_STEP_L = 0.01;
    // goal width
    static constexpr double DEFAULT_GOAL_WIDTH = 14.02;
    // whether the referee calls offside
    static constexpr bool DEFAULT_USE_OFFSIDE = true;
    // offside active area
    static constexpr double DEFAULT_OFFSIDE_ACTIVE_AREA_SIZE = 5.0;
    // offside kick margin
    static constexpr double DEFAULT_OFFSIDE_KICK_MARGIN = 9.15;

    // Receive buffer size for one server message.
    static constexpr size_t SSERVER_MAX_MESSAGE_LENGTH = 4096;

    // The values of one parameter set; accessors read them from here.
    struct Values {
        double ball_size = DEFAULT_BALL_SIZE;
        double player_size = DEFAULT_PLAYER_SIZE;
        double ball_decay = DEFAULT_BALL_DECAY;
        double player_decay = DEFAULT_PLAYER_DECAY;
        double ball_speed_max = DEFAULT_BALL_SPEED_MAX;
        double player_speed_max = DEFAULT_PLAYER_SPEED_MAX;
        double ball_accel_max = DEFAULT_BALL_ACCEL_MAX;
        double player_accel_max = DEFAULT_PLAYER_ACCEL_MAX;
        double ball_rand = DEFAULT_BALL_RAND;
        double player_rand = DEFAULT_PLAYER_RAND;
        double dash_power_rate = DEFAULT_DASH_POWER_RATE;
        double kick_power_rate = DEFAULT_KICK_POWER_RATE;
        double kick_rand = DEFAULT_KICK_RAND;
        double catchable_area_l = DEFAULT_CATCHABLE_AREA_L;
        double catchable_area_w = DEFAULT_CATCHABLE_AREA_W;
        double catch_probability = DEFAULT_CATCH_PROBABILITY;
        int catch_ban_cycle = DEFAULT_CATCH_BAN_CYCLE;
        int goalie_max_moves = DEFAULT_GOALIE_MAX_MOVES;
        double kickable_margin = DEFAULT_KICKABLE_MARGIN;
        double stamina_max = DEFAULT_STAMINA_MAX;
        double stamina_inc_max = DEFAULT_STAMINA_INC_MAX;
        double extra_stamina = DEFAULT_EXTRA_STAMINA;
        double effort_dec_thr = DEFAULT_EFFORT_DEC_THR;
        double effort_dec = DEFAULT_EFFORT_DEC;
        double effort_inc_thr = DEFAULT_EFFORT_INC_THR;
        double effort_inc = DEFAULT_EFFORT_INC;
        double effort_min = DEFAULT_EFFORT_MIN;
        double effort_max = DEFAULT_EFFORT_MAX;
        double recover_dec_thr = DEFAULT_RECOVER_DEC_THR;
        double recover_dec = DEFAULT_RECOVER_DEC;
        double recover_min = DEFAULT_RECOVER_MIN;
        int say_message_length = static_cast<int>(DEFAULT_SAY_MESSAGE_LENGTH);
        double audio_cut_dist = DEFAULT_AUDIO_CUT_DIST;
        double max_power = DEFAULT_MAX_POWER;
        double min_power = DEFAULT_MIN_POWER;
        double min_dash_power = DEFAULT_MIN_DASH_POWER;
        double max_dash_power = DEFAULT_MAX_DASH_POWER;
        double max_moment = DEFAULT_MAX_MOMENT;
        double min_moment = DEFAULT_MIN_MOMENT;
        double inertia_moment = DEFAULT_INERTIA_MOMENT;
        int recv_step = DEFAULT_RECV_STEP;
        double short_sensor_length = DEFAULT_SHORT_SENSOR_LENGTH;
        // neck limits in degrees
        double max_neck_moment = 180.0;
        double min_neck_moment = -180.0;
        double max_neck_angle = 90.0;
        double min_neck_angle = -90.0;
        // cycles in a half (the server announces the half in cycles)
        int half_time_cycles = DEFAULT_HALF_TIME * 1000 / DEFAULT_SIMULATOR_STEP;
        int simulator_step = DEFAULT_SIMULATOR_STEP;
        int drop_ball_time = DEFAULT_DROP_BALL_TIME;
        double quantize_step = DEFAULT_QUANTIZE_STEP;
        double quantize_step_l = DEFAULT_QUANTIZE_STEP_L;
        double goal_width = DEFAULT_GOAL_WIDTH;
        int use_offside = DEFAULT_USE_OFFSIDE ? 1 : 0;
        double offside_active_area_size = DEFAULT_OFFSIDE_ACTIVE_AREA_SIZE;
        double offside_kick_margin = DEFAULT_OFFSIDE_KICK_MARGIN;
    };

private:
    static constexpr size_t N_STEP_TO_REACH_CACHE_SIZE = 300;

    // The server's parameters (those of the default type), as announced.
    Values server;
    // The player type applied on top of them, when have_type.
    bool have_type;
    Server_Raw_Player_Type_Info type;
    // The values in force: the server's with the player type applied.
    Values v;

    // Entry i: distance covered by i full-power dashes from rest.
    std::vector<double> n_step_to_reach_cache;
    // ln(BALL_DECAY), for the ball travel time.
    double log_ball_decay;
    // Entry n: BALL_DECAY and PLAYER_DECAY to the power n, as std::pow gives
    // them; the motion predictions ask for the same few powers all the time.
    static constexpr int DECAY_POWER_TABLE_SIZE = 300;
    std::vector<double> ball_decay_power;
    std::vector<double> player_decay_power;

    // Recomputes the values in force and every table derived from them.
    void refresh();
    void make_cache();

public:
    SServer_Param();
    virtual ~SServer_Param();

    // Takes every announced value that the models use from a
    // server-parameter record; a value that would break them (a decay
    // outside (0, 1), a speed, rate, size or step that is not positive, a
    // non-finite number, ...) leaves its parameter as it was.
    void overwrite_server_param(const Server_Raw_Server_Param_Info& info);
    // The same for the kick power rate, the stamina maximum and the stamina
    // increment alone.
    void overwrite_server_param(double kick_power_rate, double stamina_max, double stamina_inc_max);
    // The player-parameter record changes nothing here (the player types
    // themselves come one by one, see set_player_type).
    void overwrite_player_param(const Server_Raw_Player_Param_Info& info);
    // Applies one heterogeneous player type's physics (speed max, stamina
    // increment, decay, inertia, dash rate, size, kickable margin, kick
    // noise, extra stamina, effort limits) on top of the server's
    // parameters.  A record with a value that would break the models (for
    // instance the all-zero placeholder of a type not yet announced) is
    // refused whole: the result is false and the parameters stay.
    bool set_player_type(const Server_Raw_Player_Type_Info& type);
    // Back to the server's parameters without a player type.
    void clear_player_type();
    // Id of the player type applied; 0 (the default type) when none.
    int player_type_id() const { return have_type ? type.id : 0; }
    // The dash powers the server executes.  The parameter messages of
    // protocol 7 do not carry them; [0, 100] is today's server, [-100, 100]
    // older ones, which execute backward dashes.  An empty range is refused.
    void set_dash_power_range(double min_dash_power, double max_dash_power);

    ip_port_number_t PORT() const { return DEFAULT_PORT; }
    double BALL_SIZE() const { return v.ball_size; }
    double PLAYER_SIZE() const { return v.player_size; }
    double BALL_DECAY() const { return v.ball_decay; }
    double PLAYER_DECAY() const { return v.player_decay; }
    double BALL_SPEED_MAX() const { return v.ball_speed_max; }
    double PLAYER_SPEED_MAX() const { return v.player_speed_max; }
    double BALL_ACCEL_MAX() const { return v.ball_accel_max; }
    double PLAYER_ACCEL_MAX() const { return v.player_accel_max; }
    double BALL_RAND() const { return v.ball_rand; }
    double PLAYER_RAND() const { return v.player_rand; }
    double DASH_POWER_RATE() const { return v.dash_power_rate; }
    double KICK_POWER_RATE() const { return v.kick_power_rate; }
    double KICK_RAND() const { return v.kick_rand; }
    double CATCHABLE_AREA_L() const { return v.catchable_area_l; }
    double CATCHABLE_AREA_W() const { return v.catchable_area_w; }
    double CATCH_PROBABILITY() const { return v.catch_probability; }
    int CATCH_BAN_CYCLE() const { return v.catch_ban_cycle; }
    int GOALIE_MAX_MOVES() const { return v.goalie_max_moves; }
    double KICKABLE_MARGIN() const { return v.kickable_margin; }
    double STAMINA_MAX() const { return v.stamina_max; }
    double STAMINA_INC_MAX() const { return v.stamina_inc_max; }
    double EXTRA_STAMINA() const { return v.extra_stamina; }
    double EFFORT_DEC_THR() const { return v.effort_dec_thr; }
    double EFFORT_DEC() const { return v.effort_dec; }
    double EFFORT_INC_THR() const { return v.effort_inc_thr; }
    double EFFORT_INC() const { return v.effort_inc; }
    double EFFORT_MIN() const { return v.effort_min; }
    double EFFORT_MAX() const { return v.effort_max; }
    double RECOVER_DEC_THR() const { return v.recover_dec_thr; }
    double RECOVER_DEC() const { return v.recover_dec; }
    double RECOVER_MIN() const { return v.recover_min; }
    size_t SAY_MESSAGE_LENGTH() const { return static_cast<size_t>(v.say_message_length); }
    double AUDIO_CUT_DIST() const { return v.audio_cut_dist; }
    double MAX_POWER() const { return v.max_power; }
    double MIN_POWER() const { return v.min_power; }
    double MIN_DASH_POWER() const { return v.min_dash_power; }
    double MAX_DASH_POWER() const { return v.max_dash_power; }
    double MAX_MOMENT() const { return v.max_moment; }
    double MIN_MOMENT() const { return v.min_moment; }
    double INERTIA_MOMENT() const { return v.inertia_moment; }
    int RECV_STEP() const { return v.recv_step; }
    double SHORT_SENSOR_LENGTH() const { return v.short_sensor_length; }
    Angle MAX_NECK_MOMENT() const { return Angle(Angle::Degree, v.max_neck_moment); }
    Angle MIN_NECK_MOMENT() const { return Angle(Angle::Degree, v.min_neck_moment); }
    Angle MAX_NECK_ANGLE() const { return Angle(Angle::Degree, v.max_neck_angle); }
    Angle MIN_NECK_ANGLE() const { return Angle(Angle::Degree, v.min_neck_angle); }
    int HALF_TIME() const { return v.half_time_cycles * v.simulator_step / 1000; }
    int SIMULATOR_STEP() const { return v.simulator_step; }
    int DROP_BALL_TIME() const { return v.drop_ball_time; }
    double QUANTIZE_STEP() const { return v.quantize_step; }
    double QUANTIZE_STEP_L() const { return v.quantize_step_l; }
    double GOAL_WIDTH() const { return v.goal_width; }
    bool USE_OFFSIDE() const { return v.use_offside != 0; }
    double OFFSIDE_ACTIVE_AREA_SIZE() const { return v.offside_active_area_size; }
    double OFFSIDE_KICK_MARGIN() const { return v.offside_kick_margin; }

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
    // Largest speed maximum of any player type, at least this type's.
    double player_speed_max_max() const {
        return PLAYER_SPEED_MAX() > 1.2 ? PLAYER_SPEED_MAX() : 1.2;
    }
    // Cycles in a half.
    double half_time_step() const { return v.half_time_cycles; }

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
    // Full-power dash cycles needed to cover dist (> 0) from rest, at the
    // type's highest effort, with the speed limited to PLAYER_SPEED_MAX.
    long n_step_to_reach(double dist) const;

    // Dashing.  Every power is first brought into [MIN_DASH_POWER,
    // MAX_DASH_POWER], as the server does: with today's server a negative
    // power becomes 0, so no dash brakes or runs backwards.
    // The acceleration of a dash of that power at full effort.
    double dash_power_to_accel(double power) const;
    // The power whose acceleration is distance.
    double required_dash_power_to_reach_next_step(double distance) const;
    // The power that cancels a speed along the body (0 when only a backward
    // dash could).
    double player_stop_power(double speed) const;
    // The stamina a dash of that power costs (twice the power backwards).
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
    // The ball's acceleration, at most BALL_ACCEL_MAX.
    double kick_power_to_accel(double power, double dist, const Angle& dir) const;
    double kick_accel_to_power(double accel, double dist, const Angle& dir,
                               bool* not_clipped = nullptr) const;
    double kick_power_to_ball_reach_distance(double power, double dist, const Angle& dir) const;

    // Stamina management.
    double stamina_safe_threshold(bool backward) const;
    double stamina_safe_dash_power(double stamina, bool backward) const;
    // The executed power of a dash (see above) kept within what the stamina
    // safely allows.
    double stamina_safe_dash_power_filter(double stamina, double power) const;

    // Intervals of true values behind what the body sensor reports.
    Double_Range server_stamina_info_to_real_range(double stamina) const;
    Double_Range server_effort_info_to_real_range(double effort) const;
    Double_Range server_speed_info_to_real_range(double speed) const;
    // The sensor cuts the neck angle and the speed direction (relative to
    // the face) to whole degrees toward zero.
    Angle_Range server_neck_angle_info_to_real_range(const Angle& neck) const;
    Angle_Range server_speed_angle_info_to_real_range(const Angle& direction) const;
};
