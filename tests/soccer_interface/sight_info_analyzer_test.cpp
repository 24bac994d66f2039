/*
 * These tests feed visual messages to the analyser and compare its answers with a known pose. The
 * texts are written by hand, generated from a pose, or taken from recorded sessions. The analyser
 * first gets the face direction from a field line, or from an advised body direction, then its own
 * position from the named landmarks, and from these the ball and the players. Uncertain results
 * are intervals or regions that must contain the truth, along with a best point that must lie near
 * it. The analyser keeps state between calls: advice has to be given before the queries that
 * depend on it, and localising can narrow the body direction.
 */
#include "sight_info_analyzer.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sight_builder.h"
#include "sight_test_support.h"

namespace {

const S_Side_LR LEFT(S_Side_LR::Left_Side);
const S_Side_LR RIGHT(S_Side_LR::Right_Side);

// With the default half width of 0 the neck is known exactly, so the width of a body interval
// comes from the sight alone.
Angle_Range neck_range(double deg, double half_width = 0.0) {
    return Angle_Range(Degree(deg - half_width), Degree(deg + half_width));
}

double angle_gap_deg(const Angle& a, const Angle& b) {
    // Normalising the difference handles the wrap at half a circle: 179 and -179 degrees are 2
    // degrees apart, not 358.
    return (a - b).normalize().abs().degree();
}

// Whether the true direction lies in the interval (within rounding).
bool in_angle_range(const Angle_Info& info, double true_deg) {
    const Angle_Range& r = info.range();
    // Compares the distance from the middle with half the width instead of testing both ends, so
    // an interval across half a circle works. For 175 to 185 degrees and a true -178, the middle
    // is 180, the normalised gap is 2, and 2 is within 5.
    const Angle mid = (r.min() + r.max()) / 2.0;
    const Angle half = (r.max() - r.min()) / 2.0;
    return (mid - Degree(true_deg)).normalize().abs().radian() <= half.radian() + 1e-9;
}

// The true pose in the agent's frame: the right team's frame is the
// absolute one turned by half a circle.
D2_Vector agent_frame_point(double x, double y, S_Side_LR side) {
    return side == S_Side_LR::Right_Side ? D2_Vector(-x, -y) : D2_Vector(x, y);
}

double agent_frame_angle(double deg, S_Side_LR side) {
    // The sum may pass 180 degrees, as 171 becomes 351. The helpers above normalise their
    // differences, so this does no harm.
    return side == S_Side_LR::Right_Side ? deg + 180.0 : deg;
}

} // namespace

// ----------------------------------------------------------- face direction

struct Line_Case {
    // The line objects alone; the test wraps them in a complete message.
    const char* lines;
    // Expected face direction in degrees, in the left team's frame.
    double face;
};

// A line seen at direction d gives the face direction 90 - d for d >= 0 and -90 - d otherwise,
// plus a quarter turn for each step in the order r, b, l, t. The left line at 30 gives 60 + 180 =
// 240, which is -120. In the two-line cases the far left line at -67 gives -23 + 180 = 157. The
// near top line at 23 gives 67 + 270 = 337, and half a circle more for being seen from behind
// leads to 157 as well.
TEST(Sight_Info_Analyzer_Test, FaceDirectionFromTheFirstLine) {
    const SServer_Param param;
    const Line_Case cases[] = {
        {"((l r) 30 30)", 60.0},    // opponent goal line ahead
        {"((l r) 30 -30)", -60.0},  // crossed on the other side
        {"((l b) 30 30)", 150.0},   // touch line at +y: a quarter more
        {"((l l) 30 30)", -120.0},  // own goal line: half a circle more
        {"((l t) 30 -30)", -150.0}, // touch line at -y
        // Two lines: seen from outside, the nearer one from behind, in
        // whichever order the message lists them (recorded off the pitch).
        {"((l l) 84.8 -67) ((l t) 1.1 23)", 157.0},
        {"((l t) 1.1 23) ((l l) 84.8 -67)", 157.0},
    };
    for (const Line_Case& c : cases) {
        Sight_Info_Analyzer a(parse_sight(std::string("(see 1 ") + c.lines + ")", LEFT), &param,
                              neck_range(0.0));
        Angle_Info body;
        ASSERT_TRUE(a.get_body_angle_range(&body)) << c.lines;
        EXPECT_NEAR(angle_gap_deg(body.point(), Degree(c.face)), 0.0, 1e-9) << c.lines;
        // Directions arrive rounded to whole degrees, so the truth lies within half a degree on
        // either side. The neck is exact here and adds nothing, which is why an offset of 0.5 is
        // inside and 0.6 is not.
        EXPECT_NEAR((body.range().max() - body.range().min()).degree(), 1.0, 1e-9) << c.lines;
        EXPECT_TRUE(in_angle_range(body, c.face + 0.5)) << c.lines;
        EXPECT_FALSE(in_angle_range(body, c.face + 0.6)) << c.lines;
    }
}

