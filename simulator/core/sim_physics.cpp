/*
 * Turns a player's commands into motion and advances the world by one cycle. A dash or kick moves
 * nothing itself: it adds to accel, which move_objects later turns into velocity and position and
 * then clears, while turns change the angles at once. Overlaps are settled after everything has
 * moved. Noise draws from one shared generator, so the order of calls and of players affects a
 * seeded match.
 */
#include "core/sim_physics.h"

#include <algorithm>
#include <cmath>

namespace {

double clamp(double v, double lo, double hi) {
    return std::max(lo, std::min(hi, v));
}

} // namespace

void Sim_Physics::dash(Sim_Player& p, double power) const {
    // Today's server executes [0, 100]: a negative dash is a dash of 0.
    power = clamp(power, rules_.min_dash_power, rules_.max_dash_power);
    // A backward dash (older servers) costs twice its power; what it may cost
    // is limited by the stamina left (including the type's extra stamina).
    const double available = std::max(0.0, p.stamina + p.type.extra_stamina);
    double cost = power >= 0.0 ? power : -2.0 * power;
    if (cost > available) {
        cost = available;
        // The dash shrinks to what can be paid for: power -50 costs 100, and with 60 available the
        // cost becomes 60 and the power -30.
        power = power >= 0.0 ? cost : -cost / 2.0;
    }
    // The cost may draw on the extra stamina, which p.stamina does not include, so the difference
    // can fall below zero.
    p.stamina = std::max(0.0, p.stamina - cost);

    double accel = std::fabs(power) * p.type.dash_power_rate * p.effort;
    accel = std::min(accel, rules_.player_accel_max);
    const double dir = power >= 0.0 ? p.body : p.body + 180.0;
    p.accel += Sim_Vec::polar_deg(accel, dir);
}

// The faster the player moves, the less it turns: with an inertia moment of 5 and a speed of 0.4,
// a moment of 90 turns the body by 30 degrees before noise.
void Sim_Physics::turn(Sim_Player& p, double moment) const {
    moment = clamp(moment, rules_.min_moment, rules_.max_moment);
    double factor = 1.0;
    if (!noise_free_)
        factor += random_.uniform(-rules_.player_rand, rules_.player_rand);
    p.body = sim_normalize_deg(p.body +
                               factor * moment / (1.0 + p.type.inertia_moment * p.vel.length()));
}

void Sim_Physics::turn_neck(Sim_Player& p, double moment) const {
    moment = clamp(moment, rules_.min_neck_moment, rules_.max_neck_moment);
    p.neck = clamp(p.neck + moment, rules_.min_neck_angle, rules_.max_neck_angle);
}

bool Sim_Physics::kickable(const Sim_Player& p, const Sim_Ball& ball) const {
    const double dist = (ball.pos - p.pos).length();
    return dist - p.type.player_size - rules_.ball_size <= p.type.kickable_margin;
}

// Gives 1 for a ball touching the player straight ahead, down to 0.5 for one right behind at the
// edge of the kickable margin. A ball at 90 degrees and half the margin gives 1 - 0.125 - 0.125 =
// 0.75. The lower bound holds only for a kickable ball, which kick checks first.
double Sim_Physics::kick_factor(const Sim_Player& p, const Sim_Ball& ball) const {
    const Sim_Vec rel = ball.pos - p.pos;
    const double dist_diff = std::max(0.0, rel.length() - p.type.player_size - rules_.ball_size);
    const double dir_diff = std::fabs(sim_normalize_deg(rel.direction_deg() - p.body));
    return 1.0 - 0.25 * dir_diff / 180.0 - 0.25 * dist_diff / p.type.kickable_margin;
}

bool Sim_Physics::kick(const Sim_Player& p, Sim_Ball& ball, double power, double direction) const {
    if (!kickable(p, ball))
        return false;
    power = clamp(power, rules_.min_power, rules_.max_power);
    direction = clamp(direction, rules_.min_moment, rules_.max_moment);
    const double factor = kick_factor(p, ball);
    double accel = power * rules_.kick_power_rate * factor;
    Sim_Vec a = Sim_Vec::polar_deg(accel, p.body + direction);
    if (!noise_free_) {
        // The noise grows with the power and with a worse ball position.
        const double r = p.type.kick_rand * std::fabs(power) / rules_.max_power * (1.5 - factor);
        a.x += random_.uniform(-r, r);
        a.y += random_.uniform(-r, r);
    }
    // Measured after the noise, so that noise cannot lift a kick above the limit. Several kicks in
    // one cycle still add up in ball.accel.
    const double len = a.length();
    if (len > rules_.ball_accel_max)
        a *= rules_.ball_accel_max / len;
    ball.accel += a;
    return true;
}

