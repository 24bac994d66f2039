/*
 * Turns the simulator's settings into the parameter messages sent as text, and command-line words
 * back into settings. Three tables tie parameter names to Sim_Config members: the message builders
 * walk the first two in order, while name lookup searches all three, so one entry serves both
 * directions. The command line is read left to right straight into the object and then checked as
 * a whole by validate. Setting a parameter by name does no range check, so a caller that does so
 * outside the command line has to run validate itself before relying on the values.
 */
#include "core/sim_config.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// A parameter reachable by its server name: exactly one of the two members is set.
struct Param_Field {
    // The key that find_field compares exactly, case included. The messages carry values without
    // names, so for the first two tables a reader knows a value by its position alone: inserting,
    // removing or moving an entry shifts every value after it.
    const char* name;
    // Pointers to members rather than to values, so the constant tables belong to no particular
    // Sim_Config and are applied to an object with c.*f.real or this->*(f->real). The null one of
    // the pair tells readers which type the parameter has.
    double Sim_Config::*real;
    int Sim_Config::*integer;
};

// The positions of "(server_param ...)".
const Param_Field SERVER_PARAMS[] = {
    {"goal_width", &Sim_Config::goal_width, nullptr},
    {"inertia_moment", &Sim_Config::inertia_moment, nullptr},
    {"player_size", &Sim_Config::player_size, nullptr},
    {"player_decay", &Sim_Config::player_decay, nullptr},
    {"player_rand", &Sim_Config::player_rand, nullptr},
    {"player_weight", &Sim_Config::player_weight, nullptr},
    {"player_speed_max", &Sim_Config::player_speed_max, nullptr},
    {"player_accel_max", &Sim_Config::player_accel_max, nullptr},
    {"stamina_max", &Sim_Config::stamina_max, nullptr},
    {"stamina_inc_max", &Sim_Config::stamina_inc_max, nullptr},
    {"recover_init", &Sim_Config::recover_init, nullptr},
    {"recover_dec_thr", &Sim_Config::recover_dec_thr, nullptr},
    {"recover_min", &Sim_Config::recover_min, nullptr},
    {"recover_dec", &Sim_Config::recover_dec, nullptr},
    {"effort_init", &Sim_Config::effort_init, nullptr},
    {"effort_dec_thr", &Sim_Config::effort_dec_thr, nullptr},
    {"effort_min", &Sim_Config::effort_min, nullptr},
    {"effort_dec", &Sim_Config::effort_dec, nullptr},
    {"effort_inc_thr", &Sim_Config::effort_inc_thr, nullptr},
    {"effort_inc", &Sim_Config::effort_inc, nullptr},
    {"kick_rand", &Sim_Config::kick_rand, nullptr},
    {"team_actuator_noise", &Sim_Config::team_actuator_noise, nullptr},
    {"player_rand_factor_l", &Sim_Config::player_rand_factor_l, nullptr},
    {"player_rand_factor_r", &Sim_Config::player_rand_factor_r, nullptr},
    {"kick_rand_factor_l", &Sim_Config::kick_rand_factor_l, nullptr},
    {"kick_rand_factor_r", &Sim_Config::kick_rand_factor_r, nullptr},
    {"ball_size", &Sim_Config::ball_size, nullptr},
    {"ball_decay", &Sim_Config::ball_decay, nullptr},
    {"ball_rand", &Sim_Config::ball_rand, nullptr},
    {"ball_weight", &Sim_Config::ball_weight, nullptr},
    {"ball_speed_max", &Sim_Config::ball_speed_max, nullptr},
    {"ball_accel_max", &Sim_Config::ball_accel_max, nullptr},
    {"dash_power_rate", &Sim_Config::dash_power_rate, nullptr},
    {"kick_power_rate", &Sim_Config::kick_power_rate, nullptr},
    {"kickable_margin", &Sim_Config::kickable_margin, nullptr},
    {"control_radius", &Sim_Config::control_radius, nullptr},
    {"control_radius_width", &Sim_Config::control_radius_width, nullptr},
    {"max_power", &Sim_Config::max_power, nullptr},
    {"min_power", &Sim_Config::min_power, nullptr},
    {"max_moment", &Sim_Config::max_moment, nullptr},
    {"min_moment", &Sim_Config::min_moment, nullptr},
    {"max_neck_moment", &Sim_Config::max_neck_moment, nullptr},
    {"min_neck_moment", &Sim_Config::min_neck_moment, nullptr},
    {"max_neck_angle", &Sim_Config::max_neck_angle, nullptr},
    {"min_neck_angle", &Sim_Config::min_neck_angle, nullptr},
    {"visible_angle", &Sim_Config::visible_angle, nullptr},
    {"visible_distance", &Sim_Config::visible_distance, nullptr},
    {"wind_direction", &Sim_Config::wind_direction, nullptr},
    {"wind_force", &Sim_Config::wind_force, nullptr},
    {"wind_angle", &Sim_Config::wind_angle, nullptr},
    {"wind_rand", &Sim_Config::wind_rand, nullptr},
    {"kickable_area", &Sim_Config::kickable_area, nullptr},
    {"catch_area_l", &Sim_Config::catch_area_l, nullptr},
    {"catch_area_w", &Sim_Config::catch_area_w, nullptr},
    {"catch_probability", &Sim_Config::catch_probability, nullptr},
    {"goalie_max_moves", nullptr, &Sim_Config::goalie_max_moves},
    {"corner_kick_margin", &Sim_Config::corner_kick_margin, nullptr},
    {"offside_active_area", &Sim_Config::offside_active_area, nullptr},
    {"wind_factor_none", nullptr, &Sim_Config::wind_factor_none},
    {"wind_random", nullptr, &Sim_Config::wind_random},
    {"say_cnt_max", nullptr, &Sim_Config::say_cnt_max},
    {"say_coach_message_size", nullptr, &Sim_Config::say_coach_message_size},
    {"clang_win_size", nullptr, &Sim_Config::clang_win_size},
    {"clang_define_win", &Sim_Config::clang_define_win, nullptr},
    {"clang_meta_win", &Sim_Config::clang_meta_win, nullptr},
    {"clang_advice_win", &Sim_Config::clang_advice_win, nullptr},
    {"clang_info_win", &Sim_Config::clang_info_win, nullptr},
    {"clang_mess_delay", &Sim_Config::clang_mess_delay, nullptr},
    {"clang_mess_per_cycle", &Sim_Config::clang_mess_per_cycle, nullptr},
    {"half_time", nullptr, &Sim_Config::half_length},
    {"simulator_step", nullptr, &Sim_Config::simulator_step},
    {"send_step", nullptr, &Sim_Config::send_step},
    {"recv_step", nullptr, &Sim_Config::recv_step},
    {"sense_body_step", nullptr, &Sim_Config::sense_body_step},
    {"lcm_st", nullptr, &Sim_Config::lcm_st},
    {"say_message_size", nullptr, &Sim_Config::say_message_size},
    {"hear_max", nullptr, &Sim_Config::hear_max},
    {"hear_inc", nullptr, &Sim_Config::hear_inc},
    {"hear_decay", nullptr, &Sim_Config::hear_decay},
    {"catch_ban_cycle", nullptr, &Sim_Config::catch_ban_cycle},
    {"slow_down_factor", nullptr, &Sim_Config::slow_down_factor},
    {"use_offside", nullptr, &Sim_Config::use_offside},
    {"kick_off_offside", nullptr, &Sim_Config::kick_off_offside},
    {"offside_kick_margin", &Sim_Config::offside_kick_margin, nullptr},
    {"audio_cut_dist", &Sim_Config::audio_cut_dist, nullptr},
    {"dist_quantize_step", &Sim_Config::dist_quantize_step, nullptr},
    {"dist_quantize_step_land", &Sim_Config::dist_quantize_step_land, nullptr},
    {"dir_quantize_step", &Sim_Config::dir_quantize_step, nullptr},
    {"dist_quantize_step_left", &Sim_Config::dist_quantize_step_left, nullptr},
    {"dist_quantize_step_right", &Sim_Config::dist_quantize_step_right, nullptr},
    {"land_quantize_step_left", &Sim_Config::land_quantize_step_left, nullptr},
    {"land_quantize_step_right", &Sim_Config::land_quantize_step_right, nullptr},
    {"dir_quantize_step_left", &Sim_Config::dir_quantize_step_left, nullptr},
    {"dir_quantize_step_right", &Sim_Config::dir_quantize_step_right, nullptr},
    {"coach_mode", nullptr, &Sim_Config::coach_mode},
    {"coach_with_referee_mode", nullptr, &Sim_Config::coach_with_referee_mode},
    {"old_hear", nullptr, &Sim_Config::old_hear},
    {"online_coach_look_step", nullptr, &Sim_Config::online_coach_look_step},
    {"reserved_99", &Sim_Config::reserved_99, nullptr},
    {"reserved_100", &Sim_Config::reserved_100, nullptr},
    {"reserved_101", &Sim_Config::reserved_101, nullptr},
    {"reserved_102", &Sim_Config::reserved_102, nullptr},
    {"reserved_103", &Sim_Config::reserved_103, nullptr},
};

