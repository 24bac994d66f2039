// A hand-built world with a live query interface, and readers of commands.
#pragma once

#include "field_recog_interface.h"
#include "hand_built_world.h"
#include "soccer_composite_command.h"

#include <gtest/gtest.h>

#include <cmath>

// The agent standing at the origin with its body and neck toward +x, full
// stamina, a normal view; the ball lies still 10 m ahead.  Change the world
// through w, then refresh() so that the interface's references re-read it.
struct Skill_Scene {
    Hand_Built_World w;
    Field_Recog_Interface f{&w};

    explicit Skill_Scene(double min_dash_power = 0.0) {
        w.min_dash_power(min_dash_power);
        w.self(D2_Vector(0.0, 0.0), 0.0)
            .stamina(w.param().STAMINA_MAX())
            .neck(0.0)
            .view_width(View_Width::Normal)
            .ball(D2_Vector(10.0, 0.0), D2_Vector(0.0, 0.0));
        refresh();
    }
    void refresh() { f.update(); }
    // The body turned by what a turn command does at rest.
    void follow_turn(const Soccer_Composite_Command& c) {
        if (c.base_type() == Soccer_Command::Turn_Command) {
            const double body = w.me().body_angle.point().degree();
            Hand_Built_World::face(
                &w.me(),
                Degree(body + c.base_command().turn_moment().degree()).normalize().degree());
            refresh();
        }
    }
};

inline Angle deg(double d) {
    return Angle(Angle::Degree, d);
}

// The turn moment in degrees; NaN (and a failure) for another command.
inline double moment_of(const Soccer_Composite_Command& c) {
    EXPECT_EQ(c.base_type(), Soccer_Command::Turn_Command);
    return c.base_type() == Soccer_Command::Turn_Command ? c.base_command().turn_moment().degree()
                                                         : NAN;
}

inline double dash_of(const Soccer_Composite_Command& c) {
    EXPECT_EQ(c.base_type(), Soccer_Command::Dash_Command);
    return c.base_type() == Soccer_Command::Dash_Command ? c.base_command().dash_power() : NAN;
}

// The neck turn in degrees; NaN (and a failure) without one.
inline double neck_of(const Soccer_Composite_Command& c) {
    EXPECT_TRUE(static_cast<bool>(c.turn_neck()));
    return c.turn_neck() ? c.turn_neck()->turn_neck_direction().degree() : NAN;
}
