#include "act_morvan_basic_mode.h"
#include "hand_built_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

D2_Vector polar(double r, double degrees) {
    return D2_Vector(D2_Vector::Pole, r, Angle(Angle::Degree, degrees));
}

// The goal-guarding point for a ball and a goalkeeper.  The expected points
// follow the construction by hand: the bisector of the angle under which
// the ball sees the goal mouth meets the goal line at C; the keeper stands
// on the line C -> ball where the mouth is covered from the covering depth
// (15 m, or 35 m plus the defence line when our defence stands high and
// the agent is fresh), at least a goal half-width from C and at most 1.5 m
// beyond the ball, drawn back when standing more than 21 degrees off, and
// never nearer the goal line than 1.8 m.
TEST(Act_Morvan_Basic_Mode, BestPosition) {
    const D2_Vector C(-52.5, 0.0); // where the bisector of a ball on the axis meets the line
    const double covering_15 = 16.184968521583084; // from C, ball at (-20, 0), depth 15
    const struct {
        const char* name;
        D2_Vector ball;
        D2_Vector goalie;
        double defence_line;
        double stamina_share;
        D2_Vector expected;
        bool fallback, off_line, aggressive;
    } cases[] = {
        {"behind the goal mouth",
         {-53.0, 3.0},
         {-50.0, 0.0},
         -25,
         1.0,
         {-50.7, 3.0},
         true,
         false,
         false},
        {"on the axis, capped 1.5 m beyond the ball",
         {-40.0, 0.0},
         {-50.0, 0.0},
         -25,
         1.0,
         {-38.5, 0.0},
         false,
         false,
         false},
        {"on the axis",
         {-20.0, 0.0},
         {-50.0, 0.0},
         -25,
         1.0,
         C + polar(covering_15, 0.0),
         false,
         false,
         false},
        {"keeper 20 degrees off",
         {-20.0, 0.0},
         C + polar(5.0, 20.0),
         -25,
         1.0,
         C + polar(covering_15, 0.0),
         false,
         false,
         false},
        {"keeper 30 degrees off: drawn back",
         {-20.0, 0.0},
         C + polar(5.0, 30.0),
         -25,
         1.0,
         C + polar(covering_15 * 0.5 * (1.0 - 9.0 / 159.0), 0.0),
         false,
         true,
         false},
        {"defence high, fresh: 25 m deep",
         {-20.0, 0.0},
         {-50.0, 0.0},
         -10,
         1.0,
         {-27.119471791184193, 0.0},
         false,
         false,
         true},
        {"defence high, tired",
         {-20.0, 0.0},
         {-50.0, 0.0},
         -10,
         0.8,
         C + polar(covering_15, 0.0),
         false,
         false,
         false},
        {"off the axis",
         {-30.0, 15.0},
         {-50.0, 3.0},
         -25,
         1.0,
         {-41.07970214909134, 8.087413145376786},
         false,
         false,
         false},
        {"near the line: kept 1.8 m in front",
         {-50.0, 30.0},
         {-51.0, 8.0},
         -25,
         1.0,
         {-50.7, 8.60901147796621},
         false,
         false,
         false},
        // The bisector runs along the goal line: the post on the ball's side.
        {"on the goal line beside the mouth, +y",
         {-52.5, 20.0},
         {-50.0, 0.0},
         -25,
         1.0,
         {-50.7, 7.01},
         true,
         false,
         false},
        {"on the goal line beside the mouth, -y",
         {-52.5, -20.0},
         {-50.0, 0.0},
         -25,
         1.0,
         {-50.7, -7.01},
         true,
         false,
         false},
    };
    for (const auto& c : cases) {
        Hand_Built_World w;
        w.self(D2_Vector(-50.0, 0.0), 0.0).stamina(c.stamina_share * w.param().STAMINA_MAX());
        w.snap->defence_line = c.defence_line;
        Field_Recog_Interface f(&w);
        bool fallback = !c.fallback, off_line = !c.off_line, aggressive = !c.aggressive;
        testing::internal::CaptureStderr();
        const D2_Vector p = Act_Morvan_Basic_Mode::get_best_position(f, c.ball, c.goalie, &fallback,
                                                                     &off_line, &aggressive);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(p.equal(c.expected, 1e-6)) << c.name << ": " << p;
        EXPECT_EQ(fallback, c.fallback) << c.name;
        EXPECT_EQ(off_line, c.off_line) << c.name;
        EXPECT_EQ(aggressive, c.aggressive) << c.name;
        const bool parallel = c.fallback && c.ball.x() >= -52.5;
        EXPECT_EQ(err, parallel ? "!!! exception cought!!\n" : "") << c.name;
        // The flags are optional.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(
            Act_Morvan_Basic_Mode::get_best_position(f, c.ball, c.goalie, nullptr, nullptr, nullptr)
                .equal(p, 1e-9))
            << c.name;
        testing::internal::GetCapturedStderr();
    }
}

} // namespace
