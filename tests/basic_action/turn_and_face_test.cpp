#include "act_face_to.h"
#include "act_face_to_ball.h"
#include "act_find_ball.h"
#include "act_guarantee_self_position.h"
#include "act_turn_actual.h"
#include "act_turn_relative.h"
#include "command_queue.h"
#include "skill_scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The moment grows with the speed (inertia) and is clipped to what one
// turn can do; the wanted angle is not folded first.
TEST(Act_Turn_Actual, MomentCompensatesSpeedAndClips) {
    const struct {
        double speed;
        double angle;
        double moment;
    } cases[] = {
        {0.0, 30.0, 30.0},    {0.0, 200.0, 180.0}, {0.0, -200.0, -180.0}, {0.5, 30.0, 105.0},
        {0.5, -60.0, -180.0}, {1.0, 20.0, 120.0},  {0.2, -45.0, -90.0},   {0.2, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        s.w.self_velocity(D2_Vector(0.0, c.speed));
        s.refresh();
        Act_Turn_Actual turn(s.f, deg(c.angle));
        EXPECT_FALSE(turn.finished());
        EXPECT_NEAR(moment_of(turn.get_command()), c.moment, 1e-9)
            << "speed " << c.speed << " angle " << c.angle;
        EXPECT_TRUE(turn.finished());
    }
}

TEST(Act_Turn_Relative, FoldsTheTurnAndFixesTheTargetAtTheFirstCycle) {
    Skill_Scene s;
    EXPECT_TRUE(Act_Turn_Relative(s.f, deg(1.0), deg(1.5)).finished());

    Act_Turn_Relative turn(s.f, deg(370.0), deg(1.5));
    EXPECT_FALSE(turn.finished());
    EXPECT_NEAR(moment_of(turn.get_command()), 10.0, 1e-9);
    // The body moved only half way: the target stays at 10 degrees.
    Hand_Built_World::face(&s.w.me(), 5.0);
    s.refresh();
    EXPECT_FALSE(turn.finished());
    EXPECT_NEAR(moment_of(turn.get_command()), 5.0, 1e-9);
    Hand_Built_World::face(&s.w.me(), 10.0);
    s.refresh();
    EXPECT_TRUE(turn.finished());
    EXPECT_EQ(turn.get_command().base_type(), Soccer_Command::Illegal_Command);
}

// Without a known pose the skill looks around first, whatever it was asked.
TEST(Act_Face_To, LooksAroundUntilLocalisedThenTurns) {
    for (bool lose_position : {false, true}) {
        Skill_Scene s;
        if (lose_position) {
            s.w.self_position_unknown();
        } else {
            s.w.body_angle_unknown();
        }
        s.refresh();
        Act_Face_To face(s.f, deg(-10.0), Act_Face_To::DEFAULT_MAX_ERROR);
        std::vector<double> moments;
        for (int i = 0; i < 6; ++i) {
            EXPECT_FALSE(face.finished());
            moments.push_back(moment_of(face.get_command()));
        }
        EXPECT_EQ(moments, std::vector<double>({180.0, 90.0, -180.0, -90.0, 45.0, 45.0}));

        s.w.self(D2_Vector(0.0, 0.0), 0.0);
        s.refresh();
        EXPECT_NEAR(moment_of(face.get_command()), -10.0, 1e-9);
        Hand_Built_World::face(&s.w.me(), -10.0);
        s.refresh();
        EXPECT_TRUE(face.finished());
    }
}

// finished() measures from where the player is, the turn aims from where it
// will be after this cycle's drift.
TEST(Act_Face_To, PointTargetTurnsFromThePredictedPosition) {
    Skill_Scene s;
    s.w.self(D2_Vector(0.0, 0.0), 90.0, D2_Vector(1.0, 0.0));
    s.refresh();
    Act_Face_To face(s.f, D2_Vector(1.0, 10.0), Act_Face_To::DEFAULT_MAX_ERROR);
    EXPECT_FALSE(face.finished());
    EXPECT_NEAR(moment_of(face.get_command()), 0.0, 1e-9);

    Hand_Built_World::face(&s.w.me(), D2_Vector(1.0, 10.0).theta().degree());
    s.refresh();
    EXPECT_TRUE(face.finished());
}

TEST(Act_Face_To_Ball, TurnsSoThatTheBallIsAtTheWantedAngle) {
    const struct {
        double ball_degree;
        double body;
        double offset;
        double moment;
    } cases[] = {
        {0.0, 0.0, 90.0, -90.0},
        {170.0, -170.0, 0.0, -20.0}, // the short way round, not 340 clipped
        {-170.0, 170.0, 0.0, 20.0},
        {45.0, 0.0, 0.0, 45.0},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        Hand_Built_World::face(&s.w.me(), c.body);
        s.w.ball(D2_Vector(D2_Vector::Pole, 10.0, deg(c.ball_degree)), D2_Vector(0.0, 0.0));
        s.refresh();
        Act_Face_To_Ball face(s.f, Act_Face_To_Ball::DEFAULT_MAX_ERROR, deg(c.offset));
        EXPECT_FALSE(face.finished());
        EXPECT_NEAR(moment_of(face.get_command()), c.moment, 1e-9) << c.ball_degree;

        Hand_Built_World::face(&s.w.me(), Degree(c.body + c.moment).normalize().degree());
        s.refresh();
        EXPECT_TRUE(face.finished()) << c.ball_degree;
    }
}

// The last estimate lies straight ahead, but nothing is known of the ball:
// the skill searches (the first turn of the sweep) instead of reporting
// itself done.
TEST(Act_Face_To_Ball, UnknownBallIsSearchedNotFaced) {
    Skill_Scene s;
    s.w.ball_unknown();
    s.refresh();
    Act_Face_To_Ball face(s.f, Act_Face_To_Ball::DEFAULT_MAX_ERROR, deg(0.0));
    EXPECT_FALSE(face.finished());
    EXPECT_NEAR(moment_of(face.get_command()), -40.0, 1e-9);
}

TEST(Act_Guarantee_Self_Position, LocalisedPlayerIsFinishedAndSkippedByAQueue) {
    Skill_Scene s;
    Command_Queue q;
    q.push(new Act_Guarantee_Self_Position(s.f));
    q.push(Soccer_Composite_Command::Dash(50.0));
    EXPECT_DOUBLE_EQ(dash_of(q.pop()), 50.0);
    EXPECT_TRUE(q.empty());
}

TEST(Act_Find_Ball, KnownBallIsFoundBeforeTheFirstCycle) {
    Skill_Scene s;
    EXPECT_TRUE(Act_Find_Ball(s.f, 0).finished());
    s.w.snap->ball.coordinate_accuracy = -3;
    s.refresh();
    EXPECT_TRUE(Act_Find_Ball(s.f, -5).finished());
    EXPECT_FALSE(Act_Find_Ball(s.f, 0).finished());
}

// Where the ball was last seen, the widening sweep, the field centre, then
// open-ended turns that grow by a degree from the fifteenth on; the neck is
// brought straight every cycle.
TEST(Act_Find_Ball, SweepsInAFixedPattern) {
    Skill_Scene s;
    s.w.self(D2_Vector(-20.0, 0.0), 0.0).neck(20.0);
    s.w.ball(D2_Vector(-10.0, 10.0), D2_Vector(0.0, 0.0), -8);
    s.refresh();
    Act_Find_Ball find(s.f, 0);
    std::vector<double> moments;
    for (int i = 0; i < 22; ++i) {
        const Soccer_Composite_Command c = find.get_command();
        EXPECT_NEAR(neck_of(c), -20.0, 1e-9);
        moments.push_back(moment_of(c));
        s.follow_turn(c);
    }
    const std::vector<double> expected = {45.0, -40.0, 80.0, -120.0, 160.0, -125.0, 35.0, 35.0,
                                          35.0, 35.0,  35.0, 35.0,   35.0,  35.0,   35.0, 35.0,
                                          35.0, 35.0,  35.0, 35.0,   15.0,  16.0};
    ASSERT_EQ(moments.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(moments[i], expected[i], 1e-9) << "cycle " << i;
    }
    EXPECT_FALSE(find.finished());
    s.w.snap->ball.coordinate_accuracy = 0;
    s.refresh();
    EXPECT_TRUE(find.finished());
}

} // namespace
