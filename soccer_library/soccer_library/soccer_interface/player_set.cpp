/*
 * Tests players against composable conditions and collects the valid ones that pass. Player_Set
 * asks its predicate handle, which forwards to the shared condition; the And, Or and Not
 * conditions wrap their stored operands in temporary handles, so a whole tree is evaluated
 * recursively. The ball conditions hold a reference to the field, which must outlive them, and
 * read the ball at each test.
 */
#include "player_set.h"

#include "field_recog_interface.h"

bool Player_Predicate::operator()(const Player_Reference& p) const {
    if (!ent) {
        return false;
    }
    return (*ent)(p);
}

bool All_Player_Except_Self_Predicate::operator()(const Player_Reference& p) const {
    return !p.self_player();
}

bool Teammate_Predicate::operator()(const Player_Reference& p) const {
    return p.side() == S_Side::Our_Side;
}

bool Teammate_Except_Self_Predicate::operator()(const Player_Reference& p) const {
    return p.side() == S_Side::Our_Side && !p.self_player();
}

// A player of unknown side fails both this and Teammate_Predicate, so negating one is not the same
// as asking for the other.
bool Opponent_Predicate::operator()(const Player_Reference& p) const {
    return p.side() == S_Side::Opponent_Side;
}

bool Unknown_Player_Predicate::operator()(const Player_Reference& p) const {
    return p.side() == S_Side::Unknown;
}

bool Opponent_Or_Unknown_Player_Predicate::operator()(const Player_Reference& p) const {
    return p.side() == S_Side::Opponent_Side || p.side() == S_Side::Unknown;
}

bool Coordinate_Accurate_Player_Predicate::operator()(const Player_Reference& p) const {
    return p.coordinate().accuracy_level() >= accuracy_level;
}

bool Velocity_Accurate_Player_Predicate::operator()(const Player_Reference& p) const {
    return p.velocity().accuracy_level() >= accuracy_level;
}

bool Ball_Kickable_Player_Predicate::operator()(const Player_Reference& p) const {
    return (p.coordinate() - f.ball().coordinate()).r() <= p.ball_kickable_distance();
}

bool Ball_Controllable_Player_Predicate::operator()(const Player_Reference& p) const {
    return (p.coordinate() - f.ball().coordinate()).r() <= p.ball_controllable_distance();
}

bool Ball_Close_Player_Predicate::operator()(const Player_Reference& p) const {
    return (p.coordinate() - f.ball().coordinate()).r() <= dist;
}

bool Offside_Position_Player_Predicate::operator()(const Player_Reference& p) const {
    return p.offside_position();
}

bool And_Player_Predicate::operator()(const Player_Reference& p) const {
    // Going through a handle makes an empty operand false instead of dereferencing it, so the
    // conjunction then holds for no player.
    return Player_Predicate(p1)(p) && Player_Predicate(p2)(p);
}

bool Or_Player_Predicate::operator()(const Player_Reference& p) const {
    return Player_Predicate(p1)(p) || Player_Predicate(p2)(p);
}

bool Not_Player_Predicate::operator()(const Player_Reference& pl) const {
    // An empty operand counts as false, so its negation holds for every player.
    return !Player_Predicate(p)(pl);
}

Player_Set::Player_Set(const Field_Recog_Interface& f, const Player_Predicate& pred) {
    // Upper bound of the result, both teams' numbered players plus the three unnumbered groups, so
    // the pushes below need no reallocation.
    pl_set.reserve(2 * Soccer_Object_Reference::MAX_PLAYER + f.n_unknown_teammate() +
                   f.n_unknown_opponent() + f.n_unknown_player());
    for (int i = 1; i <= Soccer_Object_Reference::MAX_PLAYER; ++i) {
        const Player_Reference& t = f.teammate(i);
        // Validity comes first, so the condition is not asked about an invalid reference.
        if (t.valid() && pred(t)) {
            pl_set.push_back(t);
        }
        const Player_Reference& o = f.opponent(i);
        if (o.valid() && pred(o)) {
            pl_set.push_back(o);
        }
    }
    // Unnumbered players are indexed from 0, unlike the player numbers above, which start at 1.
    for (size_t j = 0; j < f.n_unknown_teammate(); ++j) {
        Player_Reference p = f.unknown_teammate(static_cast<int>(j));
        if (p.valid() && pred(p)) {
            pl_set.push_back(p);
        }
    }
    for (size_t j = 0; j < f.n_unknown_opponent(); ++j) {
        Player_Reference p = f.unknown_opponent(static_cast<int>(j));
        if (p.valid() && pred(p)) {
            pl_set.push_back(p);
        }
    }
    for (size_t j = 0; j < f.n_unknown_player(); ++j) {
        Player_Reference p = f.unknown_player(static_cast<int>(j));
        if (p.valid() && pred(p)) {
            pl_set.push_back(p);
        }
    }
}
