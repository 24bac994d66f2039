#include "sserver_param.h"

#include "internal_assert.h"
#include "math_extention.h"
#include "quantize.h"
#include "server_raw_param_info.h"

#include <algorithm>
#include <cmath>
#include <limits>

double SServer_Param::DEFAULT_KICK_POWER_RATE = 0.016;
double SServer_Param::DEFAULT_STAMINA_MAX = 3500.0;
double SServer_Param::DEFAULT_STAMINA_INC_MAX = 35.0;
const Angle SServer_Param::DEFAULT_MAX_NECK_MOMENT(Angle::Degree, 180.0);
const Angle SServer_Param::DEFAULT_MIN_NECK_MOMENT(Angle::Degree, -180.0);
const Angle SServer_Param::DEFAULT_MAX_NECK_ANGLE(Angle::Degree, 90.0);
const Angle SServer_Param::DEFAULT_MIN_NECK_ANGLE(Angle::Degree, -90.0);

static double clip(double value, double low, double high) {
    return std::max(low, std::min(value, high));
}

SServer_Param::SServer_Param()
    : n_step_to_reach_cache(N_STEP_TO_REACH_CACHE_SIZE, 0.0),
      min_dash_power(DEFAULT_MIN_DASH_POWER), max_dash_power(DEFAULT_MAX_DASH_POWER) {
    make_cache();
}

SServer_Param::~SServer_Param() {}

void SServer_Param::make_cache() {
    INTERNAL_ASSERT(n_step_to_reach_cache.size() >= 1);
    double distance = 0.0;
    double speed = 0.0;
    for (size_t i = 0; i < n_step_to_reach_cache.size(); ++i) {
        n_step_to_reach_cache[i] = distance;
        speed = dash_power_to_accel(MAX_POWER()) + PLAYER_DECAY() * speed;
        distance += speed;
    }
}

// The values come from the network; one that is not a positive number would
// break the models that divide by it, so the previous value is kept.
static void overwrite_if_usable(double* target, double value) {
    if (std::isfinite(value) && value > 0.0) {
        *target = value;
    }
}

void SServer_Param::overwrite_server_param(const Server_Raw_Server_Param_Info& info) {
    overwrite_server_param(info.kick_power_rate, info.stamina_max, info.stamina_inc_max);
}

void SServer_Param::overwrite_server_param(double kick_power_rate, double stamina_max,
                                           double stamina_inc_max) {
    overwrite_if_usable(&DEFAULT_KICK_POWER_RATE, kick_power_rate);
    overwrite_if_usable(&DEFAULT_STAMINA_MAX, stamina_max);
    overwrite_if_usable(&DEFAULT_STAMINA_INC_MAX, stamina_inc_max);
}

void SServer_Param::overwrite_player_param(const Server_Raw_Player_Param_Info&) {}

void SServer_Param::set_dash_power_range(double min_power, double max_power) {
    min_dash_power = min_power;
    max_dash_power = max_power;
}

double SServer_Param::field_diagonal_length() const {
    return std::sqrt(field_length() * field_length() + field_width() * field_width());
}

double SServer_Param::catchable_diagona_distance() const {
    const double square =
        catchable_length() * catchable_length() + catchable_half_width() * catchable_half_width();
    return square > 0.0 ? std::sqrt(square) : 0.0;
}

D2_Vector SServer_Param::initial_position(S_Side_LR side, int player_number) const {
    const double y = (side == S_Side_LR::Left_Side) ? -37.0 : 37.0;
    return D2_Vector(-3.0 * player_number, y);
}

D2_Vector SServer_Param::ball_basic_point_n_step_later(const D2_Vector& pos, const D2_Vector& vel,
                                                       int n) const {
    const double decay = BALL_DECAY();
    return pos + vel * ((1.0 - std::pow(decay, n)) / (1.0 - decay));
}

D2_Vector SServer_Param::player_basic_point_n_step_later(const D2_Vector& pos, const D2_Vector& vel,
                                                         int n) const {
    const double decay = PLAYER_DECAY();
    return pos + vel * ((1.0 - std::pow(decay, n)) / (1.0 - decay));
}

double SServer_Param::ball_reach_distance(double speed) const {
    return speed / (1.0 - BALL_DECAY());
}

double SServer_Param::ball_reach_distance_to_ball_speed(double distance) const {
    return distance * (1.0 - BALL_DECAY());
}

D2_Vector SServer_Param::ball_reach_point(const D2_Vector& pos, const D2_Vector& vel) const {
    return pos + D2_Vector(D2_Vector::Pole, ball_reach_distance(vel.r()), vel.theta());
}

double SServer_Param::n_step_for_ball_move(double dist, double speed) const {
    // ln(decay) is kept together with the decay it belongs to.
    static double cached_decay = std::numeric_limits<double>::quiet_NaN();
    static double cached_log_decay = 0.0;

    const double decay = BALL_DECAY();
    if (dist < 0.0 || speed < 1e-10) {
        return -1.0;
    }
    const double rest = 1.0 - dist * (1.0 - decay) / speed;
    if (rest <= 1e-5) {
        return -1.0;
    }
    if (!(cached_decay == decay)) {
        cached_decay = decay;
        cached_log_decay = std::log(decay);
    }
    return std::log(rest) / cached_log_decay;
}

