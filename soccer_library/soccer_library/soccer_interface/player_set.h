// Composable conditions on players and the set of all players of the
// current world that satisfy one.
#pragma once

#include "ref_count_ptr.h"
#include "soccer_object_reference.h"

#include <cstddef>
#include <vector>

class Field_Recog_Interface;

// A condition on one player; shared immutably between handles.
class Player_Predicate_Entity {
public:
    virtual ~Player_Predicate_Entity() = default;
    virtual bool operator()(const Player_Reference&) const { return false; }
};

// Value handle on a shared condition; an empty handle holds for no player.
class Player_Predicate {
protected:
    ref_count_ptr<const Player_Predicate_Entity> ent;

public:
    Player_Predicate() = default;
    Player_Predicate(const ref_count_ptr<const Player_Predicate_Entity>& e) : ent(e) {}
    // Takes ownership of a newly created condition.
    Player_Predicate(const Player_Predicate_Entity* e) : ent(e) {}

    bool operator()(const Player_Reference& p) const;
    const ref_count_ptr<const Player_Predicate_Entity>& entity() const { return ent; }
};

// Holds for every player.
class All_Player_Predicate : public Player_Predicate_Entity {
public:
    bool operator()(const Player_Reference&) const override { return true; }
};

// Holds for everyone but the agent itself.
class All_Player_Except_Self_Predicate : public Player_Predicate_Entity {
public:
    bool operator()(const Player_Reference& p) const override;
};

// Holds for players of our team, the agent included.
class Teammate_Predicate : public Player_Predicate_Entity {
public:
    bool operator()(const Player_Reference& p) const override;
};

// Holds for players of our team other than the agent.
class Teammate_Except_Self_Predicate : public Player_Predicate_Entity {
public:
    bool operator()(const Player_Reference& p) const override;
};

// Holds for players of the other team.
class Opponent_Predicate : public Player_Predicate_Entity {
public:
    bool operator()(const Player_Reference& p) const override;
};

// Holds for players whose team is not known.
class Unknown_Player_Predicate : public Player_Predicate_Entity {
public:
    bool operator()(const Player_Reference& p) const override;
};

// Holds for players of the other team or of no known team.
class Opponent_Or_Unknown_Player_Predicate : public Player_Predicate_Entity {
public:
    bool operator()(const Player_Reference& p) const override;
};

// Holds when the position's accuracy level reaches a threshold.
class Coordinate_Accurate_Player_Predicate : public Player_Predicate_Entity {
protected:
    long accuracy_level;

public:
    explicit Coordinate_Accurate_Player_Predicate(long level) : accuracy_level(level) {}
    bool operator()(const Player_Reference& p) const override;
};

// Holds when the velocity's accuracy level reaches a threshold.
class Velocity_Accurate_Player_Predicate : public Player_Predicate_Entity {
protected:
    long accuracy_level;

public:
    explicit Velocity_Accurate_Player_Predicate(long level) : accuracy_level(level) {}
    bool operator()(const Player_Reference& p) const override;
};

// Holds when the ball lies within the player's kickable distance.
class Ball_Kickable_Player_Predicate : public Player_Predicate_Entity {
protected:
    const Field_Recog_Interface& f;

public:
    explicit Ball_Kickable_Player_Predicate(const Field_Recog_Interface& field) : f(field) {}
    bool operator()(const Player_Reference& p) const override;
};

// Holds when the ball lies within the player's controllable distance.
class Ball_Controllable_Player_Predicate : public Player_Predicate_Entity {
protected:
    const Field_Recog_Interface& f;

public:
    explicit Ball_Controllable_Player_Predicate(const Field_Recog_Interface& field) : f(field) {}
    bool operator()(const Player_Reference& p) const override;
};

// Holds when the ball lies within a given distance of the player.
class Ball_Close_Player_Predicate : public Player_Predicate_Entity {
protected:
    const Field_Recog_Interface& f;
    double dist;

public:
    Ball_Close_Player_Predicate(const Field_Recog_Interface& field, double d) : f(field), dist(d) {}
    bool operator()(const Player_Reference& p) const override;
};

// Holds for players in an offside position.
class Offside_Position_Player_Predicate : public Player_Predicate_Entity {
public:
    bool operator()(const Player_Reference& p) const override;
};

// Both conditions; the second is not asked when the first fails.
class And_Player_Predicate : public Player_Predicate_Entity {
protected:
    ref_count_ptr<const Player_Predicate_Entity> p1;
    ref_count_ptr<const Player_Predicate_Entity> p2;

public:
    And_Player_Predicate(const Player_Predicate& a, const Player_Predicate& b)
        : p1(a.entity()), p2(b.entity()) {}
    bool operator()(const Player_Reference& p) const override;
};

// Either condition; the second is not asked when the first holds.
class Or_Player_Predicate : public Player_Predicate_Entity {
protected:
    ref_count_ptr<const Player_Predicate_Entity> p1;
    ref_count_ptr<const Player_Predicate_Entity> p2;

public:
    Or_Player_Predicate(const Player_Predicate& a, const Player_Predicate& b)
        : p1(a.entity()), p2(b.entity()) {}
    bool operator()(const Player_Reference& p) const override;
};

// The negation of a condition.
class Not_Player_Predicate : public Player_Predicate_Entity {
protected:
    ref_count_ptr<const Player_Predicate_Entity> p;

public:
    explicit Not_Player_Predicate(const Player_Predicate& a) : p(a.entity()) {}
    bool operator()(const Player_Reference& pl) const override;
};

// All players of the current world that satisfy one condition.  The order
// means nothing (callers only iterate or count); it is that of the search:
// teammate and opponent of each number in turn, then the players without a
// known number.
class Player_Set {
public:
    using Set = std::vector<Player_Reference>;
    using const_iterator = Set::const_iterator;

protected:
    Set pl_set;

public:
    Player_Set(const Field_Recog_Interface& f, const Player_Predicate& pred);
    Player_Set(const Player_Set&) = default;
    Player_Set& operator=(const Player_Set&) = default;

    const_iterator begin() const { return pl_set.begin(); }
    const_iterator end() const { return pl_set.end(); }
    size_t size() const { return pl_set.size(); }
};
