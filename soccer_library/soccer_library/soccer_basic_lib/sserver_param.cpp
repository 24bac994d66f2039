/*
 * Keeps the physical parameters of the simulation and answers questions about movement, turning,
 * kicking and stamina from them. Announced values are checked and stored in `server`, an accepted
 * player type in `type`; refresh() then merges both into `v` and rebuilds the tables of decay
 * powers and dash distances. Any change to `server` or `type` must therefore end in refresh(), or
 * the merged values and tables go stale. The prediction methods are const and mostly come in
 * pairs, one giving the effect of an action and one the action for a wanted effect. The last
 * methods turn a sensor reading into the interval of true values behind it.
 */
#include "sserver_param.h"

#include "internal_assert.h"
#include "math_extention.h"
#include "quantize.h"
#include "server_raw_param_info.h"

#include <algorithm>
#include <cmath>
#include <limits>

const Angle SServer_Param::DEFAULT_MAX_NECK_MOMENT(Angle::Degree, 180.0);
const Angle SServer_Param::DEFAULT_MIN_NECK_MOMENT(Angle::Degree, -180.0);
const Angle SServer_Param::DEFAULT_MAX_NECK_ANGLE(Angle::Degree, 90.0);
const Angle SServer_Param::DEFAULT_MIN_NECK_ANGLE(Angle::Degree, -90.0);