// These are the two directions used above without their distances. Taking the top line as the
// nearer gives 157 degrees, taking the left one gives -23, and the analyser must report failure
// rather than pick one.
TEST(Sight_Info_Analyzer_Test, TwoLinesWithoutDistancesGiveNoFaceDirection) {
    const SServer_Param param;
    // Either line may be the nearer one: the readings differ by half a circle.
    Sight_Info_Analyzer a(parse_sight("(see 1 ((l l) -67) ((l t) 23))", LEFT), &param,
                          neck_range(0.0));
    Angle_Info body;
    EXPECT_FALSE(a.get_body_angle_range(&body));
}

// The line puts the face at 60 degrees, give or take 0.5, and the neck is 40, give or take 2. The
// body is then 60 - 40 = 20, with the ends 59.5 - 42 = 17.5 and 60.5 - 38 = 22.5.
TEST(Sight_Info_Analyzer_Test, BodyDirectionSubtractsTheNeckAndAddsItsWidth) {
    const SServer_Param param;
    Sight_Info_Analyzer a(parse_sight("(see 1 ((l r) 30 30))", LEFT), &param,
                          neck_range(40.0, 2.0));
    Angle_Info body;
    ASSERT_TRUE(a.get_body_angle_range(&body));
    EXPECT_NEAR(body.point().degree(), 20.0, 1e-9);
    EXPECT_NEAR(body.range().min().degree(), 17.5, 1e-9);
    EXPECT_NEAR(body.range().max().degree(), 22.5, 1e-9);
}

TEST(Sight_Info_Analyzer_Test, WithoutALineNothingIsPlaced) {
    const SServer_Param param;
    Sight_Info_Analyzer a(parse_sight("(see 1 ((f c) 10 0) ((b) 5 0) ((p \"Wexa\" 7) 4 10))", LEFT),
                          &param, neck_range(0.0));
    Angle_Info body;
    EXPECT_FALSE(a.get_body_angle_range(&body));
    // On failure the output is still set to a valid interval of zero width at 0. Callers must
    // therefore go by the return value, since valid() does not tell a failure from a real
    // direction.
    EXPECT_TRUE(body.valid());
    EXPECT_EQ(body.point().radian(), 0.0);
    EXPECT_EQ(body.range().min().radian(), 0.0);
    EXPECT_EQ(body.range().max().radian(), 0.0);

    Region_Info self;
    EXPECT_FALSE(a.get_self_coordinate(&self));

    Field_Recog_Abstract::Ball_Info ball;
    a.get_ball_info(&ball);
    EXPECT_FALSE(ball.coordinate.valid());
    EXPECT_FALSE(ball.in_sight);

    std::vector<Field_Recog_Abstract::Player_Info> mates, opps, um, uo, up;
    // Succeeds although nobody could be placed; what is missing shows in the single entries. The
    // list of mates has its full 11 slots, indexed by number minus one, and an unplaced player has
    // the lowest possible accuracy.
    EXPECT_TRUE(a.get_player_info(&mates, &opps, &um, &uo, &up));
    ASSERT_EQ(mates.size(), 11u);
    EXPECT_FALSE(mates[6].coordinate.valid());
    EXPECT_EQ(mates[6].coordinate_accuracy, std::numeric_limits<int32_t>::min());
}

