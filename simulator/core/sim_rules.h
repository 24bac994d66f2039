#pragma once

#include "core/sim_config.h"

#include <cstdint>
#include <vector>

// Every number the match core works with, under the server's names, copied
// from the simulator configuration once per match (the configuration holds
// the defaults); only the fixed field geometry is set here.
struct Sim_Rules {
    // field
    double goal_width;
    double field_half_length = 52.5;
    double field_half_width = 34.0;
    double penalty_area_length = 16.5;
    double penalty_area_half_width = 20.16;
    double goal_area_length = 5.5;
    double goal_area_half_width = 9.16;
    double center_circle_r = 9.15;

    // players
    double inertia_moment;
    double player_size;
    double player_decay;
    double player_rand;
    double player_speed_max;
    double player_accel_max;
    double stamina_max;
    double stamina_inc_max;
    double stamina_capacity; // recoverable per half; negative: unlimited
    double recover_init;
    double recover_dec_thr;
    double recover_min;
    double recover_dec;
    double effort_init;
    double effort_dec_thr;
    double effort_min;
    double effort_dec;
    double effort_inc_thr;
    double effort_inc;
    double dash_power_rate;
    double kickable_margin;
    double kick_rand;

    // ball
    double ball_size;
    double ball_decay;
    double ball_rand;
    double ball_speed_max;
    double ball_accel_max;
    double kick_power_rate;

    // command limits
    double max_power;
    double min_power;
    double max_dash_power; // a dash's power is clamped into [min, max]
    double min_dash_power;
    double max_moment;
    double min_moment;
    double max_neck_moment;
    double min_neck_moment;
    double max_neck_angle;
    double min_neck_angle;

    // sensing
    double visible_angle; // full width of the normal view
    double visible_distance;
    double audio_cut_dist;
    double quantize_step;
    double quantize_step_l;

    // goalkeeper
    double catchable_area_l;
    double catchable_area_w;
    double catch_probability;
    int catch_ban_cycle;
    int goalie_max_moves;

    // timing (milliseconds and cycles)
    int simulator_step;
    int send_step;
    int sense_body_step;
    long half_time;      // cycles per half
    long kick_off_wait;  // cycles before kick-off with incomplete teams (< 0: never)
    long goal_pause;     // steps the clock stands still after a goal
    long half_time_wait; // steps from half time to the second half's kick-off
    long drop_ball_time; // steps a kick-off or set piece may wait for its taker
    double kick_off_clear_distance;
    bool free_kick_faults;
    bool back_passes;

    bool use_offside;
    double offside_active_area;

    std::uint64_t seed;

    // The heterogeneous player types (index = id; at least type 0).
    std::vector<Sim_Player_Type> types;

    Sim_Rules();
    // Takes every value from a simulator configuration.
    explicit Sim_Rules(const Sim_Config& config);
    // Type `id`, or type 0 when out of range.
    const Sim_Player_Type& type(int id) const;
};