namespace {

// Limits value to [low, high]; low must not exceed high. The argument order also turns a NaN into
// low, since each comparison with it is false.
double clip(double value, double low, double high) {
    return std::max(low, std::min(value, high));
}

// What a value from the network must satisfy before the models use it.
enum class Check { Positive, Non_Negative, Non_Positive, Fraction };

// Tells whether a received number may replace a stored one. Integer parameters come through here
// too, converted to double.
bool usable(double value, Check check) {
    // NaN and infinity go first, because infinity would pass the sign checks below.
    if (!std::isfinite(value)) {
        return false;
    }
    switch (check) {
    case Check::Positive:
        return value > 0.0;
    case Check::Non_Negative:
        return value >= 0.0;
    case Check::Non_Positive:
        return value <= 0.0;
    // Both ends are excluded: a decay of 1 would make the divisor 1 - decay zero, and a decay of 0
    // has no logarithm.
    case Check::Fraction:
        return value > 0.0 && value < 1.0;
    }
    // Reached only by a check value without a case, which is then refused.
    return false;
}

using Values = SServer_Param::Values;
using Server_Record = Server_Raw_Server_Param_Info;
using Type_Record = Server_Raw_Player_Type_Info;

// One announced server parameter and where the models keep it.
struct Server_Field {
    // Pointers to members: one loop can copy every row, and a further parameter needs only a new
    // row in the table.
    double Server_Record::*from;
    double Values::*to;
    Check check;
};

// Separate from Server_Field because a pointer to an int member cannot be stored as a pointer to a
// double member.
struct Server_Int_Field {
    int Server_Record::*from;
    int Values::*to;
    Check check;
};

// The server parameters the models use, from "(server_param ...)".
const Server_Field SERVER_FIELDS[] = {
    {&Server_Record::goal_width, &Values::goal_width, Check::Positive},
    {&Server_Record::inertia_moment, &Values::inertia_moment, Check::Non_Negative},
    {&Server_Record::player_size, &Values::player_size, Check::Positive},
    {&Server_Record::player_decay, &Values::player_decay, Check::Fraction},
    {&Server_Record::player_rand, &Values::player_rand, Check::Non_Negative},
    {&Server_Record::player_speed_max, &Values::player_speed_max, Check::Positive},
    {&Server_Record::player_accel_max, &Values::player_accel_max, Check::Positive},
    {&Server_Record::stamina_max, &Values::stamina_max, Check::Positive},
    {&Server_Record::stamina_inc_max, &Values::stamina_inc_max, Check::Positive},
    {&Server_Record::recover_dec_thr, &Values::recover_dec_thr, Check::Non_Negative},
    {&Server_Record::recover_min, &Values::recover_min, Check::Non_Negative},
    {&Server_Record::recover_dec, &Values::recover_dec, Check::Non_Negative},
    // The effort of a fresh player of the default type.
    {&Server_Record::effort_init, &Values::effort_max, Check::Positive},
    {&Server_Record::effort_dec_thr, &Values::effort_dec_thr, Check::Non_Negative},
    {&Server_Record::effort_min, &Values::effort_min, Check::Positive},
    {&Server_Record::effort_dec, &Values::effort_dec, Check::Non_Negative},
    {&Server_Record::effort_inc_thr, &Values::effort_inc_thr, Check::Non_Negative},
    {&Server_Record::effort_inc, &Values::effort_inc, Check::Non_Negative},
    {&Server_Record::kick_rand, &Values::kick_rand, Check::Non_Negative},
    {&Server_Record::ball_size, &Values::ball_size, Check::Positive},
    {&Server_Record::ball_decay, &Values::ball_decay, Check::Fraction},
    {&Server_Record::ball_rand, &Values::ball_rand, Check::Non_Negative},
    {&Server_Record::ball_speed_max, &Values::ball_speed_max, Check::Positive},
    {&Server_Record::ball_accel_max, &Values::ball_accel_max, Check::Positive},
    {&Server_Record::dash_power_rate, &Values::dash_power_rate, Check::Positive},
    {&Server_Record::kick_power_rate, &Values::kick_power_rate, Check::Positive},
    {&Server_Record::kickable_margin, &Values::kickable_margin, Check::Positive},
    {&Server_Record::max_power, &Values::max_power, Check::Positive},
    {&Server_Record::min_power, &Values::min_power, Check::Non_Positive},
    {&Server_Record::max_moment, &Values::max_moment, Check::Positive},
    {&Server_Record::min_moment, &Values::min_moment, Check::Non_Positive},
    {&Server_Record::max_neck_moment, &Values::max_neck_moment, Check::Non_Negative},
    {&Server_Record::min_neck_moment, &Values::min_neck_moment, Check::Non_Positive},
    {&Server_Record::max_neck_angle, &Values::max_neck_angle, Check::Non_Negative},
    {&Server_Record::min_neck_angle, &Values::min_neck_angle, Check::Non_Positive},
    {&Server_Record::visible_distance, &Values::short_sensor_length, Check::Non_Negative},
    {&Server_Record::catch_area_l, &Values::catchable_area_l, Check::Positive},
    {&Server_Record::catch_area_w, &Values::catchable_area_w, Check::Positive},
    {&Server_Record::catch_probability, &Values::catch_probability, Check::Non_Negative},
    {&Server_Record::offside_active_area, &Values::offside_active_area_size, Check::Non_Negative},
    {&Server_Record::offside_kick_margin, &Values::offside_kick_margin, Check::Non_Negative},
    {&Server_Record::audio_cut_dist, &Values::audio_cut_dist, Check::Non_Negative},
    {&Server_Record::dist_quantize_step, &Values::quantize_step, Check::Positive},
    {&Server_Record::dist_quantize_step_land, &Values::quantize_step_l, Check::Positive},
};

const Server_Int_Field SERVER_INT_FIELDS[] = {
    {&Server_Record::goalie_max_moves, &Values::goalie_max_moves, Check::Non_Negative},
    {&Server_Record::half_time, &Values::half_time_cycles, Check::Positive},
    {&Server_Record::simulator_step, &Values::simulator_step, Check::Positive},
    {&Server_Record::recv_step, &Values::recv_step, Check::Positive},
    {&Server_Record::say_message_size, &Values::say_message_length, Check::Positive},
    {&Server_Record::catch_ban_cycle, &Values::catch_ban_cycle, Check::Non_Negative},
    {&Server_Record::use_offside, &Values::use_offside, Check::Non_Negative},
};

// One value of a player type and where the models keep it.
struct Type_Field {
    // These rows serve twice: set_player_type() checks through them and refresh() copies through
    // them, so a new row is both validated and applied.
    double Type_Record::*from;
    double Values::*to;
    Check check;
};

// The physics a heterogeneous player type sets, from "(player_type ...)".
const Type_Field TYPE_FIELDS[] = {
    {&Type_Record::player_speed_max, &Values::player_speed_max, Check::Positive},
    {&Type_Record::stamina_inc_max, &Values::stamina_inc_max, Check::Positive},
    {&Type_Record::player_decay, &Values::player_decay, Check::Fraction},
    {&Type_Record::inertia_moment, &Values::inertia_moment, Check::Non_Negative},
    {&Type_Record::dash_power_rate, &Values::dash_power_rate, Check::Positive},
    {&Type_Record::player_size, &Values::player_size, Check::Positive},
    {&Type_Record::kickable_margin, &Values::kickable_margin, Check::Positive},
    {&Type_Record::kick_rand, &Values::kick_rand, Check::Non_Negative},
    {&Type_Record::extra_stamina, &Values::extra_stamina, Check::Non_Negative},
    {&Type_Record::effort_max, &Values::effort_max, Check::Positive},
    {&Type_Record::effort_min, &Values::effort_min, Check::Positive},
};

} // namespace