// A landmark written with a capital letter does not say which one it is, so it cannot fix a
// position by itself, even when the face direction is known.
TEST(Sight_Info_Analyzer_Test, OnlyUnidentifiedLandmarksGiveNoPosition) {
    const SServer_Param param;
    Sight_Info_Analyzer a(parse_sight("(see 1 ((F) 2 170) ((G) 2.5 -160) ((l r) 40 80))", LEFT),
                          &param, neck_range(0.0));
    Region_Info self;
    EXPECT_FALSE(a.get_self_coordinate(&self));
    Angle_Info body;
    EXPECT_TRUE(a.get_body_angle_range(&body)); // the line still gives the direction
}

TEST(Sight_Info_Analyzer_Test, OneLandmarkGivesAClosedWedge) {
    const SServer_Param param;
    // At (-10, 0) facing the opponent goal, the centre flag 10 m ahead.
    Sight_Info_Analyzer a(parse_sight("(see 1 ((f c) 10 0) ((l r) 62.8 90))", LEFT), &param,
                          neck_range(0.0));
    Region_Info self;
    ASSERT_TRUE(a.get_self_coordinate(&self));
    const D2_Region& r = self.region();
    EXPECT_TRUE(r.in_region(D2_Vector(-10.0, 0.0)));
    // The landmark's direction and the line's direction are each rounded to within half a degree,
    // 1 degree together. At 10 m that is about 0.17 m sideways, so 0.3 m is outside.
    EXPECT_FALSE(r.in_region(D2_Vector(-10.0, 0.3))); // beyond +-1 degree at 10 m
    EXPECT_FALSE(r.in_region(D2_Vector(-10.0, -0.3)));
    EXPECT_FALSE(r.in_region(D2_Vector(-10.2, 0.0))); // beyond the distance interval
    EXPECT_FALSE(r.in_region(D2_Vector(-9.8, 0.0)));
    EXPECT_LT(r.area(), 0.1);
    EXPECT_NEAR(self.point().x(), -10.0, 0.1);
    EXPECT_NEAR(self.point().y(), 0.0, 0.1);
}

// ------------------------------------------------------------ localisation

struct Pose_Case {
    // The true state in the server's absolute frame, whichever side the agent plays on.
    Test_Pose pose;
    // Half the width of the view cone in degrees; a smaller one leaves fewer landmarks in the
    // message.
    double view_half_angle;
    S_Side_LR side;
};