// The positions of "(player_param ...)".
const Param_Field PLAYER_PARAMS[] = {
    {"player_types", nullptr, &Sim_Config::player_types},
    {"subs_max", nullptr, &Sim_Config::subs_max},
    {"pt_max", nullptr, &Sim_Config::pt_max},
    {"player_speed_max_delta_min", &Sim_Config::player_speed_max_delta_min, nullptr},
    {"player_speed_max_delta_max", &Sim_Config::player_speed_max_delta_max, nullptr},
    {"stamina_inc_max_delta_factor", &Sim_Config::stamina_inc_max_delta_factor, nullptr},
    {"player_decay_delta_min", &Sim_Config::player_decay_delta_min, nullptr},
    {"player_decay_delta_max", &Sim_Config::player_decay_delta_max, nullptr},
    {"inertia_moment_delta_factor", &Sim_Config::inertia_moment_delta_factor, nullptr},
    {"dash_power_rate_delta_min", &Sim_Config::dash_power_rate_delta_min, nullptr},
    {"dash_power_rate_delta_max", &Sim_Config::dash_power_rate_delta_max, nullptr},
    {"player_size_delta_factor", &Sim_Config::player_size_delta_factor, nullptr},
    {"kickable_margin_delta_min", &Sim_Config::kickable_margin_delta_min, nullptr},
    {"kickable_margin_delta_max", &Sim_Config::kickable_margin_delta_max, nullptr},
    {"kick_rand_delta_factor", &Sim_Config::kick_rand_delta_factor, nullptr},
    {"extra_stamina_delta_min", &Sim_Config::extra_stamina_delta_min, nullptr},
    {"extra_stamina_delta_max", &Sim_Config::extra_stamina_delta_max, nullptr},
    {"effort_max_delta_factor", &Sim_Config::effort_max_delta_factor, nullptr},
    {"effort_min_delta_factor", &Sim_Config::effort_min_delta_factor, nullptr},
};