// The tables get their full size here, since make_cache() writes by index and does not grow them.
SServer_Param::SServer_Param()
    : server(), have_type(false), type(), v(),
      n_step_to_reach_cache(N_STEP_TO_REACH_CACHE_SIZE, 0.0), log_ball_decay(0.0),
      ball_decay_power(DECAY_POWER_TABLE_SIZE, 1.0),
      player_decay_power(DECAY_POWER_TABLE_SIZE, 1.0) {
    refresh();
}

SServer_Param::~SServer_Param() {}

// Rebuilds everything derived, in a fixed order: server values first, the player type over them,
// then the tables. Copying `server` after the type would wipe out the type's values.
void SServer_Param::refresh() {
    v = server;
    if (have_type) {
        for (const Type_Field& f : TYPE_FIELDS) {
            v.*f.to = type.*f.from;
        }
    }
    // Kept for n_step_for_ball_move(), which divides by it. It is negative for a decay between 0
    // and 1.
    log_ball_decay = std::log(v.ball_decay);
    make_cache();
}

// Fills the tables for the current parameters. Entry n of the distance table is how far a player
// gets in n cycles of full dashing from a standstill.
void SServer_Param::make_cache() {
    INTERNAL_ASSERT(n_step_to_reach_cache.size() >= 1);
    // The server adds the acceleration to the velocity, limits the speed,
    // moves the player and then lets the speed decay.
    const double accel =
        std::min(dash_power_to_accel(MAX_DASH_POWER()) * EFFORT_MAX(), PLAYER_ACCEL_MAX());
    // Entry n is decay to the power n, so entry 0 is 1 and a prediction for zero cycles stays at
    // the start.
    for (int n = 0; n < DECAY_POWER_TABLE_SIZE; ++n) {
        ball_decay_power[static_cast<size_t>(n)] = std::pow(BALL_DECAY(), n);
        player_decay_power[static_cast<size_t>(n)] = std::pow(PLAYER_DECAY(), n);
    }
    double distance = 0.0;
    double speed = 0.0;
    // The distance is stored before the step is added, so entry 0 is 0. With an acceleration of
    // 0.6, a decay of 0.4 and a speed limit of 1.0, the speeds are 0.6 and 0.84 and the table
    // starts 0, 0.6, 1.44.
    for (size_t i = 0; i < n_step_to_reach_cache.size(); ++i) {
        n_step_to_reach_cache[i] = distance;
        speed = std::min(accel + PLAYER_DECAY() * speed, PLAYER_SPEED_MAX());
        distance += speed;
    }
}

// Checks each field on its own: an unusable value leaves the stored one in place while the others
// are still taken. Values go to `server`, not `v`, because refresh() overwrites `v`.
void SServer_Param::overwrite_server_param(const Server_Raw_Server_Param_Info& info) {
    for (const Server_Field& f : SERVER_FIELDS) {
        if (usable(info.*f.from, f.check)) {
            server.*f.to = info.*f.from;
        }
    }
    for (const Server_Int_Field& f : SERVER_INT_FIELDS) {
        if (usable(info.*f.from, f.check)) {
            server.*f.to = info.*f.from;
        }
    }
    refresh();
}

