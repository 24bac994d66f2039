#include "act_find_teammate.h"
#include "act_get_info.h"
#include "act_option_turn_neck_face_to.h"
#include "act_option_turn_neck_face_to_ball.h"
#include "act_option_turn_neck_face_to_ball_and_around.h"
#include "act_option_turn_neck_to_relative_angle.h"
#include "skill_scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Act_Option_Turn_Neck_Face_To, SmallErrorsNeedNoNeckTurn) {
    const struct {
        double neck;
        double target;
        bool turn;
        double expected;
    } cases[] = {
        {0.0, 0.05, false, 0.0},
        {0.0, 0.2, true, 0.2},
        {30.0, 0.0, true, -30.0},
        {0.0, 200.0, true, -160.0},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        s.w.neck(c.neck);
        s.refresh();
        Act_Option_Turn_Neck_Face_To option(s.f, Soccer_Composite_Command::No_Command(),
                                            deg(c.target));
        const Soccer_Composite_Command command = option.get_command();
        EXPECT_TRUE(option.finished());
        EXPECT_EQ(command.base_type(), Soccer_Command::No_Command_Command);
        if (c.turn) {
            EXPECT_NEAR(neck_of(command), c.expected, 1e-9) << c.target;
        } else {
            EXPECT_FALSE(static_cast<bool>(command.turn_neck())) << c.target;
        }
    }
}

// The face is aimed from where the body command leaves the player: a turn
// turns the body (less at speed), a dash moves it by its acceleration along
// the body as far as the server executes the power; the current velocity
// is not added.
TEST(Act_Option_Turn_Neck_Face_To, PredictsTheBodyCommand) {
    const double OLD = -100.0;
    const struct {
        const char* name;
        Soccer_Composite_Command base;
        double min_dash;
        double neck;
    } cases[] = {
        {"no body command", Soccer_Composite_Command::No_Command(), 0.0, -59.036243467926},
        {"dash", Soccer_Composite_Command::Dash(100.0), 0.0, -90.0},
        {"backward dash, today", Soccer_Composite_Command::Dash(-100.0), 0.0, -59.036243467926},
        {"backward dash, old server", Soccer_Composite_Command::Dash(-100.0), OLD,
         -39.805571092265},
        {"turn at speed 1", Soccer_Composite_Command::Turn(deg(60.0)), 0.0, -69.036243467926},
    };
    for (const auto& c : cases) {
        Skill_Scene s(c.min_dash);
        s.w.self(D2_Vector(0.0, 0.0), 90.0, D2_Vector(1.0, 0.0));
        s.refresh();
        EXPECT_NEAR(
            neck_of(Act_Option_Turn_Neck_Face_To::single_command(s.f, c.base, D2_Vector(1.0, 0.6))),
            c.neck, 1e-9)
            << c.name;
    }
}

TEST(Act_Option_Turn_Neck_Face_To_Ball, AimsHalfACycleAhead) {
    Skill_Scene s;
    s.w.ball(D2_Vector(10.0, -1.0), D2_Vector(0.0, 4.0));
    s.refresh();
    Act_Option_Turn_Neck_Face_To_Ball option(s.f, Soccer_Composite_Command::No_Command());
    EXPECT_NEAR(neck_of(option.get_command()), D2_Vector(10.0, 1.0).theta().degree(), 1e-9);
    EXPECT_TRUE(option.finished());
}

TEST(Act_Option_Turn_Neck_To_Relative_Angle, SetsTheNeckRelativeToTheBody) {
    const struct {
        double neck;
        double target;
        double turn;
    } cases[] = {{30.0, 0.0, -30.0}, {30.0, 400.0, 10.0}, {30.0, -100.0, -130.0}};
    for (const auto& c : cases) {
        Skill_Scene s;
        s.w.neck(c.neck);
        s.refresh();
        Act_Option_Turn_Neck_To_Relative_Angle option(s.f, deg(c.target));
        EXPECT_NEAR(neck_of(option.get_command()), c.turn, 1e-9) << c.target;
    }
}

// Which rung of the ball-and-around option decides, seen from the origin
// with body and neck toward +x.  Looking around first looks at 0 degrees
// (a neck turn of 0); facing the ball turns the neck toward it.
TEST(Act_Option_Turn_Neck_Face_To_Ball_And_Around, FollowsTheBallOnlyWhenItMatters) {
    enum { LOOK, FACE };
    const struct {
        const char* name;
        D2_Vector ball;
        D2_Vector vel;
        bool ball_known;
        bool vel_known;
        bool opponent_near_ball;
        int decision;
    } cases[] = {
        {"behind, out of the neck's reach", {-10.0, 1.0}, {0.0, 0.0}, true, true, true, LOOK},
        {"position unknown", {5.0, 5.0}, {0.0, 0.0}, false, false, false, FACE},
        {"10 m, nobody near", {6.0, 8.0}, {0.0, 0.0}, true, true, false, LOOK},
        {"10 m, opponent near", {6.0, 8.0}, {0.0, 0.0}, true, true, true, FACE},
        {"10 m, velocity unknown", {6.0, 8.0}, {0.0, 0.0}, true, false, false, FACE},
        {"2 m, rolling away, opponent near", {1.2, 1.6}, {0.12, 0.16}, true, true, true, LOOK},
        {"2 m, rolling closer, opponent near", {1.2, 1.6}, {-0.12, -0.16}, true, true, true, FACE},
        {"2 m, rolling closer, nobody near", {1.2, 1.6}, {-0.12, -0.16}, true, true, false, LOOK},
        {"40 m, opponent near", {24.0, 32.0}, {0.0, 0.0}, true, true, true, LOOK},
    };
    for (const auto& c : cases) {
        Act_Option_Turn_Neck_Face_To_Ball_And_Around::reset_angle_base();
        Skill_Scene s;
        s.w.ball(c.ball, c.vel);
        if (!c.vel_known) {
            s.w.ball_velocity_unknown();
        }
        if (!c.ball_known) {
            s.w.ball_unknown();
        }
        if (c.opponent_near_ball) {
            Hand_Built_World::place(&s.w.opponent(3), c.ball + D2_Vector(0.0, 1.5));
        }
        s.refresh();
        const double neck = neck_of(Act_Option_Turn_Neck_Face_To_Ball_And_Around::single_command(
            s.f, Soccer_Composite_Command::No_Command()));
        const double toward_ball = (c.ball + c.vel * 0.5).theta().degree();
        EXPECT_NEAR(neck, c.decision == LOOK ? 0.0 : toward_ball, 1e-9) << c.name;
    }
}