// Settable values that no message announces.
const Param_Field OTHER_PARAMS[] = {
    {"extra_stamina", &Sim_Config::extra_stamina, nullptr},
    {"min_dash_power", &Sim_Config::min_dash_power, nullptr},
    {"max_dash_power", &Sim_Config::max_dash_power, nullptr},
    {"drop_ball_time", nullptr, &Sim_Config::drop_ball_time},
    {"goal_pause", nullptr, &Sim_Config::goal_pause},
    {"free_kick_distance", &Sim_Config::free_kick_distance, nullptr},
    {"half_time_wait", nullptr, &Sim_Config::half_time_wait},
    {"free_kick_faults", nullptr, &Sim_Config::free_kick_faults},
    {"back_passes", nullptr, &Sim_Config::back_passes},
    {"stamina_capacity", &Sim_Config::stamina_capacity, nullptr},
    {"max_monitors", nullptr, &Sim_Config::max_monitors},
};

// The heterogeneous types 1.. as the public server announced them in the
// recorded sessions; type 0 is built from the default parameters.
const Sim_Player_Type TYPE_TABLE[] = {
    {1, 1.05, 46.5903, 0.483063, 7.07658, 0.00573495, 0.3, 0.680494, 0.0804941, 67.2351, 0.93106,
     0.53106},
    {2, 1.05, 42.079, 0.360632, 4.0158, 0.00648684, 0.3, 0.772387, 0.172387, 92.9348, 0.828261,
     0.428261},
    {3, 1.05, 45.7659, 0.315105, 2.87762, 0.00587236, 0.3, 0.736083, 0.136083, 59.3783, 0.962487,
     0.562487},
    {4, 1.05, 50.1441, 0.499588, 7.4897, 0.00514265, 0.3, 0.718128, 0.118128, 74.9211, 0.900316,
     0.500316},
    {5, 1.05, 45.0969, 0.483505, 7.08763, 0.00598385, 0.3, 0.683042, 0.0830422, 78.8993, 0.884403,
     0.484403},
    {6, 1.05, 47.3797, 0.42998, 5.74951, 0.00560338, 0.3, 0.662375, 0.0623755, 55.9081, 0.976368,
     0.576368},
    {7, 1.05, 51.4903, 0.47468, 6.86699, 0.00491829, 0.3, 0.751681, 0.151681, 90.5709, 0.837716,
     0.437716},
    {8, 1.05, 43.2987, 0.301699, 2.54248, 0.00628355, 0.3, 0.745434, 0.145434, 52.8633, 0.988547,
     0.588547},
    {9, 1.05, 42.4443, 0.411969, 5.29922, 0.00642595, 0.3, 0.783594, 0.183594, 73.338, 0.906648,
     0.506648},
    {10, 1.05, 45.1226, 0.414923, 5.37308, 0.00597957, 0.3, 0.680231, 0.0802306, 84.2798, 0.862881,
     0.462881},
    {11, 1.05, 47.9146, 0.482947, 7.07367, 0.00551423, 0.3, 0.630084, 0.0300842, 60.1398, 0.959441,
     0.559441},
    {12, 1.05, 43.1811, 0.388258, 4.70645, 0.00630314, 0.3, 0.709944, 0.109944, 88.408, 0.846368,
     0.446368},
    {13, 1.05, 46.9456, 0.376516, 4.41289, 0.00567573, 0.3, 0.709479, 0.109479, 73.057, 0.907772,
     0.507772},
    {14, 1.05, 47.9296, 0.446557, 6.16391, 0.00551173, 0.3, 0.703196, 0.103196, 86.6984, 0.853206,
     0.453206},
    {15, 1.05, 49.8577, 0.438117, 5.95291, 0.00519038, 0.3, 0.677405, 0.0774052, 58.1188, 0.967525,
     0.567525},
    {16, 1.05, 44.3925, 0.404282, 5.10705, 0.00610126, 0.3, 0.790825, 0.190825, 87.9613, 0.848155,
     0.448155},
    {17, 1.05, 47.0569, 0.470267, 6.75667, 0.00565718, 0.3, 0.669267, 0.0692672, 76.1594, 0.895363,
     0.495363},
};
// Counts type 0 as well as the table: 17 rows give 18, so valid ids run from 0 to 17. Adding a row
// raises the limit in type_count and validate by itself.
const int TABLE_TYPES = 1 + int(sizeof(TYPE_TABLE) / sizeof(TYPE_TABLE[0]));