// Replaces three values, each only if positive. A player type in force still covers
// stamina_inc_max after the refresh, but not the other two, which are not among its fields.
void SServer_Param::overwrite_server_param(double kick_power_rate, double stamina_max,
                                           double stamina_inc_max) {
    if (usable(kick_power_rate, Check::Positive)) {
        server.kick_power_rate = kick_power_rate;
    }
    if (usable(stamina_max, Check::Positive)) {
        server.stamina_max = stamina_max;
    }
    if (usable(stamina_inc_max, Check::Positive)) {
        server.stamina_inc_max = stamina_inc_max;
    }
    refresh();
}

void SServer_Param::overwrite_player_param(const Server_Raw_Player_Param_Info&) {}

// Accepts a type completely or not at all: every check runs before anything is stored, so after
// false the previous type remains in force.
bool SServer_Param::set_player_type(const Server_Raw_Player_Type_Info& t) {
    // A NaN effort slips through this comparison but is caught by the finite check in the loop
    // below.
    if (t.id < 0 || t.effort_min > t.effort_max) {
        return false;
    }
    for (const Type_Field& f : TYPE_FIELDS) {
        if (!usable(t.*f.from, f.check)) {
            return false;
        }
    }
    have_type = true;
    type = t;
    refresh();
    return true;
}

// Returns to the plain server values; the refresh is what removes the type's values from `v`.
void SServer_Param::clear_player_type() {
    have_type = false;
    type = Server_Raw_Player_Type_Info();
    refresh();
}

// Takes the pair only as a whole: both finite, the minimum below the maximum, and the maximum
// positive. For example, -100 and 100 are accepted, while 0 and 0 change nothing.
void SServer_Param::set_dash_power_range(double min_dash_power, double max_dash_power) {
    if (!std::isfinite(min_dash_power) || !std::isfinite(max_dash_power) ||
        min_dash_power >= max_dash_power || max_dash_power <= 0.0) {
        return;
    }
    server.min_dash_power = min_dash_power;
    server.max_dash_power = max_dash_power;
    // The distance table depends on the maximum dash power, so it has to be rebuilt.
    refresh();
}

double SServer_Param::field_diagonal_length() const {
    return std::sqrt(field_length() * field_length() + field_width() * field_width());
}

double SServer_Param::catchable_diagona_distance() const {
    const double square =
        catchable_length() * catchable_length() + catchable_half_width() * catchable_half_width();
    return square > 0.0 ? std::sqrt(square) : 0.0;
}

// Places players in a row 3 apart along x. Number 4 on the left side gets (-12, -37); any side
// other than Left_Side, Unknown included, gets y = 37.
D2_Vector SServer_Param::initial_position(S_Side_LR side, int player_number) const {
    const double y = (side == S_Side_LR::Left_Side) ? -37.0 : 37.0;
    return D2_Vector(-3.0 * player_number, y);
}

// Sums the n steps of a freely rolling ball in closed form: 1 + d + ... + d^(n-1) equals (1 - d^n)
// / (1 - d). With a decay of 0.9 and n = 2 the ball moves 1.9 times vel.
D2_Vector SServer_Param::ball_basic_point_n_step_later(const D2_Vector& pos, const D2_Vector& vel,
                                                       int n) const {
    const double decay = BALL_DECAY();
    // The range test protects the table index. Other n use pow(); n = -1 gives pos - vel / decay,
    // the position one cycle earlier.
    const double power = (n >= 0 && n < DECAY_POWER_TABLE_SIZE)
                             ? ball_decay_power[static_cast<size_t>(n)]
                             : std::pow(decay, n);
    return pos + vel * ((1.0 - power) / (1.0 - decay));
}

// The same sum with the player's decay, for a player who does not dash: at 0.4, two cycles cover
// 1.4 times vel.
D2_Vector SServer_Param::player_basic_point_n_step_later(const D2_Vector& pos, const D2_Vector& vel,
                                                         int n) const {
    const double decay = PLAYER_DECAY();
    const double power = (n >= 0 && n < DECAY_POWER_TABLE_SIZE)
                             ? player_decay_power[static_cast<size_t>(n)]
                             : std::pow(decay, n);
    return pos + vel * ((1.0 - power) / (1.0 - decay));
}

// Limit of the step sum for endless rolling: speed 2 with a decay of 0.9 comes to rest after 20.
double SServer_Param::ball_reach_distance(double speed) const {
    return speed / (1.0 - BALL_DECAY());
}

