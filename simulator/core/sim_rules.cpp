/*
 * Fills the rule set from a configuration object: numbers are plain copies, flags are converted to
 * bool and the player types are collected into a vector. The default constructor delegates with a
 * default Sim_Config, so both ways of building take the same path. The type table ends up with at
 * least one entry, and type() depends on that for its fallback.
 */
#include "core/sim_rules.h"

Sim_Rules::Sim_Rules() : Sim_Rules(Sim_Config()) {}

// The copied members have no initialisers in the struct, so a number left out here would stay
// indeterminate.
Sim_Rules::Sim_Rules(const Sim_Config& c) {
    goal_width = c.goal_width;
    inertia_moment = c.inertia_moment;
    player_size = c.player_size;
    player_decay = c.player_decay;
    player_rand = c.player_rand;
    player_speed_max = c.player_speed_max;
    player_accel_max = c.player_accel_max;
    stamina_max = c.stamina_max;
    stamina_inc_max = c.stamina_inc_max;
    stamina_capacity = c.stamina_capacity;
    recover_init = c.recover_init;
    recover_dec_thr = c.recover_dec_thr;
    recover_min = c.recover_min;
    recover_dec = c.recover_dec;
    effort_init = c.effort_init;
    effort_dec_thr = c.effort_dec_thr;
    effort_min = c.effort_min;
    effort_dec = c.effort_dec;
    effort_inc_thr = c.effort_inc_thr;
    effort_inc = c.effort_inc;
    dash_power_rate = c.dash_power_rate;
    kickable_margin = c.kickable_margin;
    kick_rand = c.kick_rand;
    ball_size = c.ball_size;
    ball_decay = c.ball_decay;
    ball_rand = c.ball_rand;
    ball_speed_max = c.ball_speed_max;
    ball_accel_max = c.ball_accel_max;
    kick_power_rate = c.kick_power_rate;
    max_power = c.max_power;
    min_power = c.min_power;
    max_dash_power = c.max_dash_power;
    min_dash_power = c.min_dash_power;
    max_moment = c.max_moment;
    min_moment = c.min_moment;
    max_neck_moment = c.max_neck_moment;
    min_neck_moment = c.min_neck_moment;
    max_neck_angle = c.max_neck_angle;
    min_neck_angle = c.min_neck_angle;
    visible_angle = c.visible_angle;
    visible_distance = c.visible_distance;
    audio_cut_dist = c.audio_cut_dist;
    quantize_step = c.dist_quantize_step;
    quantize_step_l = c.dist_quantize_step_land;
    catchable_area_l = c.catch_area_l;
    catchable_area_w = c.catch_area_w;
    catch_probability = c.catch_probability;
    catch_ban_cycle = c.catch_ban_cycle;
    goalie_max_moves = c.goalie_max_moves;
    simulator_step = c.simulator_step;
    send_step = c.send_step;
    sense_body_step = c.sense_body_step;
    half_time = c.half_length;
    kick_off_wait = c.kick_off_wait;
    goal_pause = c.goal_pause;
    half_time_wait = c.half_time_wait;
    drop_ball_time = c.drop_ball_time;
    // Some names differ from the configuration's: this one takes free_kick_distance, as half_time
    // takes half_length.
    kick_off_clear_distance = c.free_kick_distance;
    // Nonzero turns a rule on, so 2 counts the same as 1.
    free_kick_faults = c.free_kick_faults != 0;
    back_passes = c.back_passes != 0;
    use_offside = c.use_offside != 0;
    offside_active_area = c.offside_active_area;
    seed = c.seed;
    // A count of 0 still gives n = 1, so player_type(0) is stored; a count of 3 stores ids 0, 1
    // and 2. Pushing in ascending order makes the index equal the id.
    const int n = c.type_count() > 0 ? c.type_count() : 1;
    for (int id = 0; id < n; ++id)
        types.push_back(c.player_type(id));
}

// The reference points into types, so it holds only while this object lives and the vector is
// unchanged.
const Sim_Player_Type& Sim_Rules::type(int id) const {
    if (id < 0 || id >= static_cast<int>(types.size()))
        return types.front();
    return types[id];
}
