/*
 * Checks which players a field view hands out for a given predicate, mostly by counting the
 * resulting set. Each test arranges a Hand_Built_World, takes a view() of it and then passes
 * predicates to player_set() or calls them directly on one player. Players are placed before the
 * view is taken. The expected counts depend on how many players the world holds, where they stand
 * and how long ago they were seen.
 */
#include "player_set.h"

#include "hand_built_world.h"

#include <gtest/gtest.h>

namespace {

// Nobody is placed here, so these predicates must not require a player to have been seen. Two
// teams of 11 give 22, or 21 without self. An empty Player_Predicate selects nobody rather than
// everybody.
TEST(PlayerSet, TeamPredicatesOfferEveryNumberedPlayer) {
    Hand_Built_World w(6);
    Field_Recog_Interface f = w.view();
    EXPECT_EQ(f.player_set(Player_Predicate(new Teammate_Predicate)).size(), 11u);
    EXPECT_EQ(f.player_set(Player_Predicate(new Teammate_Except_Self_Predicate)).size(), 10u);
    EXPECT_EQ(f.player_set(Player_Predicate(new Opponent_Predicate)).size(), 11u);
    EXPECT_EQ(f.player_set(Player_Predicate(new All_Player_Predicate)).size(), 22u);
    EXPECT_EQ(f.player_set(Player_Predicate(new All_Player_Except_Self_Predicate)).size(), 21u);
    EXPECT_EQ(f.player_set(Player_Predicate()).size(), 0u);
}

// Opponents 2 (seen 3 cycles ago) and 4 (6 cycles ago), one unnumbered
// opponent and one player of unknown team seen now.
class Mixed_World : public ::testing::Test {
protected:
    Hand_Built_World w;
    void SetUp() override {
        // The distinct x values 10, 20 and 30 let a test tell from a coordinate which opponent was
        // chosen.
        Hand_Built_World::place(&w.opponent(2), D2_Vector(10.0, 0.0), -3);
        Hand_Built_World::place(&w.opponent(4), D2_Vector(20.0, 0.0), -6);
        w.add_unknown_opponent(D2_Vector(30.0, 0.0));
        w.add_unknown_player(D2_Vector(0.5, 0.0));
        w.ball(D2_Vector(0.0, 0.0), D2_Vector(0.0, 0.0));
    }
};

TEST_F(Mixed_World, AccurateOpponents) {
    Field_Recog_Interface f = w.view();
    // With the limit at -5, opponent 2 (-3) passes and opponent 4 (-6) does not. The unnumbered
    // opponent seen now passes too, which leaves x = 10 and x = 30.
    Player_Set s = f.player_set(Player_Predicate(new And_Player_Predicate(
        new Opponent_Predicate, new Coordinate_Accurate_Player_Predicate(-5))));
    std::vector<double> xs;
    for (const Player_Reference& p : s) {
        EXPECT_EQ(p.side(), S_Side::Opponent_Side);
        xs.push_back(p.coordinate().x());
    }
    // Sorting keeps the check independent of the order in which the set lists its players.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<double>{10.0, 30.0}));
}

TEST_F(Mixed_World, CombinedPredicates) {
    Field_Recog_Interface f = w.view();
    // 11 numbered opponents, the unnumbered one and the player of unknown team make 13.
    EXPECT_EQ(f.player_set(Player_Predicate(new Opponent_Or_Unknown_Player_Predicate)).size(), 13u);
    EXPECT_EQ(f.player_set(Player_Predicate(new Unknown_Player_Predicate)).size(), 1u);
    // The player of unknown team, the unnumbered opponent and opponent 2, whose -3 lies exactly on
    // the limit. A player who meets both conditions is counted once.
    EXPECT_EQ(
        f.player_set(Player_Predicate(new Or_Player_Predicate(
                         new Unknown_Player_Predicate, new Velocity_Accurate_Player_Predicate(-3))))
            .size(),
        3u);
    EXPECT_EQ(
        f.player_set(Player_Predicate(new Not_Player_Predicate(new All_Player_Predicate))).size(),
        0u);
}

// The ball is at the origin, so the distances are 0.5 for the player of unknown team, 1.035 for
// teammate 3 and 1.04 for teammate 4. The first two predicates accept 1.035 but not 1.04, while
// the last, given 1.04 as its radius, accepts all three.
TEST_F(Mixed_World, BallDistancePredicatesIncludeTheirBoundary) {
    Hand_Built_World::place(&w.teammate(3), D2_Vector(0.0, 1.035));
    Hand_Built_World::place(&w.teammate(4), D2_Vector(0.0, -1.04));
    Field_Recog_Interface f = w.view();
    // Never-seen players sit at the origin with the ball; only seen ones
    // are counted here.
    Player_Predicate seen(new Coordinate_Accurate_Player_Predicate(-10));
    auto count = [&](Player_Predicate_Entity* p) {
        return f.player_set(Player_Predicate(new And_Player_Predicate(seen, p))).size();
    };
    EXPECT_EQ(count(new Ball_Kickable_Player_Predicate(f)), 2u);
    EXPECT_EQ(count(new Ball_Controllable_Player_Predicate(f)), 2u);
    EXPECT_EQ(count(new Ball_Close_Player_Predicate(f, 1.04)), 3u);
}

TEST_F(Mixed_World, OffsidePredicate) {
    // The offence line stays at 50 in both halves, so only the defence line can change the count.
    w.snap->defence_line = -5.0;
    w.snap->offence_line = 50.0;
    Field_Recog_Interface f = w.view();
    // Opponents seen below our last line at x = -5: none of 2, 4 and the
    // unnumbered one; never-seen opponents at x = 0 are not either.
    EXPECT_EQ(f.player_set(Player_Predicate(new Offside_Position_Player_Predicate)).size(), 0u);
    w.snap->defence_line = 15.0;
    // A second view is taken after the edit, so the result does not depend on whether f follows
    // later changes to the snapshot.
    Field_Recog_Interface g = w.view();
    // Opponent 2 at 10, the never-seen nine at 0: 10 opponents below 15.
    EXPECT_EQ(g.player_set(Player_Predicate(new Offside_Position_Player_Predicate)).size(), 10u);
}

TEST(PlayerPredicate, AndOrDoNotAskTheSecondWhenTheFirstDecides) {
    // The combined result would be the same whatever this predicate returned, so only the failure
    // recorded inside it can reveal that it was called.
    struct Forbidden : Player_Predicate_Entity {
        bool operator()(const Player_Reference&) const override {
            ADD_FAILURE() << "second predicate evaluated";
            return false;
        }
    };
    Hand_Built_World w;
    Field_Recog_Interface f = w.view();
    Player_Predicate no(new Not_Player_Predicate(new All_Player_Predicate));
    Player_Predicate yes(new All_Player_Predicate);
    EXPECT_FALSE(And_Player_Predicate(no, new Forbidden)(f.self()));
    EXPECT_TRUE(Or_Player_Predicate(yes, new Forbidden)(f.self()));
}

} // namespace