// Inverse of ball_reach_distance(): 20 with a decay of 0.9 needs an initial speed of 2.
double SServer_Param::ball_reach_distance_to_ball_speed(double distance) const {
    return distance * (1.0 - BALL_DECAY());
}

D2_Vector SServer_Param::ball_reach_point(const D2_Vector& pos, const D2_Vector& vel) const {
    return pos + D2_Vector(D2_Vector::Pole, ball_reach_distance(vel.r()), vel.theta());
}

// Solves the step sum for n and returns a fractional number of cycles, or -1 when the ball cannot
// cover dist. For dist 1.9, speed 1 and a decay of 0.9, rest is 0.81 and the result is 2.
double SServer_Param::n_step_for_ball_move(double dist, double speed) const {
    if (dist < 0.0 || speed < 1e-10) {
        return -1.0;
    }
    const double rest = 1.0 - dist * (1.0 - BALL_DECAY()) / speed;
    // rest stands for decay to the power n. At zero or below, dist is beyond where the ball stops
    // and has no logarithm; the small margin also drops distances reached only just before it
    // stops.
    if (rest <= 1e-5) {
        return -1.0;
    }
    return std::log(rest) / log_ball_decay;
}

// Whole cycles a player needs from a standstill at full dash power. dist must be positive; zero
// stops at the assertion.
long SServer_Param::n_step_to_reach(double dist) const {
    INTERNAL_ASSERT(dist > 0.0);
    const size_t size = n_step_to_reach_cache.size();
    // Being below the last entry but one guarantees that the search finds an entry. The index of
    // the first entry not below dist is the cycle count: with 0, 0.6, 1.44 a distance of 1.0 gives
    // 2.
    if (size >= 2 && dist < n_step_to_reach_cache[size - 2]) {
        const std::vector<double>::const_iterator it =
            std::lower_bound(n_step_to_reach_cache.begin(), n_step_to_reach_cache.end(), dist);
        return static_cast<long>(it - n_step_to_reach_cache.begin());
    }

    const double accel =
        std::min(dash_power_to_accel(MAX_DASH_POWER()) * EFFORT_MAX(), PLAYER_ACCEL_MAX());
    // The speed at which decay and acceleration balance, or the limit.
    const double top = std::min(accel / (1.0 - PLAYER_DECAY()), PLAYER_SPEED_MAX());
    long count = 0;
    double speed = 0.0;
    // Distances beyond the table are simulated from the start with the same speed rule as
    // make_cache().
    while (dist > 0.0) {
        speed = std::min(PLAYER_DECAY() * speed + accel, PLAYER_SPEED_MAX());
        // The speed only approaches the balance value, so a small tolerance decides when it counts
        // as reached. With 2.5 left, a top speed of 1.0 and count 4, the result is 2 + 4 + 1 = 7.
        if (speed >= top - 1e-5) {
            // Top speed: the rest takes its length divided by that speed.
            return static_cast<long>(std::trunc(dist / top)) + count + 1;
        }
        dist -= speed;
        ++count;
    }
    return count;
}

// Power outside the dash range counts as the nearest limit. Effort is not included; callers
// multiply by it where it matters.
double SServer_Param::dash_power_to_accel(double power) const {
    return clip(power, MIN_DASH_POWER(), MAX_DASH_POWER()) * DASH_POWER_RATE();
}

// Treats the distance as the speed to gain in one cycle, since a player moves before the speed
// decays. At a rate of 0.006, 0.3 needs power 50. A distance out of reach yields the maximum
// power, so the result alone does not show success.
double SServer_Param::required_dash_power_to_reach_next_step(double distance) const {
    return clip(distance / DASH_POWER_RATE(), MIN_DASH_POWER(), MAX_DASH_POWER());
}

// A dash against the movement: speed 0.3 at a rate of 0.006 gives -50. If the minimum power limits
// the result, some speed remains.
double SServer_Param::player_stop_power(double speed) const {
    return clip(-speed / DASH_POWER_RATE(), MIN_DASH_POWER(), MAX_DASH_POWER());
}

// Backward dashes cost double: power 50 uses 50 stamina, power -50 uses 100.
double SServer_Param::dash_power_to_stamina_dec(double power) const {
    const double p = clip(power, MIN_DASH_POWER(), MAX_DASH_POWER());
    return p >= 0.0 ? p : -2.0 * p;
}

