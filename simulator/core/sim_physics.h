#pragma once

#include "core/sim_random.h"
#include "core/sim_rules.h"
#include "core/sim_world.h"

// The motion model: what dash, turn, turn_neck and kick do, how objects move,
// collide and slow down in one cycle, and how stamina, effort and recovery
// change.
class Sim_Physics {
public:
    Sim_Physics(const Sim_Rules& rules, Sim_Random& random) : rules_(rules), random_(random) {}

    // Without noise every formula gives its exact value (hand-computed tests).
    void set_noise_free(bool noise_free) { noise_free_ = noise_free; }
    bool noise_free() const { return noise_free_; }

    // Applies a dash: spends stamina and adds the acceleration along the body.
    void dash(Sim_Player& p, double power) const;
    // Turns the body by the moment reduced by the player's speed.
    void turn(Sim_Player& p, double moment) const;
    // Turns the neck, which stays within the neck limits relative to the body.
    void turn_neck(Sim_Player& p, double moment) const;
    // Kicks the ball when it is kickable; returns whether it was.
    bool kick(const Sim_Player& p, Sim_Ball& ball, double power, double direction) const;
    // The fraction of the kick power that reaches the ball.
    double kick_factor(const Sim_Player& p, const Sim_Ball& ball) const;
    bool kickable(const Sim_Player& p, const Sim_Ball& ball) const;

    // Moves every active player and the ball by one cycle, then separates
    // overlapping objects.
    void move_objects(Sim_World& world) const;
    // Stamina, effort and recovery at the end of a cycle.
    void update_stamina(Sim_Player& p) const;

private:
    void move_one(Sim_Vec& pos, Sim_Vec& vel, Sim_Vec& accel, double rand, double speed_max,
                  double decay) const;
    void collide(Sim_World& world) const;

    const Sim_Rules& rules_;
    Sim_Random& random_;
    bool noise_free_ = false;
};
