#include "core/sim_pitch.h"

#include <algorithm>
#include <cmath>

namespace {

bool on_pitch(const Sim_Rules& rules, const Sim_Vec& p) {
    return std::fabs(p.x) <= rules.field_half_length + SIM_PITCH_MARGIN &&
           std::fabs(p.y) <= rules.field_half_width + SIM_PITCH_MARGIN;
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
        const double away = d.length2() < 1e-18 ? (side == 0 ? 180.0 : 0.0) : d.direction_deg();
        Sim_Vec target = spot + Sim_Vec::polar_deg(radius, away);
        for (int k = 1; k <= 24 && !on_pitch(rules, target); ++k) {
            const double turn = 15.0 * ((k + 1) / 2) * (k % 2 == 1 ? 1.0 : -1.0);
            target = spot + Sim_Vec::polar_deg(radius, away + turn);
        }
        p.pos = target;
        p.vel = Sim_Vec();
    }
}

bool sim_in_penalty_area(const Sim_Rules& rules, int side, const Sim_Vec& pos) {
    const double inner = rules.field_half_length - rules.penalty_area_length;
    if (std::fabs(pos.y) > rules.penalty_area_half_width)
        return false;
    return side == 0 ? pos.x <= -inner && pos.x >= -rules.field_half_length
                     : pos.x >= inner && pos.x <= rules.field_half_length;
}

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
