/*
 * Builds the parameter messages as text of nested "(NAME VALUE)" pairs. Two constant tables, one
 * for the server and one for the players, tie each announced name to its source: a real or integer
 * member of the configuration, a small function that computes the value, or a fixed text. One
 * writer turns an entry into a pair, and a template strings a whole table together behind its
 * head. The message of a player type instead starts from the type the configuration returns for an
 * id and then adds a third table of fixed pairs. The code keeps no state between calls, so the
 * same configuration gives the same text.
 */
#include "core/sim_named_params.h"

#include <cstdio>

namespace {

// One named value: a configuration member, a value derived from the
// configuration, or the fixed text of a setting the simulator does not have.
struct Named_Value {
    // Exactly one of the four sources below is set in an entry and the other three are null;
    // append_pair relies on this to pick the way of writing. Build entries with the four helpers
    // that follow, which keep to the rule. The name is written as it stands, without escaping.
    const char* name;
    double Sim_Config::*real;
    int Sim_Config::*integer;
    // Appends its value to the string it is given and returns nothing, so it must leave the text
    // already there untouched: the opening parenthesis and the name are written before it runs.
    void (*derive)(std::string&, const Sim_Config&);
    // Copied into the message character by character, so it must already have its final form,
    // quotation marks included. The pointer is only stored, which suits string literals because
    // they live as long as the program.
    const char* text;
};

// The member pointer's type guards the table: an int member passed here does not compile, so when
// a setting changes between int and double its entry must move to the other helper.
Named_Value real(const char* name, double Sim_Config::*member) {
    return {name, member, nullptr, nullptr, nullptr};
}
// For int members, written through append_long as plain decimal digits and so never rounded to six
// digits or given an exponent, as a real could be.
Named_Value integer(const char* name, int Sim_Config::*member) {
    return {name, nullptr, member, nullptr, nullptr};
}
// For values that no plain member pointer can deliver: an element of an array, a yes/no answer
// drawn from a string, or a product of several members.
Named_Value derived(const char* name, void (*derive)(std::string&, const Sim_Config&)) {
    return {name, nullptr, nullptr, derive, nullptr};
}
// The value does not depend on the configuration, so changing a setting there has no effect on
// such an entry. If the simulator gains the setting, the entry has to change to one of the other
// helpers.
Named_Value fixed(const char* name, const char* text) {
    return {name, nullptr, nullptr, nullptr, text};
}

// Six significant digits, no trailing zeros, as the public server writes.
void append_real(std::string& out, double value) {
    // Large enough for any double in this format: the longest results, such as -1.23457e+308, take
    // 13 characters and the closing NUL.
    char buffer[32];
    // With %.6g, 0.0125 stays "0.0125" and 300.0 becomes "300", but 1234567 becomes "1.23457e+06",
    // so a reader of the message must accept exponents. The decimal sign comes from the C locale
    // in force, and the fixed texts beside these values use a point.
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    out += buffer;
}

// Takes a long so that int members, ports and the 0/1 answers below can share it.
void append_long(std::string& out, long value) {
    out += std::to_string(value);
}

// ---- values derived from the configuration

// The simulator kicks off by itself unless a trainer runs the match.
void auto_mode(std::string& out, const Sim_Config& c) {
    // Inverts the setting: coach_mode 0 gives 1, and any other value gives 0. It is the same test
    // by which referee_active() in the match state decides whether the referee acts, so the two
    // must change together. The raw coach_mode is announced separately as "coach".
    append_long(out, c.coach_mode != 0 ? 0 : 1);
}
// The trainer's port (by default the players' port + 1).
void trainer_port(std::string& out, const Sim_Config& c) {
    // Asks the configuration for the port in effect instead of reading a member, so the default is
    // already worked out. The table announces this value as "coach_port", not the configuration
    // member of that name.
    append_long(out, c.effective_trainer_port());
}
// The configuration's coach_port goes out under the name "olcoach_port", since "coach_port" in the
// message carries the trainer's port. Swapping the two entries would send clients of each kind to
// the other's port.
void online_coach_port(std::string& out, const Sim_Config& c) {
    append_long(out, c.coach_port);
}
void players_port(std::string& out, const Sim_Config& c) {
    append_long(out, c.players_port);
}
// An element of full_state cannot be named by a pointer to member, so each side needs its own
// function. Index 0 is announced as the left side and index 1 as the right.
void full_state_l(std::string& out, const Sim_Config& c) {
    append_long(out, c.full_state[0] ? 1 : 0);
}
void full_state_r(std::string& out, const Sim_Config& c) {
    append_long(out, c.full_state[1] ? 1 : 0);
}
// The configuration holds a file name and no separate switch: an empty name means no game log and
// gives 0, any other name gives 1. text_logging follows the same rule.
void game_logging(std::string& out, const Sim_Config& c) {
    append_long(out, c.game_log_file.empty() ? 0 : 1);
}
void text_logging(std::string& out, const Sim_Config& c) {
    append_long(out, c.text_log_file.empty() ? 0 : 1);
}
// The length of a half in seconds.
void half_time_seconds(std::string& out, const Sim_Config& c) {
    // The cast comes first so that the product is formed in double and keeps its fraction. With a
    // half of 3000 cycles and a step of 100 ms this gives 3000 * 100 / 1000 = 300; with 3005
    // cycles it gives 300.5.
    append_real(out, static_cast<double>(c.half_length) * c.simulator_step / 1000.0);
}
// Uses std::to_string on the seed directly, which picks the overload for the seed's own type,
// where append_long would first convert it to long.
void random_seed(std::string& out, const Sim_Config& c) {
    out += std::to_string(c.seed);
}

// Entries are written in the order they stand here and nothing sorts them, so a new one belongs at
// its alphabetical place. The announced name and the member often differ: "kick_off_wait" reads
// half_time_wait and "quantize_step" reads dist_quantize_step, so renaming a member must not
// change the string. Raw literals such as R"("./")" put the quotation marks into the message,
// while numbers go without them. The helpers are ordinary functions, so the table may be filled
// only at program start; don't build messages from another source's static initializers.
const Named_Value SERVER_PARAMS[] = {
    real("audio_cut_dist", &Sim_Config::audio_cut_dist),
    derived("auto_mode", auto_mode),
    fixed("back_dash_rate", "0.7"),
    integer("back_passes", &Sim_Config::back_passes),
    real("ball_accel_max", &Sim_Config::ball_accel_max),
    real("ball_decay", &Sim_Config::ball_decay),
    real("ball_rand", &Sim_Config::ball_rand),
    real("ball_size", &Sim_Config::ball_size),
    real("ball_speed_max", &Sim_Config::ball_speed_max),
    fixed("ball_stuck_area", "3"),
    real("ball_weight", &Sim_Config::ball_weight),
    integer("catch_ban_cycle", &Sim_Config::catch_ban_cycle),
    real("catch_probability", &Sim_Config::catch_probability),
    real("catchable_area_l", &Sim_Config::catch_area_l),
    real("catchable_area_w", &Sim_Config::catch_area_w),
    real("ckick_margin", &Sim_Config::corner_kick_margin),
    real("clang_advice_win", &Sim_Config::clang_advice_win),
    real("clang_define_win", &Sim_Config::clang_define_win),
    fixed("clang_del_win", "1"),
    real("clang_info_win", &Sim_Config::clang_info_win),
    real("clang_mess_delay", &Sim_Config::clang_mess_delay),
    real("clang_mess_per_cycle", &Sim_Config::clang_mess_per_cycle),
    real("clang_meta_win", &Sim_Config::clang_meta_win),
    fixed("clang_rule_win", "1"),
    integer("clang_win_size", &Sim_Config::clang_win_size),
    integer("coach", &Sim_Config::coach_mode),
    fixed("coach_msg_file", R"("")"),
    derived("coach_port", trainer_port),
    integer("coach_w_referee", &Sim_Config::coach_with_referee_mode),
    fixed("connect_wait", "300"),
    real("control_radius", &Sim_Config::control_radius),
    fixed("dash_angle_step", "1"),
    real("dash_power_rate", &Sim_Config::dash_power_rate),
    fixed("dist_noise_rate", "0.0125"),
    integer("drop_ball_time", &Sim_Config::drop_ball_time),
    real("effort_dec", &Sim_Config::effort_dec),
    real("effort_dec_thr", &Sim_Config::effort_dec_thr),
    real("effort_inc", &Sim_Config::effort_inc),
    real("effort_inc_thr", &Sim_Config::effort_inc_thr),
    real("effort_init", &Sim_Config::effort_init),
    real("effort_min", &Sim_Config::effort_min),
    fixed("extra_half_time", "100"),
    real("extra_stamina", &Sim_Config::extra_stamina),
    fixed("fixed_teamname_l", R"("")"),
    fixed("fixed_teamname_r", R"("")"),
    fixed("focus_dist_noise_rate", "0.0125"),
    integer("forbid_kick_off_offside", &Sim_Config::kick_off_offside),
    fixed("foul_cycles", "5"),
    fixed("foul_detect_probability", "0.5"),
    fixed("foul_exponent", "10"),
    integer("free_kick_faults", &Sim_Config::free_kick_faults),
    fixed("freeform_send_period", "20"),
    fixed("freeform_wait_period", "600"),
    derived("fullstate_l", full_state_l),
    derived("fullstate_r", full_state_r),
    fixed("game_log_compression", "0"),
    fixed("game_log_dated", "1"),
    fixed("game_log_dir", R"("./")"),
    fixed("game_log_fixed", "0"),
    fixed("game_log_fixed_name", R"("rcssserver")"),
    fixed("game_log_version", "6"),
    derived("game_logging", game_logging),
    fixed("game_over_wait", "100"),
    real("goal_width", &Sim_Config::goal_width),
    integer("goalie_max_moves", &Sim_Config::goalie_max_moves),
    fixed("golden_goal", "0"),
    derived("half_time", half_time_seconds),
    integer("hear_decay", &Sim_Config::hear_decay),
    integer("hear_inc", &Sim_Config::hear_inc),
    integer("hear_max", &Sim_Config::hear_max),
    fixed("illegal_defense_dist_x", "16.5"),
    fixed("illegal_defense_duration", "20"),
    fixed("illegal_defense_number", "0"),
    fixed("illegal_defense_width", "40.32"),
    real("inertia_moment", &Sim_Config::inertia_moment),
    fixed("keepaway", "0"),
    fixed("keepaway_length", "20"),
    fixed("keepaway_log_dated", "1"),
    fixed("keepaway_log_dir", R"("./")"),
    fixed("keepaway_log_fixed", "0"),
    fixed("keepaway_log_fixed_name", R"("rcssserver")"),
    fixed("keepaway_logging", "1"),
    fixed("keepaway_start", "-1"),
    fixed("keepaway_width", "20"),
    integer("kick_off_wait", &Sim_Config::half_time_wait),
    real("kick_power_rate", &Sim_Config::kick_power_rate),
    real("kick_rand", &Sim_Config::kick_rand),
    real("kick_rand_factor_l", &Sim_Config::kick_rand_factor_l),
    real("kick_rand_factor_r", &Sim_Config::kick_rand_factor_r),
    real("kickable_margin", &Sim_Config::kickable_margin),
    fixed("land_dist_noise_rate", "0.00125"),
    fixed("land_focus_dist_noise_rate", "0.00125"),
    fixed("landmark_file", R"("~/.rcssserver-landmark.xml")"),
    fixed("log_date_format", R"("%Y%m%d%H%M%S-")"),
    fixed("log_times", "0"),
    fixed("max_back_tackle_power", "0"),
    fixed("max_catch_angle", "90"),
    fixed("max_dash_angle", "180"),
    real("max_dash_power", &Sim_Config::max_dash_power),
    fixed("max_goal_kicks", "3"),
    integer("max_monitors", &Sim_Config::max_monitors),
    fixed("max_tackle_power", "100"),
    real("maxmoment", &Sim_Config::max_moment),
    real("maxneckang", &Sim_Config::max_neck_angle),
    real("maxneckmoment", &Sim_Config::max_neck_moment),
    real("maxpower", &Sim_Config::max_power),
    fixed("min_catch_angle", "-90"),
    fixed("min_dash_angle", "-180"),
    real("min_dash_power", &Sim_Config::min_dash_power),
    real("minmoment", &Sim_Config::min_moment),
    real("minneckang", &Sim_Config::min_neck_angle),
    real("minneckmoment", &Sim_Config::min_neck_moment),
    real("minpower", &Sim_Config::min_power),
    fixed("nr_extra_halfs", "0"),
    fixed("nr_normal_halfs", "2"),
    real("offside_active_area_size", &Sim_Config::offside_active_area),
    real("offside_kick_margin", &Sim_Config::offside_kick_margin),
    derived("olcoach_port", online_coach_port),
    integer("old_coach_hear", &Sim_Config::old_hear),
    fixed("pen_allow_mult_kicks", "1"),
    fixed("pen_before_setup_wait", "10"),
    fixed("pen_coach_moves_players", "1"),
    fixed("pen_dist_x", "42.5"),
    fixed("pen_max_extra_kicks", "5"),
    fixed("pen_max_goalie_dist_x", "14"),
    fixed("pen_nr_kicks", "5"),
    fixed("pen_random_winner", "0"),
    fixed("pen_ready_wait", "10"),
    fixed("pen_setup_wait", "70"),
    fixed("pen_taken_wait", "150"),
    fixed("penalty_shoot_outs", "0"),
    real("player_accel_max", &Sim_Config::player_accel_max),
    real("player_decay", &Sim_Config::player_decay),
    real("player_rand", &Sim_Config::player_rand),
    real("player_size", &Sim_Config::player_size),
    real("player_speed_max", &Sim_Config::player_speed_max),
    fixed("player_speed_max_min", "0.75"),
    real("player_weight", &Sim_Config::player_weight),
    fixed("point_to_ban", "5"),
    fixed("point_to_duration", "20"),
    derived("port", players_port),
    real("prand_factor_l", &Sim_Config::player_rand_factor_l),
    real("prand_factor_r", &Sim_Config::player_rand_factor_r),
    fixed("profile", "0"),
    fixed("proper_goal_kicks", "0"),
    real("quantize_step", &Sim_Config::dist_quantize_step),
    real("quantize_step_l", &Sim_Config::dist_quantize_step_land),
    fixed("record_messages", "0"),
    real("recover_dec", &Sim_Config::recover_dec),
    real("recover_dec_thr", &Sim_Config::recover_dec_thr),
    real("recover_init", &Sim_Config::recover_init),
    real("recover_min", &Sim_Config::recover_min),
    integer("recv_step", &Sim_Config::recv_step),
    fixed("red_card_probability", "0"),
    integer("say_coach_cnt_max", &Sim_Config::say_cnt_max),
    integer("say_coach_msg_size", &Sim_Config::say_coach_message_size),
    integer("say_msg_size", &Sim_Config::say_message_size),
    fixed("send_comms", "0"),
    integer("send_step", &Sim_Config::send_step),
    integer("send_vi_step", &Sim_Config::online_coach_look_step),
    integer("sense_body_step", &Sim_Config::sense_body_step),
    fixed("side_dash_rate", "0.4"),
    integer("simulator_step", &Sim_Config::simulator_step),
    integer("slow_down_factor", &Sim_Config::slow_down_factor),
    fixed("slowness_on_top_for_left_team", "1"),
    fixed("slowness_on_top_for_right_team", "1"),
    real("stamina_capacity", &Sim_Config::stamina_capacity),
    real("stamina_inc_max", &Sim_Config::stamina_inc_max),
    real("stamina_max", &Sim_Config::stamina_max),
    fixed("start_goal_l", "0"),
    fixed("start_goal_r", "0"),
    fixed("stopped_ball_vel", "0.01"),
    fixed("synch_micro_sleep", "1"),
    fixed("synch_mode", "0"),
    fixed("synch_offset", "60"),
    fixed("synch_see_offset", "0"),
    fixed("tackle_back_dist", "0"),
    fixed("tackle_cycles", "10"),
    fixed("tackle_dist", "2"),
    fixed("tackle_exponent", "6"),
    fixed("tackle_power_rate", "0.027"),
    fixed("tackle_rand_factor", "2"),
    fixed("tackle_width", "1.25"),
    real("team_actuator_noise", &Sim_Config::team_actuator_noise),
    fixed("team_l_start", R"("")"),
    fixed("team_r_start", R"("")"),
    fixed("text_log_compression", "0"),
    fixed("text_log_dated", "1"),
    fixed("text_log_dir", R"("./")"),
    fixed("text_log_fixed", "0"),
    fixed("text_log_fixed_name", R"("rcssserver")"),
    derived("text_logging", text_logging),
    integer("use_offside", &Sim_Config::use_offside),
    fixed("verbose", "0"),
    real("visible_angle", &Sim_Config::visible_angle),
    real("visible_distance", &Sim_Config::visible_distance),
    real("wind_ang", &Sim_Config::wind_angle),
    real("wind_dir", &Sim_Config::wind_direction),
    real("wind_force", &Sim_Config::wind_force),
    integer("wind_none", &Sim_Config::wind_factor_none),
    real("wind_rand", &Sim_Config::wind_rand),
    integer("wind_random", &Sim_Config::wind_random),
};

// Works like the server table, with its own names. The two kick_power_rate deltas are fixed at 0,
// which agrees with sim_named_player_type giving every type the same kick_power_rate from the
// configuration; letting types differ there means changing both places.
const Named_Value PLAYER_PARAMS[] = {
    fixed("allow_mult_default_type", "0"),
    fixed("catchable_area_l_stretch_max", "1.3"),
    fixed("catchable_area_l_stretch_min", "1"),
    real("dash_power_rate_delta_max", &Sim_Config::dash_power_rate_delta_max),
    real("dash_power_rate_delta_min", &Sim_Config::dash_power_rate_delta_min),
    real("effort_max_delta_factor", &Sim_Config::effort_max_delta_factor),
    real("effort_min_delta_factor", &Sim_Config::effort_min_delta_factor),
    real("extra_stamina_delta_max", &Sim_Config::extra_stamina_delta_max),
    real("extra_stamina_delta_min", &Sim_Config::extra_stamina_delta_min),
    fixed("foul_detect_probability_delta_factor", "0"),
    real("inertia_moment_delta_factor", &Sim_Config::inertia_moment_delta_factor),
    fixed("kick_power_rate_delta_max", "0"),
    fixed("kick_power_rate_delta_min", "0"),
    real("kick_rand_delta_factor", &Sim_Config::kick_rand_delta_factor),
    real("kickable_margin_delta_max", &Sim_Config::kickable_margin_delta_max),
    real("kickable_margin_delta_min", &Sim_Config::kickable_margin_delta_min),
    fixed("new_dash_power_rate_delta_max", "0.0008"),
    fixed("new_dash_power_rate_delta_min", "-0.0012"),
    fixed("new_stamina_inc_max_delta_factor", "-6000"),
    real("player_decay_delta_max", &Sim_Config::player_decay_delta_max),
    real("player_decay_delta_min", &Sim_Config::player_decay_delta_min),
    real("player_size_delta_factor", &Sim_Config::player_size_delta_factor),
    real("player_speed_max_delta_max", &Sim_Config::player_speed_max_delta_max),
    real("player_speed_max_delta_min", &Sim_Config::player_speed_max_delta_min),
    integer("player_types", &Sim_Config::player_types),
    integer("pt_max", &Sim_Config::pt_max),
    derived("random_seed", random_seed),
    real("stamina_inc_max_delta_factor", &Sim_Config::stamina_inc_max_delta_factor),
    integer("subs_max", &Sim_Config::subs_max),
};

// What a player type announces beyond the values the simulator's types have.
const Named_Value TYPE_EXTRAS[] = {
    fixed("foul_detect_probability", "0.5"),
    fixed("catchable_area_l_stretch", "1"),
    fixed("unum_far_length", "20"),
    fixed("unum_too_far_length", "40"),
    fixed("team_far_length", "125.096"),
    fixed("team_too_far_length", "125.096"),
    fixed("player_max_observation_length", "125.096"),
    fixed("ball_vel_far_length", "20"),
    fixed("ball_vel_too_far_length", "40"),
    fixed("ball_max_observation_length", "125.096"),
    fixed("flag_chg_far_length", "20"),
    fixed("flag_chg_too_far_length", "40"),
    fixed("flag_max_observation_length", "125.096"),
    fixed("dist_noise_rate", "0.0125"),
    fixed("focus_dist_noise_rate", "0.0125"),
    fixed("land_dist_noise_rate", "0.00125"),
    fixed("land_focus_dist_noise_rate", "0.00125"),
};

// Writes one entry as "(name value)" with no separator after it, so consecutive pairs touch: with
// coach_mode 0 the server message contains "(auto_mode 1)(back_dash_rate 0.7)".
void append_pair(std::string& out, const Named_Value& v, const Sim_Config& c) {
    out += '(';
    out += v.name;
    out += ' ';
    // A pointer to member tests false only when it is null, even if it names the first member of
    // the configuration, so these tests find the one source that is set. The text is the last
    // resort and is appended without a test, so an entry without any source would append a null
    // pointer, which is undefined.
    if (v.real)
        append_real(out, c.*v.real);
    else if (v.integer)
        append_long(out, c.*v.integer);
    else if (v.derive)
        v.derive(out, c);
    else
        out += v.text;
    out += ')';
}

// N is deduced from the array passed by reference, so the loop and the reservation follow the
// table's length without a separate count. Passing a plain pointer would lose it.
template <std::size_t N>
std::string named_message(const char* head, const Named_Value (&values)[N], const Sim_Config& c) {
    // The head brings the outer opening parenthesis and the space before the first pair, for
    // example "(server_param ". The parenthesis added after the loop closes it.
    std::string out = head;
    // An estimate of 24 characters a pair to save reallocations, not a limit: the 29 player
    // entries reserve 696, and the string grows by itself when the names and values need more.
    out.reserve(N * 24);
    for (const Named_Value& v : values)
        append_pair(out, v, c);
    out += ')';
    return out;
}

// For values held by a player type: the table entries can point only into Sim_Config, so members
// of Sim_Player_Type are passed by value here. The form is the same as that of append_pair.
void append_real_pair(std::string& out, const char* name, double value) {
    out += '(';
    out += name;
    out += ' ';
    append_real(out, value);
    out += ')';
}

} // namespace