TEST(Sight_Info_Analyzer_Test, LocalisationContainsTheTruePose) {
    const SServer_Param param;
    const Pose_Case cases[] = {
        {{-10.0, 0.0, 0.0, 0.0}, 45.0, LEFT},     {{-10.0, 0.0, 0.0, 0.0}, 45.0, RIGHT},
        {{12.3, -20.7, 37.0, -30.0}, 45.0, LEFT}, {{12.3, -20.7, 37.0, -30.0}, 22.5, RIGHT},
        {{-40.2, 25.1, 171.0, 15.0}, 45.0, LEFT}, {{30.0, 30.0, -100.0, 90.0}, 90.0, RIGHT},
        {{0.5, -1.0, -179.0, -90.0}, 22.5, LEFT}, {{50.0, -5.0, 95.0, 0.0}, 45.0, RIGHT},
    };
    for (const Pose_Case& c : cases) {
        // The generated text does not depend on the side. Only the parser and the expected values
        // do, so the same pose seen by the right team must come out turned by half a circle.
        const std::string text =
            Sight_Builder(param, c.pose, 7, c.view_half_angle).landmarks().line().text();
        SCOPED_TRACE(text);
        Sight_Info_Analyzer a(parse_sight(text, c.side), &param, neck_range(c.pose.neck, 0.5));
        Region_Info self;
        ASSERT_TRUE(a.get_self_coordinate(&self));
        // For example, (12.3, -20.7) with body direction 37 becomes (-12.3, 20.7) with 217 degrees
        // for the right team.
        const D2_Vector truth = agent_frame_point(c.pose.x, c.pose.y, c.side);
        EXPECT_TRUE(self.region().in_region(truth));
        EXPECT_LT((self.point() - truth).r(), 0.6);

        Angle_Info body;
        ASSERT_TRUE(a.get_body_angle_range(&body));
        const double true_body = agent_frame_angle(c.pose.body, c.side);
        EXPECT_TRUE(in_angle_range(body, true_body));
        EXPECT_LT(angle_gap_deg(body.point(), Degree(true_body)), 1.0);
    }
}

// Every pose a player can take, the pitch and 5 m beyond it all round (the
// public server puts players as far as y = -39, the simulator allows the
// pitch plus 5 m), looking every way: whenever the sight localises, the
// region holds the pose and the body interval its direction.  A player off
// the pitch looking away from it sees no line, and nothing is claimed.
TEST(Sight_Info_Analyzer_Test, LocalisationHoldsOnAndOffThePitch) {
    const SServer_Param param;
    const double half_length = 52.5 + 5.0;
    const double half_width = 34.0 + 5.0;
    // The fixed seed makes the poses repeat from run to run, so a failure can be reproduced.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The loop skips poses that give no position. These counters keep the test from passing when
    // nearly all of them are skipped.
    int localised = 0;
    int off_pitch_localised = 0;
    // Eleven columns by eleven rows by four views give 484 poses. The small slack in the bounds
    // keeps the last column and row when the repeated additions end slightly above the limit.
    for (double x = -half_length; x <= half_length + 1e-9; x += 11.5) {
        for (double y = -half_width; y <= half_width + 1e-9; y += 7.8) {
            for (int k = 0; k < 4; ++k) {
                // Braces evaluate their contents from left to right, so the body direction is
                // always drawn before the neck.
                const Test_Pose pose{x, y, -180.0 + 360.0 * unit(rng), -90.0 + 180.0 * unit(rng)};
                // The four rounds cover both sides with both cone widths: the parity of k picks
                // the side, and its first two values the wide cone.
                const S_Side_LR side = k % 2 == 0 ? LEFT : RIGHT;
                const double half_angle = k < 2 ? 45.0 : 22.5;
                const std::string text =
                    Sight_Builder(param, pose, 7, half_angle).landmarks().line().text();
                SCOPED_TRACE(text);
                Sight_Info_Analyzer a(parse_sight(text, side), &param, neck_range(pose.neck, 0.5));
                Region_Info self;
                if (!a.get_self_coordinate(&self)) {
                    continue; // no line, or no landmark with a distance
                }
                ++localised;
                const bool off_pitch = std::fabs(x) > 52.5 || std::fabs(y) > 34.0;
                off_pitch_localised += off_pitch ? 1 : 0;
                const D2_Vector truth = agent_frame_point(x, y, side);
                EXPECT_TRUE(self.region().in_region(truth));
                EXPECT_LT((self.point() - truth).r(), 1.5);
                Angle_Info body;
                ASSERT_TRUE(a.get_body_angle_range(&body));
                EXPECT_TRUE(in_angle_range(body, agent_frame_angle(pose.body, side)));
            }
        }
    }
    // Most poses see a line; many of those off the pitch do too.
    EXPECT_GT(localised, 300);
    // Of the 121 grid points 40 lie off the pitch, which makes 160 poses there.
    EXPECT_GT(off_pitch_localised, 60);
}