long SServer_Param::n_step_to_reach(double dist) const {
    INTERNAL_ASSERT(dist > 0.0);
    const size_t size = n_step_to_reach_cache.size();
    if (size >= 2 && dist < n_step_to_reach_cache[size - 2]) {
        const std::vector<double>::const_iterator it =
            std::lower_bound(n_step_to_reach_cache.begin(), n_step_to_reach_cache.end(), dist);
        return static_cast<long>(it - n_step_to_reach_cache.begin());
    }

    const double accel = dash_power_to_accel(MAX_POWER());
    long count = 0;
    double speed = 0.0;
    while (dist > 0.0) {
        speed = PLAYER_DECAY() * speed + accel;
        if (speed >= 1.0 - 1e-5) {
            // Full speed: one metre per cycle from here on.
            return static_cast<long>(std::trunc(dist)) + count + 1;
        }
        dist -= speed;
        ++count;
    }
    return count;
}

double SServer_Param::dash_power_to_accel(double power) const {
    return power * DASH_POWER_RATE();
}

double SServer_Param::required_dash_power_to_reach_next_step(double distance) const {
    return clip(distance / DASH_POWER_RATE(), MIN_POWER(), MAX_POWER());
}

double SServer_Param::player_stop_power(double speed) const {
    return clip(-speed / DASH_POWER_RATE(), MIN_POWER(), MAX_POWER());
}

double SServer_Param::dash_power_to_stamina_dec(double power) const {
    const double p = clip(power, MIN_POWER(), MAX_POWER());
    return p >= 0.0 ? p : -2.0 * p;
}

Angle SServer_Param::actual_moment(const Angle& angle, double speed, bool* not_clipped) const {
    const double moment = angle.degree() * (1.0 + INERTIA_MOMENT() * speed);
    const double clipped = clip(moment, MIN_MOMENT(), MAX_MOMENT());
    if (not_clipped != nullptr) {
        *not_clipped = (clipped == moment);
    }
    return Angle(Angle::Degree, clipped);
}

Angle SServer_Param::turn_moment_to_angle(const Angle& moment, double speed) const {
    const double clipped = clip(moment.degree(), MIN_MOMENT(), MAX_MOMENT());
    return Angle(Angle::Degree, clipped / (1.0 + INERTIA_MOMENT() * speed));
}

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

double SServer_Param::kick_power_rate_factor(double dist, const Angle& dir) const {
    const double touching = PLAYER_SIZE() + BALL_SIZE();
    const double dir_part = std::fabs(dir.normalize().radian()) / Math_Extention::PI;
    const double dist_part = (std::max(dist, touching) - touching) / KICKABLE_MARGIN();
    // Far beyond the kickable area the linear rule would turn negative and
    // reverse the kick; such a ball simply gets no acceleration.
    return std::max(1.0 - 0.25 * dir_part - 0.25 * dist_part, 0.0);
}

double SServer_Param::kick_power_to_accel(double power, double dist, const Angle& dir) const {
    return power * KICK_POWER_RATE() * kick_power_rate_factor(dist, dir);
}

double SServer_Param::kick_accel_to_power(double accel, double dist, const Angle& dir,
                                          bool* not_clipped) const {
    const double factor = kick_power_rate_factor(dist, dir);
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
        *not_clipped = (clipped == power);
    }
    return clipped;
}

double SServer_Param::kick_power_to_ball_reach_distance(double power, double dist,
                                                        const Angle& dir) const {
    return kick_power_to_accel(power, dist, dir) / (1.0 - BALL_DECAY());
}

double SServer_Param::stamina_safe_threshold(bool backward) const {
    return EFFORT_DEC_THR() * STAMINA_MAX() + (backward ? 200.0 : 100.0);
}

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

double SServer_Param::stamina_safe_dash_power_filter(double stamina, double power) const {
    if (power >= 0.0) {
        return std::min(power, stamina_safe_dash_power(stamina, false));
    }
    return std::max(power, -stamina_safe_dash_power(stamina, true));
}

Double_Range SServer_Param::server_stamina_info_to_real_range(double stamina) const {
    return Double_Range(std::max(stamina - 0.005, 0.0), std::min(stamina + 0.005, STAMINA_MAX()));
}

Double_Range SServer_Param::server_effort_info_to_real_range(double effort) const {
    return Double_Range(effort, effort);
}

Double_Range SServer_Param::server_speed_info_to_real_range(double speed) const {
    double low = 0.0;
    double high = 0.0;
    unquantize(speed, 0.01, &low, &high);
    return Double_Range(low, high);
}

Angle_Range SServer_Param::server_neck_angle_info_to_real_range(const Angle& neck) const {
    const double half_degree = Angle::deg_to_rad(0.5);
    const double low = MIN_NECK_ANGLE().radian();
    const double high = MAX_NECK_ANGLE().radian();
    return Angle_Range(Angle(Angle::Radian, clip(neck.radian() - half_degree, low, high)),
                       Angle(Angle::Radian, clip(neck.radian() + half_degree, low, high)));
}