// Every monitor costs a socket and one show message per cycle.
const int MAX_MONITORS_LIMIT = 64;

// Numbers as the public server writes them: six significant digits, no
// trailing zeros, the C locale's decimal point.
void append_real(std::string& out, double value) {
    // Six significant digits with sign, point and exponent, as in -1.23457e-308, take 13
    // characters, so 32 leave ample room.
    char buffer[32];
    // With %.6g, 0.5 becomes "0.5", 3000.0 becomes "3000" and 1234567.0 becomes "1.23457e+06". The
    // decimal point follows the process's numeric locale, so it stays a point as long as the
    // program does not switch LC_NUMERIC to one with a comma.
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    out += buffer;
}

// Takes a long so that int members widen without loss; no padding or grouping is added.
void append_integer(std::string& out, long value) {
    out += std::to_string(value);
}

// The table is passed by reference to an array so that its length N is deduced and the loop covers
// it entirely; a plain pointer would lose the length. The head comes with its opening parenthesis
// and without a trailing blank, since each value brings its own blank in front.
template <std::size_t N>
std::string param_message(const char* head, const Param_Field (&fields)[N], const Sim_Config& c) {
    std::string text = head;
    for (const Param_Field& f : fields) {
        // The separator goes before each value, so the text ends as "... 5 7)" with no blank ahead
        // of the closing parenthesis.
        text += ' ';
        if (f.real)
            append_real(text, c.*f.real);
        else
            append_integer(text, c.*f.integer);
    }
    text += ')';
    return text;
}

// Strict decimal parsing: the whole text, finite, in range.
bool parse_real(const std::string& text, double& value) {
    // Needed because strtod on an empty text stops where it started, which equals the end of the
    // text, and the test below would then accept it as 0.
    if (text.empty())
        return false;
    // The library sets errno on a range error but does not clear it on success, so a value left by
    // an earlier call would make a good number look bad.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Comparing the stop position with the full size refuses trailing characters ("0.9x") and also
    // a NUL inside the string. The finite test is needed as well, because strtod reads "inf" and
    // "nan" as numbers without setting errno.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v))
        return false;
    // Written last, so a refused text leaves the caller's variable as it was; set_parameter and
    // the option parser hand in variables on that basis.
    value = v;
    return true;
}

// The integer counterpart of parse_real, with the same whole-text rule and the same untouched
// output on failure. The base is fixed at 10, so "010" is ten, while "0x10" is refused because
// reading stops at the x. A fraction such as "2.5" is refused likewise.
bool parse_long(const std::string& text, long& value) {
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size())
        return false;
    value = v;
    return true;
}

