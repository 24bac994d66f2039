#pragma once

#include "core/sim_config.h"

#include <cstdint>
#include <vector>

// Every number the match core works with, under the server's names, with the
// defaults of the public server's parameter messages.  Built from the
// simulator configuration once per match.
struct Sim_Rules {
    // field
    double goal_width = 14.02;
    double field_half_length = 52.5;
    double field_half_width = 34.0;
    double penalty_area_length = 16.5;
    double penalty_area_half_width = 20.16;
    double goal_area_length = 5.5;
    double goal_area_half_width = 9.16;
    double center_circle_r = 9.15;

    // players
    double inertia_moment = 5.0;
    double player_size = 0.3;
    double player_decay = 0.4;
    double player_rand = 0.1;
    double player_speed_max = 1.05;
    double player_accel_max = 1.0;
    double stamina_max = 8000.0;
    double stamina_inc_max = 45.0;
    double recover_init = 1.0;
    double recover_dec_thr = 0.3;
    double recover_min = 0.5;
    double recover_dec = 0.002;
    double effort_init = 1.0;
    double effort_dec_thr = 0.3;
    double effort_min = 0.6;
    double effort_dec = 0.005;
    double effort_inc_thr = 0.6;
    double effort_inc = 0.01;
    double dash_power_rate = 0.006;
    double kickable_margin = 0.7;
    double kick_rand = 0.1;

    // ball
    double ball_size = 0.085;
    double ball_decay = 0.94;
    double ball_rand = 0.05;
    double ball_speed_max = 3.0;
    double ball_accel_max = 2.7;
    double kick_power_rate = 0.027;

    // command limits
    double max_power = 100.0;
    double min_power = -100.0;
    double max_moment = 180.0;
    double min_moment = -180.0;
    double max_neck_moment = 180.0;
    double min_neck_moment = -180.0;
    double max_neck_angle = 90.0;
    double min_neck_angle = -90.0;

    // sensing
    double visible_angle = 90.0; // full width of the normal view
    double visible_distance = 3.0;
    double audio_cut_dist = 50.0;
    double quantize_step = 0.1;
    double quantize_step_l = 0.01;

    // goalkeeper
    double catchable_area_l = 1.2;
    double catchable_area_w = 1.0;
    double catch_probability = 1.0;
    int catch_ban_cycle = 5;
    int goalie_max_moves = 2;

    // timing (milliseconds and cycles)
    int simulator_step = 100;
    int send_step = 150;
    int sense_body_step = 100;
    long half_time = 3000;     // cycles per half
    long kick_off_wait = 50;   // cycles before kick-off with incomplete teams (< 0: never)
    long goal_pause = 50;      // cycles between a goal and the next kick-off
    long half_time_pause = 50; // steps between the halves
    long drop_ball_time = 200; // cycles a set piece may wait for its taker
    double kick_off_clear_distance = 9.15;

    bool use_offside = true;
    double offside_active_area = 2.5;

    std::uint64_t seed = 1;

    // The heterogeneous player types (index = id; at least type 0).
    std::vector<Sim_Player_Type> types;

    Sim_Rules();
    // Takes every value from a simulator configuration.
    explicit Sim_Rules(const Sim_Config& config);
    // Type `id`, or type 0 when out of range.
    const Sim_Player_Type& type(int id) const;
};
