// Configuration of the simulator: the server parameters clients are told
// about, the heterogeneous player types and the settings of one run.
#pragma once

#include <string>
#include <vector>

// One heterogeneous player type as announced in a "(player_type ...)" message.
struct Sim_Player_Type {
    int id = 0;
    double player_speed_max = 1.05;
    double stamina_inc_max = 45;
    double player_decay = 0.4;
    double inertia_moment = 5;
    double dash_power_rate = 0.006;
    double player_size = 0.3;
    double kickable_margin = 0.7;
    double kick_rand = 0.1;
    double extra_stamina = 50;
    double effort_max = 1;
    double effort_min = 0.6;
};

// Faults of the network between the simulator and its clients, applied to
// every datagram after a client's registration (see Sim_Network_Faults).
struct Sim_Net_Faults_Settings {
    double loss = 0.0;      // probability that a datagram is lost
    double duplicate = 0.0; // probability that a delivered datagram arrives twice
    double delay_ms = 0.0;  // delay of every datagram, simulated milliseconds
    double jitter_ms = 0.0; // the delay varies uniformly within +-jitter
    double reorder = 0.0;   // probability that a datagram is overtaken by the next one
    bool any() const {
        return loss > 0.0 || duplicate > 0.0 || delay_ms > 0.0 || jitter_ms > 0.0 || reorder > 0.0;
    }
};

// Every parameter of the simulation under its server name, with the defaults
// the public server announces, plus the settings of this run (seed, ports,
// pacing, logs).  Fields are public: the match reads them directly.
class Sim_Config {
public:
    // ---- server parameters, in the order of the "(server_param ...)" message
    double goal_width = 14.02;
    double inertia_moment = 5;
    double player_size = 0.3;
    double player_decay = 0.4;
    double player_rand = 0.1;
    double player_weight = 60;
    double player_speed_max = 1.05;
    double player_accel_max = 1;
    double stamina_max = 8000;
    double stamina_inc_max = 45;
    double recover_init = 1;
    double recover_dec_thr = 0.3;
    double recover_min = 0.5;
    double recover_dec = 0.002;
    double effort_init = 1;
    double effort_dec_thr = 0.3;
    double effort_min = 0.6;
    double effort_dec = 0.005;
    double effort_inc_thr = 0.6;
    double effort_inc = 0.01;
    double kick_rand = 0.1;
    double team_actuator_noise = 0;
    double player_rand_factor_l = 1;
    double player_rand_factor_r = 1;
    double kick_rand_factor_l = 1;
    double kick_rand_factor_r = 1;
    double ball_size = 0.085;
    double ball_decay = 0.94;
    double ball_rand = 0.05;
    double ball_weight = 0.2;
    double ball_speed_max = 3;
    double ball_accel_max = 2.7;
    double dash_power_rate = 0.006;
    double kick_power_rate = 0.027;
    double kickable_margin = 0.7;
    double control_radius = 2;
    double control_radius_width = 1.7;
    double max_power = 100;
    double min_power = -100;
    double max_moment = 180;
    double min_moment = -180;
    double max_neck_moment = 180;
    double min_neck_moment = -180;
    double max_neck_angle = 90;
    double min_neck_angle = -90;
    double visible_angle = 90;
    double visible_distance = 3;
    double wind_direction = 0;
    double wind_force = 0;
    double wind_angle = 0;
    double wind_rand = 0;
    double kickable_area = 1.085;
    double catch_area_l = 1.2;
    double catch_area_w = 1;
    double catch_probability = 1;
    int goalie_max_moves = 2;
    double corner_kick_margin = 1;
    double offside_active_area = 2.5;
    int wind_factor_none = 0;
    int wind_random = 0;
    int say_cnt_max = 128;
    int say_coach_message_size = 128;
    int clang_win_size = 300;
    double clang_define_win = 1;
    double clang_meta_win = 1;
    double clang_advice_win = 1;
    double clang_info_win = 1;
    double clang_mess_delay = 50;
    double clang_mess_per_cycle = 1;
    // Cycles per half; announced as half_time, set by --half-length too.
    int half_length = 3000;
    int simulator_step = 100; // ms per cycle
    int send_step = 150;      // ms between visual messages (normal view, high quality)
    int recv_step = 10;       // ms per tick of the clock
    int sense_body_step = 100;
    int lcm_st = 300;
    int say_message_size = 10;
    int hear_max = 1;
    int hear_inc = 1;
    int hear_decay = 1;
    int catch_ban_cycle = 5;
    int slow_down_factor = 1;
    int use_offside = 1;
    int kick_off_offside = 1;
    double offside_kick_margin = 9.15;
    double audio_cut_dist = 50;
    double dist_quantize_step = 0.1;
    double dist_quantize_step_land = 0.01;
    double dir_quantize_step = -1;
    double dist_quantize_step_left = -1;
    double dist_quantize_step_right = -1;
    double land_quantize_step_left = -1;
    double land_quantize_step_right = -1;
    double dir_quantize_step_left = -1;
    double dir_quantize_step_right = -1;
    int coach_mode = 0; // 1: the trainer alone sets the play mode (--coach-mode)
    int coach_with_referee_mode = 0;
    int old_hear = 0;
    int online_coach_look_step = 100;
    // The last five positions of the message: announced, not used here.
    double reserved_99 = 0;
    double reserved_100 = 0;
    double reserved_101 = 0;
    double reserved_102 = 0;
    double reserved_103 = 100;