// Goes through long and then narrows. The limits are compared before the cast: where long has 64
// bits, 4294967296 parses well but would be cut to 0 as an int. Where both types have the same
// width, the range error in parse_long already does this work.
bool parse_int(const std::string& text, int& value) {
    long v = 0;
    if (!parse_long(text, v) || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max())
        return false;
    value = int(v);
    return true;
}

// Searches the tables one after another and returns the first match, or null when there is none.
// The result points into constant tables that live as long as the program, so callers may keep it
// and must not free it.
const Param_Field* find_field(const std::string& name) {
    for (const Param_Field& f : SERVER_PARAMS)
        if (name == f.name)
            return &f;
    for (const Param_Field& f : PLAYER_PARAMS)
        if (name == f.name)
            return &f;
    for (const Param_Field& f : OTHER_PARAMS)
        if (name == f.name)
            return &f;
    // A second name for the same member. The recursion ends after one step because "half_time" is
    // an entry of SERVER_PARAMS; renaming that entry without changing this line would break the
    // alias.
    if (name == "half_length")
        return find_field("half_time");
    return nullptr;
}

} // namespace

// Ids from 1 to type_count() - 1 come from the table, unaffected by parameters set at run time.
// Any other id, negative or too large, gives type 0 built from the current settings. Setting
// player_decay therefore changes type 0 and leaves types 1 and up alone.
Sim_Player_Type Sim_Config::player_type(int id) const {
    // The table starts at type 1, hence the shift by one: id 3 reads element 2. Testing against
    // type_count rather than the table size also hides rows beyond the configured number of types.
    if (id >= 1 && id < type_count())
        return TYPE_TABLE[id - 1];
    Sim_Player_Type t;
    t.id = 0;
    t.player_speed_max = player_speed_max;
    t.stamina_inc_max = stamina_inc_max;
    t.player_decay = player_decay;
    t.inertia_moment = inertia_moment;
    t.dash_power_rate = dash_power_rate;
    t.player_size = player_size;
    t.kickable_margin = kickable_margin;
    t.kick_rand = kick_rand;
    t.extra_stamina = extra_stamina;
    // The names differ here: a type's upper effort limit is taken from the effort a player starts
    // with, as there is no separate setting for it in the tables.
    t.effort_max = effort_init;
    t.effort_min = effort_min;
    return t;
}

// The number of types in use, type 0 included, held within 1 to TABLE_TYPES. With player_types at
// 7 the ids are 0 to 6; 30 gives 18, and 0 or less gives 1. The clamp matters because
// set_parameter stores any int, and player_type indexes the table on the strength of this result.
int Sim_Config::type_count() const {
    if (player_types < 1)
        return 1;
    return player_types < TABLE_TYPES ? player_types : TABLE_TYPES;
}

// Reflects the settings at the moment of the call; nothing is cached, so a text built earlier goes
// stale when a parameter changes.
std::string Sim_Config::server_param_message() const {
    return param_message("(server_param", SERVER_PARAMS, *this);
}

// Carries player_types as it was set, whereas the number of type messages follows the clamped
// type_count. The two agree once validate has passed.
std::string Sim_Config::player_param_message() const {
    return param_message("(player_param", PLAYER_PARAMS, *this);
}

// Writes the id found in the returned type, not the one asked for, so an id out of range yields a
// message for type 0.
std::string Sim_Config::player_type_message(int id) const {
    const Sim_Player_Type t = player_type(id);
    std::string text = "(player_type ";
    append_integer(text, t.id);
    // The order of this list is the order in the message: eleven values after the id. It is kept
    // by hand, separately from the tables above, so a new field of a type has to be added here
    // too.
    for (double v : {t.player_speed_max, t.stamina_inc_max, t.player_decay, t.inertia_moment,
                     t.dash_power_rate, t.player_size, t.kickable_margin, t.kick_rand,
                     t.extra_stamina, t.effort_max, t.effort_min}) {
        text += ' ';
        append_real(text, v);
    }
    text += ')';
    return text;
}

// Two parameter messages come first, then one message per type in rising id, so type id stands at
// index id + 2. With player_types at 7 that makes nine messages.
std::vector<std::string> Sim_Config::parameter_messages() const {
    std::vector<std::string> out;
    out.push_back(server_param_message());
    out.push_back(player_param_message());
    for (int id = 0; id < type_count(); ++id)
        out.push_back(player_type_message(id));
    return out;
}