// Nine successive glances, narrow view: directions within the neck's reach
// are faced, the others get half the direction relative to the body.
TEST(Act_Option_Turn_Neck_Face_To_Ball_And_Around, LooksRoundNineDirections) {
    Act_Option_Turn_Neck_Face_To_Ball_And_Around::reset_angle_base();
    Skill_Scene s;
    s.w.view_width(View_Width::Narrow).ball(D2_Vector(40.0, 0.0), D2_Vector(0.0, 0.0));
    s.refresh();
    // Directions 0, -180, 45, -135, 90, -90, 135, -45, 180, then 0 again.
    const std::vector<double> expected = {0.0,   -90.0, 45.0,  -67.5, 90.0,
                                          -90.0, 67.5,  -45.0, 90.0,  0.0};
    for (size_t i = 0; i < expected.size(); ++i) {
        Act_Option_Turn_Neck_Face_To_Ball_And_Around option(s.f,
                                                            Soccer_Composite_Command::No_Command());
        EXPECT_NEAR(neck_of(option.get_command()), expected[i], 1e-9) << "glance " << i;
    }
}

TEST(Act_Get_Info, TurnsTowardSuccessiveDirectionsWhileTheBallIsKnown) {
    Act_Get_Info::reset_angle_base();
    Skill_Scene s;
    s.w.neck(20.0);
    s.refresh();
    // The first direction is where the body points already.
    const Soccer_Composite_Command first = Act_Get_Info(s.f).get_command();
    EXPECT_EQ(first.base_type(), Soccer_Command::No_Command_Command);
    EXPECT_NEAR(neck_of(first), -20.0, 1e-9);
    const std::vector<double> expected = {-180.0, 45.0, -135.0, 90.0, -90.0, 135.0, -45.0, -180.0};
    for (double moment : expected) {
        Act_Get_Info glance(s.f);
        const Soccer_Composite_Command c = glance.get_command();
        EXPECT_NEAR(moment_of(c), moment, 1e-9);
        EXPECT_NEAR(neck_of(c), -20.0, 1e-9);
        EXPECT_TRUE(glance.finished());
    }

    // Without the ball it searches for it and leaves the directions alone.
    Act_Get_Info::reset_angle_base();
    s.w.ball_unknown();
    s.refresh();
    EXPECT_NEAR(moment_of(Act_Get_Info(s.f).get_command()), -40.0, 1e-9);
    s.w.ball(D2_Vector(10.0, 0.0), D2_Vector(0.0, 0.0));
    s.refresh();
    EXPECT_EQ(Act_Get_Info(s.f).get_command().base_type(), Soccer_Command::No_Command_Command);
}

// Faces where the teammate was believed to be, then sweeps ever wider; it
// ends when the teammate is seen or after the ninth turn.
TEST(Act_Find_Teammate, SweepsOnceAndEnds) {
    for (int seen_after : {3, -1}) {
        Skill_Scene s;
        s.w.neck(20.0);
        Hand_Built_World::place(&s.w.teammate(5), D2_Vector(0.0, 10.0));
        s.w.teammate(5).coordinate.reset();
        s.refresh();
        Act_Find_Teammate find(s.f, 5);
        std::vector<double> moments;
        for (int i = 0; i < 12 && !find.finished(); ++i) {
            if (i == seen_after) {
                Hand_Built_World::place(&s.w.teammate(5), D2_Vector(0.0, 10.0), 0);
                s.refresh();
                continue;
            }
            const Soccer_Composite_Command c = find.get_command();
            EXPECT_NEAR(neck_of(c), -20.0, 1e-9);
            moments.push_back(moment_of(c));
            s.follow_turn(c);
        }
        EXPECT_TRUE(find.finished());
        const std::vector<double> all = {90.0,  -40.0,  80.0, -120.0, 160.0,
                                         160.0, -120.0, 80.0, -40.0};
        const size_t n = seen_after < 0 ? all.size() : static_cast<size_t>(seen_after);
        ASSERT_EQ(moments.size(), n);
        for (size_t i = 0; i < n; ++i) {
            EXPECT_NEAR(moments[i], all[i], 1e-9) << "turn " << i;
        }
    }
}

// A teammate remembered from five cycles ago is not yet found: the search
// first faces where it was and ends once it is seen there.
TEST(Act_Find_Teammate, LooksWhereARememberedTeammateWas) {
    Skill_Scene s;
    Hand_Built_World::place(&s.w.teammate(5), D2_Vector(0.0, 10.0), -5);
    s.refresh();
    Act_Find_Teammate find(s.f, 5);
    EXPECT_FALSE(find.finished());
    EXPECT_NEAR(moment_of(find.get_command()), 90.0, 1e-9);
    Hand_Built_World::place(&s.w.teammate(5), D2_Vector(0.0, 10.0), 0);
    s.refresh();
    EXPECT_TRUE(find.finished());
}

} // namespace
