/*
 * Corrects player positions against the edges of the pitch and circles round a spot, and tests or
 * clamps points against a penalty area. It keeps no state: the functions change the world they are
 * given or return a new point. The origin is the centre of the field, and side 0 defends the goal
 * at negative x.
 */
#include "core/sim_pitch.h"

#include <algorithm>
#include <cmath>

namespace {

// Whether a player may stand at `p`: SIM_PITCH_MARGIN round the field at most.
bool within_limits(const Sim_Rules& rules, const Sim_Vec& p) {
    return std::fabs(p.x) <= rules.field_half_length + SIM_PITCH_MARGIN &&
           std::fabs(p.y) <= rules.field_half_width + SIM_PITCH_MARGIN;
}

// The point of the circle round `centre` in direction `deg`, or, when that
// lies beyond the players' limits, the point of the circle within them that
// is nearest to it along the circle: one where the circle crosses a limit.
Sim_Vec on_circle_within_limits(const Sim_Rules& rules, const Sim_Vec& centre, double radius,
                                double deg) {
    const Sim_Vec wanted = centre + Sim_Vec::polar_deg(radius, deg);
    if (within_limits(rules, wanted))
        return wanted;
    const double lx = rules.field_half_length + SIM_PITCH_MARGIN;
    const double ly = rules.field_half_width + SIM_PITCH_MARGIN;
    // A crossing lies exactly on a limit, and rounding in centre + offset could put it a hair
    // outside; without the slack it would be rejected.
    const double tolerance = 1e-9;
    // Stays the answer when no crossing lies within the limits, so the result can then be outside
    // them.
    Sim_Vec best = wanted;
    double best_turn = 360.0;
    auto consider = [&](const Sim_Vec& offset) {
        const Sim_Vec q = centre + offset;
        if (std::fabs(q.x) > lx + tolerance || std::fabs(q.y) > ly + tolerance)
            return;
        const double turn = std::fabs(sim_normalize_deg(offset.direction_deg() - deg));
        if (turn < best_turn) {
            best_turn = turn;
            best = q;
        }
    };
    // Crossings with the limits x = +-lx and y = +-ly.
    for (double limit : {-lx, lx}) {
        const double dx = limit - centre.x;
        // The circle does not reach this limit, and the square root below would be of a negative
        // number.
        if (std::fabs(dx) > radius)
            continue;
        // Pythagoras gives the two crossings: a limit 6 from the centre and a radius of 10 give
        // offsets of 8 and -8 along the other axis.
        const double dy = std::sqrt(radius * radius - dx * dx);
        consider(Sim_Vec(dx, dy));
        consider(Sim_Vec(dx, -dy));
    }
    for (double limit : {-ly, ly}) {
        const double dy = limit - centre.y;
        if (std::fabs(dy) > radius)
            continue;
        const double dx = std::sqrt(radius * radius - dy * dy);
        consider(Sim_Vec(dx, dy));
        consider(Sim_Vec(-dx, dy));
    }
    return best;
}

} // namespace

void sim_keep_players_on_pitch(Sim_World& world, const Sim_Rules& rules) {
    const double lx = rules.field_half_length + SIM_PITCH_MARGIN;
    const double ly = rules.field_half_width + SIM_PITCH_MARGIN;
    for (Sim_Player& p : world.players) {
        if (!p.active)
            continue;
        if (std::fabs(p.pos.x) > lx) {
            p.pos.x = std::copysign(lx, p.pos.x);
            // Velocity and position with the same sign mean outward movement. Inward speed and the
            // speed along the edge are kept.
            if (p.vel.x * p.pos.x > 0.0)
                p.vel.x = 0.0;
        }
        if (std::fabs(p.pos.y) > ly) {
            p.pos.y = std::copysign(ly, p.pos.y);
            if (p.vel.y * p.pos.y > 0.0)
                p.vel.y = 0.0;
        }
    }
}

void sim_keep_away(Sim_World& world, const Sim_Rules& rules, int side, const Sim_Vec& spot,
                   double radius) {
    for (Sim_Player& p : world.players) {
        if (!p.active || p.side != side)
            continue;
        const Sim_Vec d = p.pos - spot;
        if (d.length2() >= radius * radius)
            continue;
        // On the spot itself there is no direction to follow, so the side decides: 180 degrees
        // leads towards negative x, where side 0 has its goal.
        const double away = d.length2() < 1e-18 ? (side == 0 ? 180.0 : 0.0) : d.direction_deg();
        p.pos = on_circle_within_limits(rules, spot, radius, away);
        p.vel = Sim_Vec();
    }
}

// The lines count as inside, but a point behind the goal line does not. With a half length of 50
// and an area length of 15, the left area spans x from -50 to -35.
bool sim_in_penalty_area(const Sim_Rules& rules, int side, const Sim_Vec& pos) {
    const double inner = rules.field_half_length - rules.penalty_area_length;
    if (std::fabs(pos.y) > rules.penalty_area_half_width)
        return false;
    return side == 0 ? pos.x <= -inner && pos.x >= -rules.field_half_length
                     : pos.x >= inner && pos.x <= rules.field_half_length;
}

// Clamping each axis by itself gives the nearest point of a rectangle and leaves a point already
// inside unchanged.
Sim_Vec sim_clamp_to_penalty_area(const Sim_Rules& rules, int side, const Sim_Vec& pos) {
    const double inner = rules.field_half_length - rules.penalty_area_length;
    const double outer = rules.field_half_length;
    Sim_Vec out = pos;
    out.y =
        std::max(-rules.penalty_area_half_width, std::min(rules.penalty_area_half_width, out.y));
    if (side == 0)
        out.x = std::max(-outer, std::min(-inner, out.x));
    else
        out.x = std::max(inner, std::min(outer, out.x));
    return out;
}