// Returns false for an unknown name or a value that does not parse, and then changes nothing. Text
// for an integer parameter must be a whole number: "half_time" refuses "2.5". Relations between
// parameters are left to validate, so two dependent values can be set one after the other.
bool Sim_Config::set_parameter(const std::string& name, const std::string& value) {
    const Param_Field* f = find_field(name);
    if (!f)
        return false;
    if (f->real) {
        // Parsed into a local first, and assigned to the member once it is known to be good.
        double v = 0;
        if (!parse_real(value, v))
            return false;
        this->*(f->real) = v;
    } else {
        int v = 0;
        if (!parse_int(value, v))
            return false;
        this->*(f->integer) = v;
    }
    return true;
}

// Lists names in table order: server, player, then the settings outside the messages. The alias
// "half_length" is accepted by set_parameter but does not appear here.
std::vector<std::string> Sim_Config::parameter_names() {
    std::vector<std::string> names;
    for (const Param_Field& f : SERVER_PARAMS)
        names.push_back(f.name);
    for (const Param_Field& f : PLAYER_PARAMS)
        names.push_back(f.name);
    for (const Param_Field& f : OTHER_PARAMS)
        names.push_back(f.name);
    return names;
}

// The defaults and limits in this text are typed in, not read from the members, so a changed
// default or a new option has to be entered here by hand.
std::string Sim_Config::usage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --port N                 players' UDP port (default 6000; 0 picks a free one)\n"
           "  --coach-port N           online coaches' UDP port (default 6002)\n"
           "  --trainer-port N         the trainer's UDP port (default: the players' port + 1)\n"
           "  --coach-mode             leave the play mode to the trainer: no kick-off, no\n"
           "                           referee calls\n"
           "  --noise on|off           movement, kick and turn noise and random omissions in\n"
           "                           visual messages (default on)\n"
           "  --address A              address to bind (default 127.0.0.1)\n"
           "  --seed N                 seed of all randomness (default 1)\n"
           "  --half-length N          cycles per half (default 3000)\n"
           "  --kick-off-wait N        cycles after the first registration before kicking\n"
           "                           off without two full teams (default 50; negative:\n"
           "                           wait for full teams)\n"
           "  --speed K                run the clock K times faster than real time (default 1)\n"
           "  --record SIDE UNUM FILE  write every message to and from player UNUM of side\n"
           "                           l or r to FILE (\"<ms>\\t<message>\") and FILE.log\n"
           "  --ground-truth FILE      write the true state of every cycle to FILE\n"
           "  --command-counts FILE    write each player's executed body commands to FILE at\n"
           "                           the end (\"l3 5870\" a line)\n"
           "  --game-log FILE          write the game log (version 6 text) to FILE\n"
           "  --text-log FILE          write every message received, the referee's calls and\n"
           "                           the kicks, catches and touches to FILE\n"
           "  --progress               report cycle and score on standard error\n"
           "  --fullstate l|r|both     send that team's players the full state every cycle\n"
           "  --loss P                 lose each datagram after registration with probability P\n"
           "  --duplicate P            deliver each datagram twice with probability P\n"
           "  --delay MS[:JITTER]      delay each datagram MS +- JITTER simulated milliseconds\n"
           "  --reorder P              let the next datagram overtake each with probability P\n"
           "  --default-types          keep every player on the default type 0 (no\n"
           "                           heterogeneous types at the kick-off)\n"
           "  --NAME VALUE, --NAME=VALUE\n"
           "                           set a server parameter by its name (e.g. --ball_decay 0.9)\n"
           "  --help                   this text\n";
}