    // ---- parameters of the heterogeneous types ("(player_param ...)")
    int player_types = 18;
    int subs_max = 3;
    int pt_max = 1;
    double player_speed_max_delta_min = 0;
    double player_speed_max_delta_max = 0;
    double stamina_inc_max_delta_factor = 0;
    double player_decay_delta_min = -0.1;
    double player_decay_delta_max = 0.1;
    double inertia_moment_delta_factor = 25;
    double dash_power_rate_delta_min = 0;
    double dash_power_rate_delta_max = 0;
    double player_size_delta_factor = -100;
    double kickable_margin_delta_min = -0.1;
    double kickable_margin_delta_max = 0.1;
    double kick_rand_delta_factor = 1;
    double extra_stamina_delta_min = 0;
    double extra_stamina_delta_max = 50;
    double effort_max_delta_factor = -0.004;
    double effort_min_delta_factor = -0.004;

    // ---- further rules not announced to clients
    double extra_stamina = 50; // stamina a default player may dash beyond zero
    // Dash powers the server executes: today's server [0, 100] (a negative
    // dash does nothing), older ones [-100, 100] (a backward dash).
    double min_dash_power = 0;
    double max_dash_power = 100;
    int drop_ball_time = 100;         // cycles a set piece may wait before a drop ball
    int goal_pause = 50;              // steps the clock stands still after a goal
    double free_kick_distance = 9.15; // opponents kept this far (plus their size) from a set piece
    int half_time_wait = 100;         // steps between half time and the second half's kick-off
    int free_kick_faults = 1;         // a set piece's taker playing the ball twice is a fault
    int back_passes = 1;              // the goalkeeper may not catch a teammate's kick
    // Stamina a player may recover in one half; each cycle's recovery is taken
    // from it and it is full again at the start of the second half (negative:
    // unlimited).
    double stamina_capacity = 130600;
    int max_monitors = 8; // monitors served at once

    // ---- settings of this run
    unsigned long seed = 1;
    // Cycles (of 100 ms) after the first registration before kicking off
    // without two full teams; negative: wait for both full teams.
    long kick_off_wait = 50;
    int players_port = 6000;
    int coach_port = 6002;
    // The trainer's UDP port; -1: the players' port + 1 (a free one when the
    // players' port is 0).
    int trainer_port = -1;
    std::string address = "127.0.0.1";
    double speed = 1.0;   // wall clock runs this many times faster
    char record_side = 0; // 'l' or 'r' when one player's messages are recorded
    int record_unum = 0;
    std::string record_file; // "<ms>\t<message>" of what that player receives
    std::string ground_truth_file;
    std::string command_counts_file; // each player's executed body commands at the end
    std::string game_log_file;       // the public server's game log (version 6 text)
    std::string text_log_file;       // the public server's text log plus ball events
    bool progress = false;           // cycle and score on standard error
    // Movement, kick and turn noise and the random omissions in visual
    // messages; off gives exact, hand-computable scenes (--noise off).
    bool noise = true;
    // Teams (0 left, 1 right) whose players get the full-state message.
    bool full_state[2] = {false, false};
    Sim_Net_Faults_Settings network_faults;
    // At the first kick-off every player but the goalkeeper (number 1 in a
    // team without one) gets a heterogeneous type, 1, 2, 3, ... in
    // uniform-number order, as the public server does; false keeps
    // everybody on the default type 0.
    bool assign_types = true;

    // Heterogeneous type `id` (0 = the default type built from the fields
    // above; 1.. from the announced table).  Ids out of range give type 0.
    Sim_Player_Type player_type(int id) const;
    // Number of types actually announced (player_types, limited to the table).
    int type_count() const;

    // The parameter messages, exactly as sent after a registration answer.
    std::string server_param_message() const;
    std::string player_param_message() const;
    std::string player_type_message(int id) const;
    // All of them in sending order: server_param, player_param, player_type 0..
    std::vector<std::string> parameter_messages() const;

    // Sets a server or player-type parameter by its server name from text.
    // Returns false (and leaves the value) for an unknown name or a bad value.
    bool set_parameter(const std::string& name, const std::string& value);
    // Names of all settable parameters, in message order.
    static std::vector<std::string> parameter_names();

    // Result of reading the command line.
    enum class Parse_Result { Run, Help, Error };
    // Reads options into this configuration; on Error `error` says why.
    Parse_Result parse_command_line(int argc, const char* const* argv, std::string& error);
    // The usage text printed by --help.
    static std::string usage(const std::string& program);
    // The trainer's port after applying the default (players' port + 1).
    int effective_trainer_port() const;
    // Whether the trainer's port is the default rather than given.
    bool trainer_port_defaulted() const { return trainer_port < 0; }
    // Checks relations the simulation relies on (positive steps, ports, ...).
    bool validate(std::string& error) const;
};