// Without a line the face direction comes from the predicted body direction
// and the neck (a player off the pitch looking away from it).
TEST(Sight_Info_Analyzer_Test, ASightWithoutALineUsesTheAdvisedBodyDirection) {
    const SServer_Param param;
    const Test_Pose pose{-7.94, -38.1, 104.0, 50.0};
    // The line() step is left out, so the message offers no direct reading of the face direction.
    const std::string text = Sight_Builder(param, pose, 293, 22.5).landmarks().text();
    // Without a named flag there would be nothing to localise by, and the rest of the test would
    // fail for the wrong reason.
    ASSERT_NE(text.find("(f "), std::string::npos) << text;
    Sight_Info_Analyzer a(parse_sight(text, LEFT), &param, neck_range(50.0, 0.5));
    Angle_Info advised;
    // The advised point is one degree off the true 104, and only the interval contains the truth.
    // The region must therefore be built from the whole interval and not from its point.
    advised.set(Angle_Range(Degree(94.0), Degree(112.0)), Degree(103.0));
    a.advice_body_angle(advised);
    Region_Info self;
    ASSERT_TRUE(a.get_self_coordinate(&self));
    EXPECT_TRUE(self.region().in_region(D2_Vector(-7.94, -38.1)));
    Angle_Info body;
    ASSERT_TRUE(a.get_body_angle_range(&body));
    EXPECT_TRUE(in_angle_range(body, 104.0));
}

TEST(Sight_Info_Analyzer_Test, LocalisationRefinesTheFaceDirection) {
    const SServer_Param param;
    const Test_Pose pose{-20.0, 10.0, 20.0, 0.0};
    const std::string text = Sight_Builder(param, pose, 7, 45.0).landmarks().line().text();
    Sight_Info_Analyzer a(parse_sight(text, LEFT), &param, neck_range(0.0));
    Angle_Info before;
    // Has to be read before get_self_coordinate, because localising changes what the same query
    // returns afterwards. The new interval may be equally wide but never wider, and it must still
    // contain the true 20 degrees.
    ASSERT_TRUE(a.get_body_angle_range(&before));
    Region_Info self;
    ASSERT_TRUE(a.get_self_coordinate(&self));
    Angle_Info after;
    ASSERT_TRUE(a.get_body_angle_range(&after));
    EXPECT_LE((after.range().max() - after.range().min()).radian(),
              (before.range().max() - before.range().min()).radian());
    EXPECT_TRUE(in_angle_range(after, 20.0));
}

TEST(Sight_Info_Analyzer_Test, RealServerSightsContainTheKnownPose) {
    const SServer_Param param;
    struct Real_Case {
        const char* file;
        // A piece of text that picks the message out of the transcript.
        const char* needle;
        double neck;
        D2_Vector truth;
        double body;
    };
    // Poses known from the moves and neck turns the clients sent.
    const Real_Case cases[] = {
        {"real_server/player.recv.txt", "(see 0 ((f c) 10 0 0 0) ((f r t)", 0.0,
         D2_Vector(-10.0, 0.0), 0.0},
        {"real_server/player.recv.txt", "((l r) 56.3 70)", 20.0, D2_Vector(-0.4, 0.0), 0.0},
        {"real_server/goalie.recv.txt", "((p \"TestTeam\") 40.4 0) ((l r) 102.5 90)", 0.0,
         D2_Vector(-50.0, 0.0), 0.0},
    };
    for (const Real_Case& c : cases) {
        const std::string text = transcript_message(c.file, c.needle);
        // Stops with the search text if the transcript has no such message, instead of analysing
        // an empty one.
        ASSERT_FALSE(text.empty()) << c.needle;
        SCOPED_TRACE(text);
        Sight_Info_Analyzer a(parse_sight(text, LEFT), &param, neck_range(c.neck, 0.5));
        Region_Info self;
        ASSERT_TRUE(a.get_self_coordinate(&self));
        EXPECT_TRUE(self.region().in_region(c.truth));
        EXPECT_LT((self.point() - c.truth).r(), 0.3);
        Angle_Info body;
        ASSERT_TRUE(a.get_body_angle_range(&body));
        EXPECT_TRUE(in_angle_range(body, c.body));
    }
}