// Options take effect as they are read, so a later one overrides an earlier one, except that
// --fullstate adds up. On Error the object may already hold some of the new values and should not
// be run. Help returns at once, without validate and without touching error.
Sim_Config::Parse_Result Sim_Config::parse_command_line(int argc, const char* const* argv,
                                                        std::string& error) {
    auto need = [&](int i, int count, const std::string& option) {
        // The count values must lie at i + 1 up to i + count, all below argc. With argc 3, an
        // option at index 2 needing one value fails since 2 + 1 >= 3, while the same option at
        // index 1 passes.
        if (i + count >= argc) {
            error = "option " + option + " needs " + std::to_string(count) +
                    (count == 1 ? " value" : " values");
            return false;
        }
        return true;
    };
    auto bad = [&](const std::string& option, const std::string& value) {
        error = "bad value for " + option + ": \"" + value + "\"";
        return Parse_Result::Error;
    };
    for (int i = 1; i < argc; ++i) {
        // A null entry is read as an empty string, which then ends in the "unexpected argument"
        // error.
        std::string option = argv[i] ? argv[i] : "";
        if (option == "--help" || option == "-h")
            return Parse_Result::Help;
        // The options without a value are matched before the text is split at '=', so
        // "--progress=1" does not match here and ends as an unknown option.
        if (option == "--progress") {
            progress = true;
            continue;
        }
        if (option == "--coach-mode") {
            coach_mode = 1;
            continue;
        }
        if (option == "--default-types") {
            assign_types = false;
            continue;
        }
        if (option.compare(0, 2, "--") != 0) {
            error = "unexpected argument \"" + option + "\"";
            return Parse_Result::Error;
        }
        std::string value;
        // Splits at the first '=', so a value may contain further ones: "--game-log=a=b" gives the
        // file name "a=b".
        const std::size_t eq = option.find('=');
        const bool inline_value = eq != std::string::npos;
        if (inline_value) {
            value = option.substr(eq + 1);
            option = option.substr(0, eq);
        }
        if (option == "--record") {
            if (inline_value) {
                error = "option --record takes three separate values";
                return Parse_Result::Error;
            }
            // Has to come before the three argv accesses below, which rely on this check for their
            // bounds.
            if (!need(i, 3, option))
                return Parse_Result::Error;
            const std::string side = argv[i + 1];
            const std::string unum = argv[i + 2];
            if (side != "l" && side != "r")
                return bad(option, side);
            // The number is parsed straight into the member and tested there, so an out-of-range
            // one such as 12 is stored although the call returns Error.
            if (!parse_int(unum, record_unum) || record_unum < 1 || record_unum > 11)
                return bad(option, unum);
            record_side = side[0];
            record_file = argv[i + 3];
            // Skips the three values; the loop's own increment then moves on to the next option.
            i += 3;
            continue;
        }
        // The following word is taken as it stands, even if it starts with a dash, which is what
        // lets "--kick-off-wait -1" work. This happens before the name is looked up, so an unknown
        // option at the very end is reported as lacking a value.
        if (!inline_value) {
            if (!need(i, 1, option))
                return Parse_Result::Error;
            value = argv[++i];
        }
        bool ok = true;
        long n = 0;
        if (option == "--seed") {
            // Goes through a signed long so that a minus sign can be refused; converting "-1"
            // directly to unsigned would give a huge seed instead of an error.
            ok = parse_long(value, n) && n >= 0;
            seed = static_cast<unsigned long>(n);
        } else if (option == "--half-length") {
            ok = parse_int(value, half_length);
        } else if (option == "--kick-off-wait") {
            ok = parse_long(value, kick_off_wait);
        } else if (option == "--port") {
            ok = parse_int(value, players_port);
        } else if (option == "--coach-port") {
            ok = parse_int(value, coach_port);
        } else if (option == "--trainer-port") {
            // Negative values are refused because a negative trainer_port means "not given" to
            // effective_trainer_port, which would then quietly use the derived port.
            ok = parse_int(value, trainer_port) && trainer_port >= 0;
        } else if (option == "--noise") {
            ok = value == "on" || value == "off";
            noise = value != "off";
        } else if (option == "--address") {
            address = value;
        } else if (option == "--speed") {
            ok = parse_real(value, speed);
        } else if (option == "--ground-truth") {
            ground_truth_file = value;
        } else if (option == "--command-counts") {
            command_counts_file = value;
        } else if (option == "--game-log") {
            game_log_file = value;
        } else if (option == "--text-log") {
            text_log_file = value;
        } else if (option == "--fullstate") {
            ok = value == "l" || value == "r" || value == "both";
            if (ok) {
                // Index 0 is side l and index 1 is side r. "l" differs from "r" and so sets the
                // first flag; "both" differs from each and sets both. Or-ing with the old value
                // makes "--fullstate l --fullstate r" the same as "both".
                full_state[0] = full_state[0] || value != "r";
                full_state[1] = full_state[1] || value != "l";
            }
        } else if (option == "--loss") {
            ok = parse_real(value, network_faults.loss);
        } else if (option == "--duplicate") {
            ok = parse_real(value, network_faults.duplicate);
        } else if (option == "--reorder") {
            ok = parse_real(value, network_faults.reorder);
        } else if (option == "--delay") {
            const std::size_t colon = value.find(':');
            // Cleared first so that a later "--delay 50" does not keep the jitter of an earlier
            // "--delay 100:20".
            network_faults.jitter_ms = 0.0;
            // "100:20" has its colon at 3, giving a delay of 100 and a jitter of 20. Without a
            // colon substr takes the whole text and the jitter stays 0. An empty half, as in
            // "100:" or ":20", is refused by parse_real.
            ok = parse_real(value.substr(0, colon), network_faults.delay_ms) &&
                 (colon == std::string::npos ||
                  parse_real(value.substr(colon + 1), network_faults.jitter_ms));
        } else if (find_field(option.substr(2))) {
            // Reached when no option above matched. substr(2) drops the dashes, which the prefix
            // test guarantees are there, so "--ball_decay 0.9" sets ball_decay. Parameter names
            // use underscores where the options above use hyphens.
            ok = set_parameter(option.substr(2), value);
        } else {
            error = "unknown option \"" + option + "\"";
            return Parse_Result::Error;
        }
        if (!ok)
            return bad(option, value);
    }
    // Checked once after the last option, because several rules compare two settings:
    // simulator_step and recv_step may be given in either order and need only fit together at the
    // end.
    return validate(error) ? Parse_Result::Run : Parse_Result::Error;
}