// Reads the configuration at the time of the call, so a message built earlier does not follow
// later changes to it.
std::string sim_named_server_param(const Sim_Config& config) {
    return named_message("(server_param ", SERVER_PARAMS, config);
}

// Describes the player types in general; the values of a single type come from
// sim_named_player_type.
std::string sim_named_player_param(const Sim_Config& config) {
    return named_message("(player_param ", PLAYER_PARAMS, config);
}

// Meant for ids from 0 to type_count() - 1, the range sim_named_parameter_messages runs through;
// the id is handed to the configuration without a check here.
std::string sim_named_player_type(const Sim_Config& config, int id) {
    const Sim_Player_Type t = config.player_type(id);
    std::string out = "(player_type (id ";
    // The number written comes from the type itself, not from the argument. The head has already
    // opened the id pair, so the next line closes only that pair and leaves the message open for
    // the values.
    append_long(out, t.id);
    out += ')';
    append_real_pair(out, "player_speed_max", t.player_speed_max);
    append_real_pair(out, "stamina_inc_max", t.stamina_inc_max);
    append_real_pair(out, "player_decay", t.player_decay);
    append_real_pair(out, "inertia_moment", t.inertia_moment);
    append_real_pair(out, "dash_power_rate", t.dash_power_rate);
    append_real_pair(out, "player_size", t.player_size);
    append_real_pair(out, "kickable_margin", t.kickable_margin);
    append_real_pair(out, "kick_rand", t.kick_rand);
    append_real_pair(out, "extra_stamina", t.extra_stamina);
    append_real_pair(out, "effort_max", t.effort_max);
    append_real_pair(out, "effort_min", t.effort_min);
    // The one value in this run that is taken from the configuration and not from the type, so it
    // is the same in each type's message.
    append_real_pair(out, "kick_power_rate", config.kick_power_rate);
    // These pairs are the same for every type. Their entries are all fixed texts, and the
    // configuration is passed only because append_pair asks for it.
    for (const Named_Value& v : TYPE_EXTRAS)
        append_pair(out, v, config);
    out += ')';
    return out;
}

// The result holds 2 + type_count() messages, for example 20 for 18 types, and the message of type
// N stands at index N + 2. With no types only the first two remain.
std::vector<std::string> sim_named_parameter_messages(const Sim_Config& config) {
    std::vector<std::string> out;
    out.push_back(sim_named_server_param(config));
    out.push_back(sim_named_player_param(config));
    for (int id = 0; id < config.type_count(); ++id)
        out.push_back(sim_named_player_type(config, id));
    return out;
}
