/*
 * Checks what ball, player and team references report about a world state filled in by hand. Each
 * test prepares a snapshot, usually through Hand_Built_World, and then reads it through a
 * Field_Recog_Interface that hands out the references. Answers can carry an accuracy level or a
 * validity flag beside the value, so a readable value alone does not mean that anything is known.
 * Player references also keep what they have read until update() is called, which matters once the
 * state behind the interface changes.
 */
#include "soccer_object_reference.h"

#include "hand_built_world.h"

#include <gtest/gtest.h>

namespace {

using Ref = Soccer_Object_Reference;

TEST(AccuracyValues, LevelsAndInformation) {
    Ref::D2_Vector_with_Accuracy none;
    EXPECT_FALSE(none.have_info());
    // The lowest 32-bit value stands for "no information", so even a very lenient threshold such
    // as -1000000 is not met.
    EXPECT_EQ(none.accuracy_level(), -2147483648L);
    EXPECT_FALSE(none.accuracy_check(-1000000));

    Ref::D2_Vector_with_Accuracy old(D2_Vector(1.0, 2.0), -3);
    EXPECT_TRUE(old.have_info());
    // Levels closer to zero are better and the threshold is inclusive: -3 satisfies a demand for
    // -3 but not one for -2.
    EXPECT_TRUE(old.accuracy_check(-3));
    EXPECT_FALSE(old.accuracy_check(-2));

    Ref::D2_Region_with_Accuracy empty;
    EXPECT_FALSE(empty.have_info());

    EXPECT_FALSE(Ref::Angle_with_Validity().have_info());
    EXPECT_TRUE(Ref::Angle_with_Validity(Degree(10.0), true).have_info());
    // The conversion to bool yields the stored value whatever the validity, so a caller who needs
    // certainty has to ask have_info() too.
    Ref::Bool_with_Validity b(true, false);
    EXPECT_TRUE(b);
    EXPECT_FALSE(b.have_info());
}

TEST(BallReference, ValidRecordWithoutLevelStillReportsNoInformation) {
    Hand_Built_World w;
    w.ball(D2_Vector(3.0, 4.0), D2_Vector(0.1, 0.0), -2147483648);
    Field_Recog_Interface f = w.view();
    // The level alone decides have_info(); the stored position is still handed out unchanged.
    EXPECT_FALSE(f.ball().coordinate().have_info());
    EXPECT_EQ(f.ball().coordinate(), D2_Vector(3.0, 4.0));
}

TEST(BallReference, InvalidVelocityHasNoInformation) {
    Hand_Built_World w;
    w.ball(D2_Vector(3.0, 4.0), D2_Vector(0.1, 0.0), -2);
    // Only the velocity is cleared. Position and velocity are judged separately, so the position
    // keeps its level of -2 and its region.
    w.snap->ball.velocity.reset();
    Field_Recog_Interface f = w.view();
    EXPECT_EQ(f.ball().coordinate().accuracy_level(), -2);
    EXPECT_TRUE(f.ball().coordinate_region().in_region(D2_Vector(3.0, 4.0)));
    EXPECT_FALSE(f.ball().velocity().have_info());
}

TEST(PlayerReference, NeverSeenPlayerHasNoInformation) {
    Hand_Built_World w;
    w.ball(D2_Vector(0.0, 0.0), D2_Vector(0.0, 0.0));
    Field_Recog_Interface f = w.view();
    const Player_Reference& p = f.opponent(4);
    // valid() says that the reference names a player, not that the player was ever seen. Each
    // value has to be asked for its own information.
    EXPECT_TRUE(p.valid());
    EXPECT_FALSE(p.coordinate().have_info());
    EXPECT_FALSE(p.body_angle().have_info());
    EXPECT_FALSE(p.ball_kickable());
}

TEST(PlayerReference, ListReferenceIsValidOnlyInItsCycle) {
    Hand_Built_World first;
    first.add_unknown_player(D2_Vector(5.0, 5.0));
    Hand_Built_World second;
    Field_Recog_Interface f = first.view();

    // Live view over a model whose state moves on to the next cycle.
    struct Model : Field_Recog_Abstract {
        ref_count_ptr<const Field_Recog_Snapshot> state;
        // Returns whatever state is current, so assigning another snapshot to state plays the part
        // of the next cycle for the live interface.
        ref_count_ptr<const Field_Recog_Snapshot> snapshot() const override { return state; }
    } model;
    model.state = first.snap;
    Field_Recog_Interface live(&model);
    Player_Reference p = live.unknown_player(0);
    EXPECT_TRUE(p.valid());
    EXPECT_EQ(p.coordinate(), D2_Vector(5.0, 5.0));
    EXPECT_EQ(p.side(), S_Side::Unknown);
    // A player from the unknown list has no side and carries -1 in place of a uniform number.
    EXPECT_EQ(p.player_number(), -1);

    model.state = second.snap;
    // The reference turns invalid as soon as the state changes, before update() is called. The
    // second world has no unknown players, so the update leaves p without a position.
    EXPECT_FALSE(p.valid());
    p.update();
    EXPECT_FALSE(p.coordinate().have_info());
}

TEST(PlayerReference, AssignmentKeepsTheTargetsInterface) {
    Hand_Built_World a;
    Hand_Built_World::place(&a.opponent(2), D2_Vector(1.0, 1.0));
    Hand_Built_World b;
    Hand_Built_World::place(&b.opponent(2), D2_Vector(9.0, 9.0));
    Field_Recog_Interface fa = a.view();
    Field_Recog_Interface fb = b.view();

    Player_Reference p = fa.player(S_Side::Opponent_Side, 2);
    // Assignment brings over the data that was read, here (9, 9), but not the interface it came
    // from. A later update() therefore goes back to the target's own world.
    p = fb.player(S_Side::Opponent_Side, 2);
    EXPECT_EQ(p.coordinate(), D2_Vector(9.0, 9.0));
    p.update(); // re-reads through fa, its own interface
    EXPECT_EQ(p.coordinate(), D2_Vector(1.0, 1.0));
}

TEST(PlayerReference, SidesAndSelf) {
    Hand_Built_World w(3);
    // Our side is set to the right, so teammates must report right and opponents left.
    w.snap->game_state.game_info.our_side = S_Side_LR::Right_Side;
    Field_Recog_Interface f = w.view();
    EXPECT_EQ(f.teammate(3).side_lr(), S_Side_LR::Right_Side);
    EXPECT_EQ(f.opponent(3).side_lr(), S_Side_LR::Left_Side);
    EXPECT_TRUE(f.teammate(3).self_player());
    EXPECT_FALSE(f.opponent(3).self_player());
    // Number 0 is accepted here but matches no player: it is not self, and its left or right side
    // is unknown even though our side is set.
    EXPECT_FALSE(f.teammate(0).self_player());
    EXPECT_EQ(f.teammate(0).side_lr(), S_Side_LR::Unknown);
}

struct Goalie_Case {
    const char* name;
    S_Side side;
    D2_Vector at;
    bool actual;
};

// The area's edges count as inside: x = -36.0 and y = 20.16 pass, while -35.9 and 20.2 fail. The
// opponent's goalie is measured against the area at positive x, so standing in ours does not
// count.
TEST(PlayerReference, ActualGoalieIsTheGoalieInsideItsPenaltyArea) {
    const Goalie_Case cases[] = {
        {"own, on the area line", S_Side::Our_Side, D2_Vector(-36.0, 0.0), true},
        {"own, just outside", S_Side::Our_Side, D2_Vector(-35.9, 0.0), false},
        {"own, at the area's side", S_Side::Our_Side, D2_Vector(-40.0, 20.16), true},
        {"own, beside the area", S_Side::Our_Side, D2_Vector(-40.0, 20.2), false},
        {"theirs, on the area line", S_Side::Opponent_Side, D2_Vector(36.0, 0.0), true},
        {"theirs, in our area", S_Side::Opponent_Side, D2_Vector(-40.0, 0.0), false},
    };
    for (const Goalie_Case& c : cases) {
        Hand_Built_World w;
        w.snap->our_team_goalie_number = 1;
        w.snap->opponent_team_goalie_number = 1;
        Hand_Built_World::Player_Info& g =
            c.side == S_Side::Our_Side ? w.teammate(1) : w.opponent(1);
        Hand_Built_World::place(&g, c.at);
        Field_Recog_Interface f = w.view();
        const Player_Reference& p = c.side == S_Side::Our_Side ? f.teammate(1) : f.opponent(1);
        // goalie() depends on the number alone and holds wherever the player stands;
        // actual_goalie() also needs the position.
        EXPECT_TRUE(p.goalie()) << c.name;
        EXPECT_EQ(static_cast<bool>(p.actual_goalie()), c.actual) << c.name;
        // A negative answer comes back without information, so "no" and "not known" cannot be told
        // apart through have_info().
        EXPECT_EQ(p.actual_goalie().have_info(), c.actual) << c.name;
    }
}

TEST(PlayerReference, NonGoalieAnswerIsNotValid) {
    Hand_Built_World w;
    w.snap->our_team_goalie_number = 1;
    Field_Recog_Interface f = w.view();
    EXPECT_FALSE(f.teammate(2).goalie());
    EXPECT_FALSE(f.teammate(2).goalie().have_info());
    // Only our goalie number was set, so number 1 on the other team is not taken for a goalie.
    EXPECT_FALSE(f.opponent(1).goalie());
}

// A goalie in its area takes the ball up to 1.95 m for "kickable" but only
// up to 1.035 m for "controllable"; a field player uses 1.035 m for both.
TEST(PlayerReference, KickableAndControllableDistances) {
    struct Case {
        int number;
        double ball_dist;
        bool kickable;
        bool controllable;
    };
    const Case cases[] = {
        {1, 1.5, true, false}, {1, 1.94, true, false}, {1, 1.96, false, false},
        {1, 1.0, true, true},  {2, 1.035, true, true}, {2, 1.5, false, false},
    };
    for (const Case& c : cases) {
        Hand_Built_World w(2);
        w.snap->our_team_goalie_number = 1;
        // Player 1 stands at x = -45, inside the area that ends at -36, and so gets the goalie's
        // longer reach. Player 2 stands in midfield. The ball lies ball_dist away along x, which
        // makes that number the exact distance.
        D2_Vector at = c.number == 1 ? D2_Vector(-45.0, 0.0) : D2_Vector(0.0, 0.0);
        Hand_Built_World::place(&w.teammate(c.number), at);
        w.ball(at + D2_Vector(c.ball_dist, 0.0), D2_Vector(0.0, 0.0));
        Field_Recog_Interface f = w.view();
        const Player_Reference& p = f.teammate(c.number);
        EXPECT_EQ(p.ball_kickable(), c.kickable) << c.number << " at " << c.ball_dist;
        EXPECT_EQ(p.ball_controllable(), c.controllable) << c.number << " at " << c.ball_dist;
    }
}

// Our players are measured against offence_line and opponents against defence_line, in opposite
// directions: 20.1 is beyond 20.0, and -10.1 is beyond -10.0.
TEST(PlayerReference, OffsidePositionIsStrictlyBeyondTheLine) {
    Hand_Built_World w;
    w.snap->offence_line = 20.0;
    w.snap->defence_line = -10.0;
    Hand_Built_World::place(&w.teammate(9), D2_Vector(20.0, 0.0));
    Hand_Built_World::place(&w.teammate(10), D2_Vector(20.1, 0.0));
    Hand_Built_World::place(&w.opponent(9), D2_Vector(-10.1, 0.0));
    Field_Recog_Interface f = w.view();
    EXPECT_FALSE(f.teammate(9).offside_position());
    // The form that takes a point counts the line itself as offside, so the same spot at x = 20.0
    // gets the opposite answer from the player's own method.
    EXPECT_TRUE(f.offside_position(f.teammate(9).coordinate()));
    EXPECT_TRUE(f.teammate(10).offside_position());
    EXPECT_TRUE(f.opponent(9).offside_position());
}

TEST(PlayerReference, StaminaAndViewWidthOfSelfAndOthers) {
    Hand_Built_World w(4);
    // The range and the single estimate are stored side by side: stamina() returns 1000.5, while
    // stamina_range() returns the bounds.
    w.snap->body.stamina.set(Double_Range(1000.0, 1001.0), 1000.5);
    w.snap->body.view_width.set(View_Width::Narrow);
    Field_Recog_Interface f = w.view();
    EXPECT_DOUBLE_EQ(f.self().stamina(), 1000.5);
    EXPECT_DOUBLE_EQ(f.self().stamina_range().range().max(), 1001.0);
    EXPECT_EQ(f.self().view_width(), View_Width::Narrow);
    // Body data describes only the agent itself. For a teammate a default of 3500 is reported,
    // with a range that is valid but starts at 0, and the view width stays unknown.
    EXPECT_DOUBLE_EQ(f.teammate(5).stamina(), 3500.0);
    EXPECT_TRUE(f.teammate(5).stamina_range().valid());
    EXPECT_DOUBLE_EQ(f.teammate(5).stamina_range().range().min(), 0.0);
    EXPECT_EQ(f.teammate(5).view_width(), View_Width::Unknown);
}

TEST(TeamReference, OursTheirsAndUnknown) {
    Hand_Built_World w;
    w.snap->game_state.game_info.our_score = 2;
    w.snap->game_state.game_info.opponent_score = 1;
    w.snap->offence_line = 15.0;
    w.snap->defence_line = -20.0;
    w.snap->opponent_team_goalie_number = 1;
    Field_Recog_Interface f = w.view();

    Team_Reference ours = f.our_team();
    // The sign is that of the x coordinate of the team's own goal: -1 puts ours at -52.5, and 1
    // puts theirs at 52.5.
    EXPECT_EQ(ours.sign(), -1);
    EXPECT_EQ(ours.score(), 2);
    EXPECT_DOUBLE_EQ(ours.defence_line(), -20.0);
    EXPECT_DOUBLE_EQ(ours.offence_line(), 15.0);
    EXPECT_EQ(ours.goal_coordinate(), D2_Vector(-52.5, 0.0));
    EXPECT_EQ(ours.positive_goal_post_coordinate(), D2_Vector(-52.5, 7.01));
    // No goalie number was set for our team, so the reference returned is invalid; the opponents'
    // number 1 gives a usable one below.
    EXPECT_FALSE(ours.goalie().valid());
    EXPECT_EQ(ours.opponent_team().side(), S_Side::Opponent_Side);

    Team_Reference theirs = f.opponent_team();
    EXPECT_EQ(theirs.sign(), 1);
    EXPECT_EQ(theirs.score(), 1);
    EXPECT_EQ(theirs.negative_goal_post_coordinate(), D2_Vector(52.5, -7.01));
    EXPECT_EQ(theirs.goalie().player_number(), 1);
    EXPECT_EQ(theirs.goalie().side(), S_Side::Opponent_Side);

    // An unknown side yields neutral values instead of failing: sign 0 puts the goal and its post
    // at the origin, and a score of -1 cannot be mistaken for no goals.
    Team_Reference nobody = f.team(S_Side::Unknown);
    EXPECT_EQ(nobody.sign(), 0);
    EXPECT_EQ(nobody.score(), -1);
    EXPECT_DOUBLE_EQ(nobody.offside_line(), 0.0);
    EXPECT_EQ(nobody.goal_coordinate(), D2_Vector(0.0, 0.0));
    EXPECT_EQ(nobody.positive_goal_post_coordinate(), D2_Vector(0.0, 0.0));
    EXPECT_FALSE(nobody.goalie().valid());
    EXPECT_EQ(nobody.side_lr(), S_Side_LR::Unknown);
}

// EXPECT_DEATH runs its statement in a child process and matches the text against what that
// process prints on dying, so rewording one of these conditions also breaks the test.
TEST(ReferenceDeath, NumberedReferenceOutsideTheTeam) {
    Hand_Built_World w;
    Field_Recog_Interface f = w.view();
    EXPECT_DEATH(f.player(S_Side::Our_Side, 12), "1 <= num && num <= MAX_PLAYER");
    EXPECT_DEATH(f.player(S_Side::Unknown, 3), "side != S_Side::Unknown");
    // With 0 as the last argument the number has to be -1, so passing 3 trips the check.
    EXPECT_DEATH(Player_Reference(f, S_Side::Our_Side, 3, 0), "num == -1");
}

} // namespace