// An explicit port is returned unchanged, 0 included. Otherwise it is the players' port plus one,
// 6000 giving 6001; if the players' port is 0 the result is 0 too, since adding one would name
// port 1. Players on 65535 yield 65536, so callers must expect an unusable default.
int Sim_Config::effective_trainer_port() const {
    if (trainer_port >= 0)
        return trainer_port;
    return players_port == 0 ? 0 : players_port + 1;
}

// Stops at the first broken rule and describes that one in error; on success error is left as it
// was. It changes no setting, so it can be repeated after further calls of set_parameter.
bool Sim_Config::validate(std::string& error) const {
    auto fail = [&](const std::string& why) {
        error = why;
        return false;
    };
    if (half_length < 1)
        return fail("half length must be at least one cycle");
    // The order matters: recv_step is known to be at least 1 before it is used as a divisor, so a
    // setting of 0 gives a message rather than a division by zero.
    if (simulator_step < 1 || recv_step < 1 || simulator_step % recv_step != 0)
        return fail("simulator_step must be a positive multiple of recv_step");
    if (send_step < 1 || sense_body_step < 1)
        return fail("send_step and sense_body_step must be positive");
    if (players_port < 0 || players_port > 65535 || coach_port < 0 || coach_port > 65535)
        return fail("ports must lie in 0..65535");
    // Port 0 is exempt, as it asks for a free port and two sockets may both do so.
    if (players_port != 0 && players_port == coach_port)
        return fail("the players' and the coaches' ports must differ");
    // A trainer's port given explicitly must be usable; the default one is
    // skipped with a warning when it is not (see Sim_Server::open).
    if (trainer_port > 65535)
        return fail("ports must lie in 0..65535");
    // Testing for above 0 leaves out both an unset trainer port, which is negative, and port 0.
    if (trainer_port > 0 && (trainer_port == players_port || trainer_port == coach_port))
        return fail("the trainer's port must differ from the players' and the coaches' ports");
    // Written as a negation so that a NaN, for which every ordered comparison is false, is refused
    // too. The probability, delay and dash power checks below use the same form.
    if (!(speed > 0) || speed > 1e6)
        return fail("speed must be positive");
    const Sim_Net_Faults_Settings& f = network_faults;
    for (double p : {f.loss, f.duplicate, f.reorder})
        if (!(p >= 0.0 && p <= 1.0))
            return fail("--loss, --duplicate and --reorder take probabilities in 0..1");
    if (!(f.delay_ms >= 0.0 && f.delay_ms <= 60000.0 && f.jitter_ms >= 0.0 &&
          f.jitter_ms <= 60000.0))
        return fail("--delay takes milliseconds in 0..60000 (and a jitter in the same range)");
    // After this check the clamp in type_count no longer alters anything, and the announced
    // player_types equals the number of types.
    if (player_types < 1 || player_types > TABLE_TYPES)
        return fail("player_types must lie in 1.." + std::to_string(TABLE_TYPES));
    // The minimum may be negative, but the maximum must be positive: -100 to 100 passes, while
    // -100 to 0 does not.
    if (!(min_dash_power < max_dash_power) || max_dash_power <= 0)
        return fail("the dash power range must be non-empty and reach above 0");
    if (address.empty())
        return fail("empty bind address");
    if (max_monitors < 0 || max_monitors > MAX_MONITORS_LIMIT)
        return fail("max_monitors must lie in 0.." + std::to_string(MAX_MONITORS_LIMIT));
    return true;
}
