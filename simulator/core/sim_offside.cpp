#include "core/sim_offside.h"

#include <algorithm>

namespace {

// Direction of attack of a side along x: the left team attacks towards +x.
double attack_sign(int side) {
    return side == 0 ? 1.0 : -1.0;
}

} // namespace

void Sim_Offside::clear() {
    if (!any_)
        return;
    marked_.fill(false);
    any_ = false;
}

double Sim_Offside::offside_line(const Sim_World& world, int attacking_side) {
    // Work in "depth": distance towards the opponents' goal line.  With fewer
    // than two opponents on the field nobody can be offside, so the missing
    // ones stand on their goal line.
    const double sign = attack_sign(attacking_side);
    const double goal_line = 1e9;
    double last = -goal_line, second = -goal_line;
    int count = 0;
    for (const Sim_Player& p : world.players) {
        if (!p.active || p.side == attacking_side)
            continue;
        ++count;
        const double depth = sign * p.pos.x;
        if (depth > last) {
            second = last;
            last = depth;
        } else if (depth > second) {
            second = depth;
        }
    }
    if (count < 2)
        second = goal_line;
    const double line = std::max({second, sign * world.ball.pos.x, 0.0});
    return sign * line;
}

void Sim_Offside::mark(const Sim_World& world, int kicker_slot) {
    clear();
    if (kicker_slot < 0 || kicker_slot >= 22)
        return;
    const int side = world.players[kicker_slot].side;
    const double sign = attack_sign(side);
    const double line = sign * offside_line(world, side);
    for (int i = 0; i < 22; ++i) {
        const Sim_Player& p = world.players[i];
        if (!p.active || p.side != side || i == kicker_slot)
            continue;
        // In the opponents' half and beyond the line (the line already lies
        // at or beyond the halfway line and the ball).
        if (sign * p.pos.x > line) {
            marked_[i] = true;
            where_[i] = p.pos;
            any_ = true;
        }
    }
}

int Sim_Offside::offender(const Sim_World& world, double active_area) const {
    if (!any_)
        return -1;
    const double r2 = active_area * active_area;
    for (int i = 0; i < 22; ++i) {
        if (!marked_[i] || !world.players[i].active)
            continue;
        if ((world.players[i].pos - world.ball.pos).length2() <= r2)
            return i;
    }
    return -1;
}