// Finds the moment that turns a moving body by the wanted angle, as speed reduces the effect of a
// turn. With inertia 5 and speed 0.4 the divisor is 3, so 30 degrees need a moment of 90.
// not_clipped may be null; false means that one turn does not suffice.
Angle SServer_Param::actual_moment(const Angle& angle, double speed, bool* not_clipped) const {
    const double moment = angle.degree() * (1.0 + INERTIA_MOMENT() * speed);
    const double clipped = clip(moment, MIN_MOMENT(), MAX_MOMENT());
    if (not_clipped != nullptr) {
        *not_clipped = (clipped == moment);
    }
    return Angle(Angle::Degree, clipped);
}

// Inverse of actual_moment(). The limit applies before the division: a moment of 270 with a
// maximum of 180 and a divisor of 3 turns 60 degrees.
Angle SServer_Param::turn_moment_to_angle(const Angle& moment, double speed) const {
    const double clipped = clip(moment.degree(), MIN_MOMENT(), MAX_MOMENT());
    return Angle(Angle::Degree, clipped / (1.0 + INERTIA_MOMENT() * speed));
}

// Counts turns at the maximum moment while the speed decays, ignoring the sign of the angle; angle
// 0 takes no cycles. With inertia 5, speed 0.4, decay 0.4 and a maximum of 180, the turns give 60
// and then 100 degrees, so 120 degrees take 2.
long SServer_Param::n_step_to_turn_body(const Angle& angle, double speed) const {
    const double target = std::fabs(angle.radian());
    const Angle full_turn(Angle::Degree, MAX_MOMENT());
    if (!std::isfinite(speed)) {
        // An infinite speed would never decay and the loop never end; the
        // largest finite speed decays to a turnable one in a few hundred
        // cycles.
        speed = std::numeric_limits<double>::max();
    }
    double turned = 0.0;
    long count = 0;
    while (turned < target) {
        turned += turn_moment_to_angle(full_turn, speed).radian();
        speed *= PLAYER_DECAY();
        ++count;
    }
    return count;
}

// Share of the kick power that reaches the ball: 1 when it touches the player straight ahead, less
// by up to 0.25 for direction and by 0.25 at the edge of the kickable margin. A ball at 90 degrees
// and half the margin gives 0.75.
double SServer_Param::kick_power_rate_factor(double dist, const Angle& dir) const {
    const double touching = PLAYER_SIZE() + BALL_SIZE();
    const double dir_part = std::fabs(dir.normalize().radian()) / Math_Extention::PI;
    // A distance below touching counts as touching, so the factor cannot rise above 1.
    const double dist_part = (std::max(dist, touching) - touching) / KICKABLE_MARGIN();
    // Far beyond the kickable area the linear rule would turn negative and
    // reverse the kick; such a ball simply gets no acceleration.
    return std::max(1.0 - 0.25 * dir_part - 0.25 * dist_part, 0.0);
}

// The limit applies to both signs, because a negative power gives a negative acceleration.
double SServer_Param::kick_power_to_accel(double power, double dist, const Angle& dir) const {
    const double accel = power * KICK_POWER_RATE() * kick_power_rate_factor(dist, dir);
    return clip(accel, -BALL_ACCEL_MAX(), BALL_ACCEL_MAX());
}

double SServer_Param::kick_accel_to_power(double accel, double dist, const Angle& dir,
                                          bool* not_clipped) const {
    const double factor = kick_power_rate_factor(dist, dir);
    // Also keeps the division below from dividing by zero.
    if (factor <= 0.0) {
        // The ball is so far that no power moves it: any non-zero
        // acceleration is out of reach.
        if (not_clipped != nullptr) {
            *not_clipped = (accel == 0.0);
        }
        return accel == 0.0 ? 0.0 : (accel > 0.0 ? MAX_POWER() : MIN_POWER());
    }
    const double power = accel / KICK_POWER_RATE() / factor;
    const double clipped = clip(power, MIN_POWER(), MAX_POWER());
    if (not_clipped != nullptr) {
        // The server gives the ball no more than BALL_ACCEL_MAX.
        *not_clipped = (clipped == power) && std::fabs(accel) <= BALL_ACCEL_MAX();
    }
    return clipped;
}

