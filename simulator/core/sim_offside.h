#pragma once

#include "core/sim_vec.h"
#include "core/sim_world.h"

#include <array>

// The offside rule.  When a player kicks, each of its teammates that stands
// in the opponents' half, nearer to the opponents' goal line than both the
// ball and the second-last opponent, is marked with the place where it
// stood.  A marked player that then comes within the active area of the ball
// is offside; a new kick or any stoppage of play clears the marks.
class Sim_Offside {
public:
    // Forgets every mark.
    void clear();
    // Marks the teammates of the player in `kicker_slot` that stand offside
    // now (the marks of the previous kick are dropped first).
    void mark(const Sim_World& world, int kicker_slot);
    // The slot of a marked player within `active_area` of the ball, or -1.
    int offender(const Sim_World& world, double active_area) const;
    bool marked(int slot) const { return slot >= 0 && slot < 22 && marked_[slot]; }
    // Where a marked player stood when the ball was kicked.
    Sim_Vec mark_position(int slot) const { return where_[slot]; }
    // The x of the line a player of `attacking_side` must not pass:
    // the second-last opponent or the ball, whichever is nearer to the
    // opponents' goal line, expressed in the absolute frame.
    static double offside_line(const Sim_World& world, int attacking_side);

private:
    std::array<bool, 22> marked_{};
    std::array<Sim_Vec, 22> where_{};
    bool any_ = false;
};