void Sim_Physics::move_one(Sim_Vec& pos, Sim_Vec& vel, Sim_Vec& accel, double rand,
                           double speed_max, double decay) const {
    Sim_Vec u = vel + accel;
    accel = Sim_Vec();
    const double speed = u.length();
    if (speed == 0.0) {
        vel = u;
        return;
    }
    if (!noise_free_) {
        const double r = rand * speed;
        u.x += random_.uniform(-r, r);
        u.y += random_.uniform(-r, r);
    }
    const double capped = u.length();
    if (capped > speed_max)
        u *= speed_max / capped;
    // The step uses the full speed and the decay counts from the next cycle: a speed of 1.0 with a
    // decay of 0.4 moves 1.0 and leaves 0.4.
    pos += u;
    vel = u * decay;
}

void Sim_Physics::move_objects(Sim_World& world) const {
    for (Sim_Player& p : world.players) {
        // Cleared for inactive players too, so that no flag outlives its cycle; collide sets it.
        p.touched_ball = false;
        if (!p.active)
            continue;
        move_one(p.pos, p.vel, p.accel, rules_.player_rand, p.type.player_speed_max,
                 p.type.player_decay);
    }
    Sim_Ball& b = world.ball;
    move_one(b.pos, b.vel, b.accel, rules_.ball_rand, rules_.ball_speed_max, rules_.ball_decay);
    collide(world);
}

void Sim_Physics::collide(Sim_World& world) const {
    // Overlapping objects are pushed apart along the line of their centres
    // until they touch, and bounce back with a tenth of their speed.
    Sim_Ball& b = world.ball;
    for (Sim_Player& p : world.players) {
        if (!p.active)
            continue;
        const double min_dist = p.type.player_size + rules_.ball_size;
        Sim_Vec d = b.pos - p.pos;
        const double dist = d.length();
        if (dist >= min_dist)
            continue;
        // Coinciding centres give no direction and would divide by zero, so the ball leaves along
        // the body.
        if (dist < 1e-9)
            d = Sim_Vec::polar_deg(1.0, p.body);
        else
            d *= 1.0 / dist;
        b.pos = p.pos + d * min_dist;
        b.vel *= -0.1;
        p.vel *= -0.1;
        p.touched_ball = true;
    }
    for (std::size_t i = 0; i < world.players.size(); ++i) {
        Sim_Player& a = world.players[i];
        if (!a.active)
            continue;
        for (std::size_t j = i + 1; j < world.players.size(); ++j) {
            Sim_Player& c = world.players[j];
            if (!c.active)
                continue;
            const double min_dist = a.type.player_size + c.type.player_size;
            Sim_Vec d = c.pos - a.pos;
            const double dist2 = d.length2();
            if (dist2 >= min_dist * min_dist)
                continue;
            const double dist = std::sqrt(dist2);
            if (dist < 1e-9)
                d = Sim_Vec::polar_deg(1.0, a.body + 90.0);
            else
                d *= 1.0 / dist;
            // Each player takes half of the overlap: two radii of 0.3 at a distance of 0.4 give a
            // push of 0.1.
            const double push = (min_dist - dist) / 2.0;
            a.pos += d * -push;
            c.pos += d * push;
            a.vel *= -0.1;
            c.vel *= -0.1;
        }
    }
}

// Effort can climb back once stamina is high enough, but recovery is not raised here. Both are
// judged by the stamina before this cycle's gain.
void Sim_Physics::update_stamina(Sim_Player& p) const {
    const double max = rules_.stamina_max;
    if (p.stamina <= rules_.recover_dec_thr * max)
        p.recovery = std::max(rules_.recover_min, p.recovery - rules_.recover_dec);
    if (p.stamina <= rules_.effort_dec_thr * max)
        p.effort = std::max(p.type.effort_min, p.effort - rules_.effort_dec);
    else if (p.stamina >= rules_.effort_inc_thr * max)
        p.effort = std::min(p.type.effort_max, p.effort + rules_.effort_inc);
    // What is recovered comes out of the capacity of the half.
    const bool limited = rules_.stamina_capacity >= 0.0;
    double gain = p.recovery * p.type.stamina_inc_max;
    if (limited)
        gain = std::min(gain, std::max(0.0, p.capacity));
    const double before = p.stamina;
    p.stamina = std::min(max, p.stamina + gain);
    // Only what was really gained is charged: with a maximum of 8000, a stamina of 7990 and a gain
    // of 45, the capacity loses 10.
    if (limited && p.stamina > before)
        p.capacity -= p.stamina - before;
}