TEST(Sight_Info_Analyzer_Test, AnUnidentifiedLandmarkCorrectsThePoint) {
    const SServer_Param param;
    // Just in front of the top centre flag, looking away from it.
    const Test_Pose pose{1.0, -32.5, 90.0, 0.0};
    const std::string text = Sight_Builder(param, pose, 3, 45.0).landmarks().line().text();
    // The flag at (0, -34) is 1.8 m away and behind the player, so it is written without its name.
    // This makes sure the generated message really contains the case under test.
    ASSERT_NE(text.find("((F) "), std::string::npos) << text;
    Sight_Info_Analyzer a(parse_sight(text, LEFT), &param, neck_range(0.0));
    Region_Info self;
    ASSERT_TRUE(a.get_self_coordinate(&self));
    EXPECT_TRUE(self.region().in_region(D2_Vector(1.0, -32.5)));
    EXPECT_LT((self.point() - D2_Vector(1.0, -32.5)).r(), 0.1);
    // The region's centre would be the plain choice of point. A different point shows that the
    // unidentified landmark was used to shift it.
    EXPECT_NE(self.point(), self.region().barycenter());
}

// ------------------------------------------------------- ball and players

TEST(Sight_Info_Analyzer_Test, BallIsPlacedWithItsVelocity) {
    const SServer_Param param;
    const Test_Pose pose{-10.0, 0.0, 0.0, 0.0};
    const std::string text =
        Sight_Builder(param, pose, 9).landmarks().line().ball(0.0, 5.0, 0.5, 0.2).text();
    Sight_Info_Analyzer a(parse_sight(text, LEFT), &param, neck_range(0.0));
    // The message gives changes relative to the agent, so the agent's own velocity is needed to
    // obtain the ball's. It is advised here as zero, before the ball is asked for.
    a.advice_self_velocity(Region_Info(D2_Region::universal_region(), D2_Vector(0.0, 0.0)));
    Field_Recog_Abstract::Ball_Info ball;
    a.get_ball_info(&ball);
    ASSERT_TRUE(ball.coordinate.valid());
    ASSERT_TRUE(ball.velocity.valid());
    EXPECT_TRUE(ball.in_sight);
    EXPECT_LT((ball.coordinate.point() - D2_Vector(0.0, 5.0)).r(), 0.7);
    EXPECT_LT((ball.velocity.point() - D2_Vector(0.5, 0.2)).r(), 0.05);
    // Seen objects carry a point, not a bounding region.
    EXPECT_TRUE(ball.coordinate.region().in_region(D2_Vector(40.0, 40.0)));
}

// The relative velocity (-0.6, 0) plus the advised (0.6, 0) must give a ball at rest. Without the
// addition the result would be 0.6 away from it, far over the tolerance of 0.02.
TEST(Sight_Info_Analyzer_Test, TheAgentsOwnVelocityIsAddedToSeenObjects) {
    const SServer_Param param;
    const Test_Pose pose{-10.0, 0.0, 0.0, 0.0};
    // Ball at rest, agent running at (0.6, 0): the server reports the
    // relative velocity (-0.6, 0).
    const std::string text =
        Sight_Builder(param, pose, 9).landmarks().line().ball(0.0, 0.0, -0.6, 0.0).text();
    Sight_Info_Analyzer a(parse_sight(text, LEFT), &param, neck_range(0.0));
    a.advice_self_velocity(Region_Info(D2_Region::universal_region(), D2_Vector(0.6, 0.0)));
    Region_Info vel;
    EXPECT_TRUE(a.get_self_velocity(&vel));
    Field_Recog_Abstract::Ball_Info ball;
    a.get_ball_info(&ball);
    ASSERT_TRUE(ball.velocity.valid());
    EXPECT_LT(ball.velocity.point().r(), 0.02);
}