// Total roll of a ball that was at rest before the kick; an existing ball speed is not considered.
// A negative power gives a negative distance.
double SServer_Param::kick_power_to_ball_reach_distance(double power, double dist,
                                                        const Angle& dir) const {
    return kick_power_to_accel(power, dist, dir) / (1.0 - BALL_DECAY());
}

// Stamina from which a dash needs no reduction: the level where effort starts to drop, plus the
// cost of a dash of power 100, which is twice as high backward.
double SServer_Param::stamina_safe_threshold(bool backward) const {
    return EFFORT_DEC_THR() * STAMINA_MAX() + (backward ? 200.0 : 100.0);
}

// Returns the size of the largest dash that does not take stamina below the floor; it is not
// negative even for backward. With a threshold of 0.3 and a maximum of 4000 the floor is 1200, so
// stamina 1260 allows 60 forward or 30 backward.
double SServer_Param::stamina_safe_dash_power(double stamina, bool backward) const {
    const double floor = EFFORT_DEC_THR() * STAMINA_MAX();
    if (stamina >= stamina_safe_threshold(backward)) {
        return MAX_POWER();
    }
    if (stamina <= floor) {
        return 0.0;
    }
    const double power = stamina - floor;
    return backward ? power / 2.0 : power;
}

// Weakens a dash to the safe size without changing its direction. Backward, the limit is negated
// and the value nearer to zero wins: -80 with a backward limit of 30 becomes -30.
double SServer_Param::stamina_safe_dash_power_filter(double stamina, double power) const {
    power = clip(power, MIN_DASH_POWER(), MAX_DASH_POWER());
    if (power >= 0.0) {
        return std::min(power, stamina_safe_dash_power(stamina, false));
    }
    return std::max(power, -stamina_safe_dash_power(stamina, true));
}

// Allows 0.005 either way and cuts the interval to the possible stamina: a report equal to
// STAMINA_MAX gets no room above it.
Double_Range SServer_Param::server_stamina_info_to_real_range(double stamina) const {
    return Double_Range(std::max(stamina - 0.005, 0.0), std::min(stamina + 0.005, STAMINA_MAX()));
}

// The effort is taken as exact, so both ends are equal.
Double_Range SServer_Param::server_effort_info_to_real_range(double effort) const {
    return Double_Range(effort, effort);
}

Double_Range SServer_Param::server_speed_info_to_real_range(double speed) const {
    double low = 0.0;
    double high = 0.0;
    // Reverses a rounding step of 0.01; unquantize() delivers both ends through the pointers.
    unquantize(speed, 0.01, &low, &high);
    return Double_Range(low, high);
}

namespace {

// The interval of true directions behind a direction the body sensor
// reports: it cuts the degrees toward zero instead of rounding them, so a
// report of n > 0 stands for [n, n + 1], n < 0 for [n - 1, n] and 0 for
// (-1, 1).
Double_Range truncated_degree_range(double reported) {
    // At 0 neither condition holds, so both ends move out by one.
    const double low = reported > 0.0 ? reported : reported - 1.0;
    const double high = reported < 0.0 ? reported : reported + 1.0;
    return Double_Range(low, high);
}

} // namespace

Angle_Range SServer_Param::server_neck_angle_info_to_real_range(const Angle& neck) const {
    const Double_Range deg = truncated_degree_range(std::rint(neck.degree()));
    const double low = MIN_NECK_ANGLE().radian();
    const double high = MAX_NECK_ANGLE().radian();
    return Angle_Range(Angle(Angle::Radian, clip(Angle::deg_to_rad(deg.min()), low, high)),
                       Angle(Angle::Radian, clip(Angle::deg_to_rad(deg.max()), low, high)));
}

// Works like the neck version but without limits, as a speed may point in any direction: -30 gives
// -31 to -30.
Angle_Range SServer_Param::server_speed_angle_info_to_real_range(const Angle& direction) const {
    const Double_Range deg = truncated_degree_range(std::rint(direction.degree()));
    return Angle_Range(Degree(deg.min()), Degree(deg.max()));
}