// Team and number decide the list. With both known, a player goes to the slot of his number minus
// one, so 7 is at index 6. With only the team known he goes to the unknown mates or unknown
// opponents, and with neither to the last list.
TEST(Sight_Info_Analyzer_Test, PlayersGoToTheirListsByWhatTheMessageNames) {
    const SServer_Param param;
    const Test_Pose pose{-10.0, 0.0, 0.0, 0.0};
    const std::string text = Sight_Builder(param, pose, 9)
                                 .landmarks()
                                 .line()
                                 .player("Wexa", 7, 0.0, -3.0, 30.0, 10.0)
                                 .player("Opp", 3, 5.0, 5.0, 0.0, 0.0, false)
                                 .player("Opp", 1, 20.0, 2.0, 180.0, 0.0, true, true)
                                 .player("Wexa", 0, -5.0, 2.0, 0.0, 0.0, false)
                                 .player("Opp", 0, 10.0, -8.0, 0.0, 0.0, false)
                                 .player("", 0, 25.0, 10.0, 0.0, 0.0, false)
                                 .text();
    Sight_Info_Analyzer a(parse_sight(text, LEFT), &param, neck_range(0.0));
    std::vector<Field_Recog_Abstract::Player_Info> mates, opps, um, uo, up;
    ASSERT_TRUE(a.get_player_info(&mates, &opps, &um, &uo, &up));

    const Field_Recog_Abstract::Player_Info& seven = mates[6];
    ASSERT_TRUE(seven.coordinate.valid());
    EXPECT_EQ(seven.coordinate_accuracy, 0);
    EXPECT_EQ(seven.velocity_accuracy, 0);
    EXPECT_LT((seven.coordinate.point() - D2_Vector(0.0, -3.0)).r(), 0.7);
    ASSERT_TRUE(seven.body_angle.valid());
    EXPECT_TRUE(in_angle_range(seven.body_angle, 30.0));
    ASSERT_TRUE(seven.face_angle.valid());
    // The message gives body and face separately. The face is the body's 30 degrees plus the
    // neck's 10.
    EXPECT_TRUE(in_angle_range(seven.face_angle, 40.0));

    // A player record without a body direction still gives a position.
    const Field_Recog_Abstract::Player_Info& three = opps[2];
    EXPECT_TRUE(three.coordinate.valid());
    EXPECT_FALSE(three.body_angle.valid());
    EXPECT_FALSE(three.face_angle.valid());

    // A mate was seen without a number, and he must not end up in a numbered slot.
    EXPECT_FALSE(mates[0].coordinate.valid());
    ASSERT_EQ(um.size(), 1u);
    ASSERT_EQ(uo.size(), 1u);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_LT((um[0].coordinate.point() - D2_Vector(-5.0, 2.0)).r(), 0.5);
    EXPECT_LT((uo[0].coordinate.point() - D2_Vector(10.0, -8.0)).r(), 1.2);
    EXPECT_LT((up[0].coordinate.point() - D2_Vector(25.0, 10.0)).r(), 2.0);
    EXPECT_EQ(um[0].coordinate_accuracy, 0);
    // The position of an unnumbered player counts as seen, but his velocity is marked as unknown,
    // even though the record carries distance and direction changes.
    EXPECT_EQ(um[0].velocity_accuracy, std::numeric_limits<int32_t>::min());

    int our = 0;
    int their = 0;
    a.get_goalie_number(&our, &their);
    // No mate was marked as goalie, which is reported as -1. Both variables start at 0, so this
    // also shows that the value was written.
    EXPECT_EQ(our, -1);
    EXPECT_EQ(their, 1);
}
