#include <gtest/gtest.h>

#include "field_recog_interface.h"
#include "hand_built_world.h"
#include "sserver_param.h"

#include <cmath>

namespace {

typedef Field_Recog_Abstract::Field_Recog_Snapshot Snapshot;

TEST(Field_Recog_Interface, LiveViewFollowsTheModel) {
    Hand_Built_World world(1, 41);
    world.play_mode(Play_Mode::Before_Kick_Off);
    const Field_Recog_Interface f(&world);
    EXPECT_EQ(f.current_time(), SServer_Time(41));
    EXPECT_FALSE(f.game_over());
    EXPECT_EQ(&f.sserver_param(), &world.param());

    world.next().game_state.current_time = SServer_Time(42);
    world.next().game_state.game_over_flag = true;
    world.next().game_state.game_info.play_mode = Play_Mode::Play_On;
    EXPECT_EQ(f.current_time(), SServer_Time(41));
    world.update();
    EXPECT_EQ(f.current_time(), SServer_Time(42));
    EXPECT_TRUE(f.game_over());
    EXPECT_EQ(f.play_mode().mode(), Play_Mode::Play_On);
}

// Like the base model, builds a new snapshot on every call (for a
// registered player: the view needs a uniform number).
class Fresh_World : public Field_Recog_Abstract {
public:
    ref_count_ptr<const Snapshot> snapshot() const override {
        ref_count_ptr<Snapshot> s(new Snapshot(&param));
        s->game_state.game_info.self_player_number = 1;
        return s;
    }
    SServer_Param param;
};

TEST(Field_Recog_Interface, LiveViewOfModelWithFreshSnapshots) {
    // A reference taken from the view stays usable until the next call.
    const Fresh_World model;
    const Field_Recog_Interface f(&model);
    const Snapshot& s = f.snapshot();
    EXPECT_EQ(s.teammate.size(), 11u);
    EXPECT_EQ(s.game_state.current_time, SServer_Time(0));
    EXPECT_EQ(f.current_time(), SServer_Time(0));
    EXPECT_DOUBLE_EQ(f.sserver_param().kickable_distance(), SServer_Param().kickable_distance());
    EXPECT_FALSE(f.teammate(2).coordinate().have_info());
    EXPECT_TRUE(f.self().self_player());
}

TEST(Field_Recog_Interface, SnapshotViewNeverChanges) {
    const SServer_Param param;
    ref_count_ptr<Snapshot> s(new Snapshot(&param));
    s->game_state.current_time.set(17, 2);
    s->game_state.game_info.self_player_number = 3;
    const Field_Recog_Interface f{ref_count_ptr<const Snapshot>(s)};
    SServer_Time expected;
    expected.set(17, 2);
    EXPECT_EQ(f.current_time(), expected);
    EXPECT_EQ(&f.snapshot(), s.get());
}

TEST(Field_Recog_Interface, BlackboardFlagsLastOneCycle) {
    Field_Recog_Interface f;
    EXPECT_FALSE(f.have_target_teammate());
    EXPECT_EQ(f.get_target_teammate(), -1);
    EXPECT_FALSE(f.have_target_point());
    EXPECT_FALSE(f.have_message());
    EXPECT_EQ(f.get_message(), "");

    const Field_Recog_Interface& reader = f;
    reader.set_target_teammate(9);
    reader.set_target_point(D2_Vector(D2_Vector::Pole, 2.0, Angle(Angle::Degree, 90.0)));
    reader.set_message("pass");
    EXPECT_TRUE(f.have_target_teammate());
    EXPECT_TRUE(f.have_target_point());
    EXPECT_TRUE(f.have_message());
    EXPECT_EQ(f.get_target_teammate(), 9);
    EXPECT_NEAR(f.get_target_point().y(), 2.0, 1e-12);

    f.update();
    EXPECT_FALSE(f.have_target_teammate());
    EXPECT_FALSE(f.have_target_point());
    EXPECT_FALSE(f.have_message());
    EXPECT_EQ(f.get_target_teammate(), 9);
    EXPECT_NEAR(f.get_target_point().y(), 2.0, 1e-12);
    EXPECT_EQ(f.get_message(), "pass");
}

TEST(Play_Mode_Reference, ModeQuestions) {
    Hand_Built_World world;
    const Field_Recog_Interface f(&world);
    const struct {
        Play_Mode::Mode mode;
        Judgement_Type::Type reason;
        bool kickable;
        bool catchable;
        bool movable;
    } cases[] = {
        {Play_Mode::Unknown, Judgement_Type::Unknown, false, false, false},
        {Play_Mode::Before_Kick_Off, Judgement_Type::Unknown, false, false, true},
        {Play_Mode::Play_On, Judgement_Type::Unknown, true, true, false},
        {Play_Mode::Our_Goal, Judgement_Type::Goal, false, false, true},
        {Play_Mode::Opponent_Goal, Judgement_Type::Goal, false, false, true},
        {Play_Mode::Opponent_Free_Kick, Judgement_Type::Offside, false, false, false},
        {Play_Mode::Opponent_Free_Kick, Judgement_Type::Foul, true, false, false},
        {Play_Mode::Our_Free_Kick, Judgement_Type::Offside, false, false, false},
        {Play_Mode::Time_Over, Judgement_Type::Time_Up, true, false, false},
        {Play_Mode::Our_Indirect_Free_Kick, Judgement_Type::Back_Pass, true, false, false},
        {Play_Mode::Paused, Judgement_Type::Unknown, false, false, false},
        {Play_Mode::Our_Penalty_Setup, Judgement_Type::Unknown, false, false, false},
        {Play_Mode::Opponent_Penalty_Setup, Judgement_Type::Unknown, false, false, false},
        {Play_Mode::Opponent_Penalty_Ready, Judgement_Type::Unknown, true, false, false},
        {Play_Mode::Opponent_Penalty_Taken, Judgement_Type::Unknown, true, true, false},
        {Play_Mode::Our_Penalty_Taken, Judgement_Type::Unknown, true, false, false},
    };
    for (const auto& c : cases) {
        world.next().game_state.game_info.play_mode = c.mode;
        world.next().game_state.play_mode_start_time = 100;
        world.next().game_state.last_judgement_time = 100;
        world.next().game_state.last_judgement.type = c.reason;
        world.update();
        const Play_Mode_Reference m = f.play_mode();
        EXPECT_EQ(m.kickable_mode(), c.kickable) << Play_Mode(c.mode).name();
        EXPECT_EQ(m.catchable_mode(), c.catchable) << Play_Mode(c.mode).name();
        EXPECT_EQ(m.movable_mode(), c.movable) << Play_Mode(c.mode).name();
        EXPECT_TRUE(m == c.mode);
        EXPECT_FALSE(m != c.mode);
        EXPECT_EQ(Play_Mode(m), c.mode);
        EXPECT_EQ(m.start_time(), 100);
        EXPECT_EQ(m.start_reason().type, c.reason);
    }
}

} // namespace

namespace {

// Distance a ball starting at speed 1 rolls in t cycles.
double rolled(int t) {
    return (1.0 - std::pow(0.94, t)) / (1.0 - 0.94);
}

TEST(BallPredictPoint, StartsAtTheBallAndFollowsItsDecay) {
    Hand_Built_World w;
    w.ball(D2_Vector(1.0, 2.0), D2_Vector(0.5, -1.0));
    Field_Recog_Interface f = w.view();

    EXPECT_TRUE(f.ball_predict_point(0).equal(D2_Vector(1.0, 2.0), 1e-12));
    D2_Vector p10 = f.ball_predict_point(10);
    EXPECT_NEAR(p10.x(), 1.0 + 0.5 * rolled(10), 1e-9);
    EXPECT_NEAR(p10.y(), 2.0 - 1.0 * rolled(10), 1e-9);
}

// The cache belongs to the simulation time: a second world at the same time
// gets the first one's points below 200 cycles, and fresh ones beyond.
TEST(BallPredictPoint, CachesPerTimeBelowTwoHundredCycles) {
    long time = Hand_Built_World::fresh_time();
    Hand_Built_World first(1, time);
    first.ball(D2_Vector(0.0, 0.0), D2_Vector(1.0, 0.0));
    Field_Recog_Interface f1 = first.view();
    D2_Vector near_1 = f1.ball_predict_point(3);
    D2_Vector far_1 = f1.ball_predict_point(250);

    Hand_Built_World second(1, time);
    second.ball(D2_Vector(10.0, 0.0), D2_Vector(0.0, 0.0));
    Field_Recog_Interface f2 = second.view();
    EXPECT_EQ(f2.ball_predict_point(3), near_1);
    EXPECT_NE(f2.ball_predict_point(250), far_1);
    EXPECT_TRUE(f2.ball_predict_point(250).equal(D2_Vector(10.0, 0.0), 1e-12));
}

struct Accessable_Case {
    const char* name;
    D2_Vector ball;
    bool body_known;
    double body_degree;
    long expected;
};

// A standing player at the origin; the ball lies still.
TEST(PlayerBallAccessableStep, TurnsOnlyBeyondTheToleranceAndRunsTheRest) {
    const SServer_Param p;
    const double k = p.kickable_distance();
    const Accessable_Case cases[] = {
        {"kickable, body unknown", D2_Vector(0.0, 0.5), false, 0.0, 0},
        // 0.5 m at 60 degrees: tolerance atan2(1.085, 0.5) = 65.3 degrees.
        {"kickable, inside tolerance", D2_Vector(0.25, 0.433), true, 0.0, 0},
        // 0.5 m at 90 degrees: outside the tolerance, one turn at rest.
        {"kickable, outside tolerance", D2_Vector(0.0, 0.5), true, 0.0, 1},
        // 50 m straight ahead: no turn; dash table entry 50 covers 48.915.
        {"far ahead", D2_Vector(50.0, 0.0), true, 0.0, p.n_step_to_reach(50.0 - k)},
        // 50 m at 3 degrees: beyond the 2 degree minimum, one turn first.
        {"far, 3 degrees off", D2_Vector(50.0, 0.0), true, 3.0, 1 + p.n_step_to_reach(50.0 - k)},
        {"far, 1 degree off", D2_Vector(50.0, 0.0), true, 1.0, p.n_step_to_reach(50.0 - k)},
    };
    for (const Accessable_Case& c : cases) {
        Hand_Built_World w;
        w.ball(c.ball, D2_Vector(0.0, 0.0));
        Hand_Built_World::place(&w.teammate(1), D2_Vector(0.0, 0.0));
        if (c.body_known) {
            Hand_Built_World::face(&w.teammate(1), c.body_degree);
        }
        Field_Recog_Interface f = w.view();
        EXPECT_EQ(player_ball_accessable_step(f, f.self(), 0), c.expected) << c.name;
    }
}

// A teammate of a slow heterogeneous type (a low dash rate, a high decay)
// reaches the ball by its own physics: its access step is the first cycle
// at which its own dash table covers the distance.
TEST(PlayerBallAccessStep, TeammatesRunWithTheirOwnType) {
    Server_Raw_Player_Type_Info* slow = new Server_Raw_Player_Type_Info();
    slow->id = 1;
    slow->player_speed_max = 1.05;
    slow->stamina_inc_max = 45.0;
    slow->player_decay = 0.3;
    slow->inertia_moment = 2.5;
    slow->dash_power_rate = 0.0045;
    slow->player_size = 0.3;
    slow->kickable_margin = 0.6;
    slow->kick_rand = 0.0;
    slow->extra_stamina = 50.0;
    slow->effort_max = 0.9;
    slow->effort_min = 0.5;
    Server_Raw_Player_Param_Info* two_types = new Server_Raw_Player_Param_Info();
    two_types->player_types = 2;

    Hand_Built_World w;
    w.ball(D2_Vector(0.0, 0.0), D2_Vector(1.5, 0.0));
    Hand_Built_World::place(&w.teammate(1), D2_Vector(-30.0, 0.0));
    Hand_Built_World::place(&w.teammate(2), D2_Vector(15.0, 8.0));
    Hand_Built_World::place(&w.opponent(2), D2_Vector(15.0, 8.0));
    Player_Type_Manager& types = *w.snap->game_state.player_type;
    types.register_player_param(ref_count_ptr<const Server_Raw_Player_Param_Info>(two_types));
    types.register_player_type(ref_count_ptr<const Server_Raw_Player_Type_Info>(slow));
    w.snap->game_state.teammate_player_type[1] = 1;
    // An opponent's type is not told even when it is set: default physics.
    w.snap->game_state.opponent_player_type[1] = 1;
    Field_Recog_Interface f = w.view();

    SServer_Param expected_param;
    ASSERT_TRUE(expected_param.set_player_type(*slow));
    const Player_Reference& mate = f.teammate(2);
    EXPECT_EQ(mate.player_type(), 1);
    EXPECT_DOUBLE_EQ(mate.param().DASH_POWER_RATE(), 0.0045);
    long expected = -1;
    for (long t = 0; t < 200 && expected < 0; ++t) {
        const double gap = (f.ball_predict_point(t) - D2_Vector(15.0, 8.0)).r() -
                           expected_param.kickable_distance();
        if (gap <= 0.0 || expected_param.n_step_to_reach(gap) <= t) {
            expected = t;
        }
    }
    EXPECT_EQ(player_ball_access_step(f, mate, -1), expected);
    // The default type at the same place is in time earlier.
    const long opponent = player_ball_access_step(f, f.opponent(2), -1);
    EXPECT_EQ(opponent, 9);
    EXPECT_GT(expected, opponent);

    long teammate_step = 0;
    long opponent_step = 0;
    f.ball_access_step(nullptr, &teammate_step, &opponent_step, nullptr, -1, -5);
    EXPECT_EQ(teammate_step, expected);
    EXPECT_EQ(opponent_step, opponent);
}

// Ball from the origin at speed 1 along +x towards a player standing at
// (20, 0).  At cycle 11 the ball is at 8.228, 10.687 m beyond the kickable
// area: 12 dashes (table entry 11 is 10.33).  At cycle 12 it is at 8.735,
// 10.180 m away: 11 dashes, in time.
TEST(PlayerBallAccessStep, BallRollingTowardsAStandingPlayer) {
    Hand_Built_World w;
    w.ball(D2_Vector(0.0, 0.0), D2_Vector(1.0, 0.0));
    Hand_Built_World::place(&w.teammate(1), D2_Vector(20.0, 0.0));
    Hand_Built_World::face(&w.teammate(1), 180.0);
    Field_Recog_Interface f = w.view();

    EXPECT_EQ(player_ball_accessable_step(f, f.self(), 11), 12);
    EXPECT_EQ(player_ball_accessable_step(f, f.self(), 12), 11);
    EXPECT_EQ(player_ball_access_step(f, f.self(), -1), 12);
    EXPECT_EQ(player_ball_access_step(f, f.self(), 12), 12);
    EXPECT_EQ(player_ball_access_step(f, f.self(), 11), 12);
}

// Closer, the same ball is met within the cycles checked one by one: at
// cycle 6 it is at 5.169, 3.746 m beyond reach (5 dashes); at cycle 5 at
// 4.435, 4.480 m beyond reach (6 dashes).
TEST(PlayerBallAccessStep, BallRollingTowardsANearPlayer) {
    Hand_Built_World w;
    w.ball(D2_Vector(0.0, 0.0), D2_Vector(1.0, 0.0));
    Hand_Built_World::place(&w.teammate(1), D2_Vector(10.0, 0.0));
    Field_Recog_Interface f = w.view();
    EXPECT_EQ(player_ball_access_step(f, f.self(), -1), 6);
}

// The access step is the first cycle at which the player is in time; check
// the bisection against a plain scan over several geometries.
TEST(PlayerBallAccessStep, AgreesWithAScanOfEveryCycle) {
    struct Case {
        D2_Vector ball_vel;
        D2_Vector player;
    };
    const Case cases[] = {
        {D2_Vector(1.5, 0.0), D2_Vector(15.0, 8.0)},
        {D2_Vector(1.5, 0.0), D2_Vector(20.0, -6.0)},
        {D2_Vector(1.5, 0.0), D2_Vector(-30.0, 0.0)},
        {D2_Vector(2.0, 0.0), D2_Vector(-15.0, 10.0)},
        {D2_Vector(0.0, 0.0), D2_Vector(30.0, 30.0)},
        {D2_Vector(-1.0, 1.0), D2_Vector(10.0, 2.0)},
        {D2_Vector(0.3, 0.0), D2_Vector(40.0, -20.0)},
        {D2_Vector(2.5, 1.0), D2_Vector(5.0, 25.0)},
    };
    for (const Case& c : cases) {
        Hand_Built_World w(2);
        w.ball(D2_Vector(0.0, 0.0), c.ball_vel);
        Hand_Built_World::place(&w.teammate(2), D2_Vector(-50.0, 30.0));
        Hand_Built_World::place(&w.opponent(7), c.player);
        Field_Recog_Interface f = w.view();
        long scan = 0;
        while (player_ball_accessable_step(f, f.opponent(7), scan) > scan) {
            ++scan;
        }
        EXPECT_EQ(player_ball_access_step(f, f.opponent(7), -1), scan)
            << c.player << " ball velocity " << c.ball_vel;
    }
}

// Quick bound: more than 3 * (1.0 + 2.7) + 1.085 = 12.185 m from the ball.
TEST(PlayerBallAccessStep, FarPlayerWithALimitGetsLimitPlusOne) {
    Hand_Built_World w;
    w.ball(D2_Vector(0.0, 0.0), D2_Vector(0.0, 0.0));
    Hand_Built_World::place(&w.teammate(1), D2_Vector(12.19, 0.0));
    Field_Recog_Interface f = w.view();
    EXPECT_EQ(player_ball_access_step(f, f.self(), 3), 4);
}

// Ball from the origin at 1.5 m per cycle along +x.  Teammate 2 at (15, 8)
// is in time at cycle 9 (ball at 10.68, 8.0 m to run after the kickable
// area: 9 dashes) but not at 8 (9.76, 8.48 m: 10 dashes).  Opponent 5 at
// (20, -6) is in time at cycle 10 only.  The agent at (-30, 0) runs after
// the ball.  Nobody else is known.
class Race : public ::testing::Test {
protected:
    Hand_Built_World w;
    void SetUp() override {
        w.ball(D2_Vector(0.0, 0.0), D2_Vector(1.5, 0.0));
        Hand_Built_World::place(&w.teammate(1), D2_Vector(-30.0, 0.0));
        Hand_Built_World::face(&w.teammate(1), 0.0);
        Hand_Built_World::place(&w.teammate(2), D2_Vector(15.0, 8.0), -3);
        Hand_Built_World::place(&w.opponent(5), D2_Vector(20.0, -6.0));
    }
};

TEST_F(Race, TheNearerTeammateWinsByOneCycle) {
    Field_Recog_Interface f = w.view();
    EXPECT_EQ(player_ball_access_step(f, f.teammate(2), -1), 9);
    EXPECT_EQ(player_ball_access_step(f, f.opponent(5), -1), 10);

    long self_step = 0, teammate_step = 0, opponent_step = 0, unknown_step = 0;
    f.ball_access_step(&self_step, &teammate_step, &opponent_step, &unknown_step, -1, -5);
    EXPECT_EQ(self_step, 54);
    EXPECT_EQ(teammate_step, 9);
    EXPECT_EQ(opponent_step, 10);
    EXPECT_EQ(unknown_step, -1);
}

TEST_F(Race, TheAccuracyThresholdFiltersTeammates) {
    Field_Recog_Interface f = w.view();
    long teammate_step = 0, opponent_step = 0;
    f.ball_access_step(nullptr, &teammate_step, &opponent_step, nullptr, -1, -2);
    EXPECT_EQ(teammate_step, -1);
    EXPECT_EQ(opponent_step, 10);
}

TEST_F(Race, AnUnnumberedPlayerCountsInItsOwnCategory) {
    w.add_unknown_player(D2_Vector(8.0, 1.0));
    Field_Recog_Interface f = w.view();
    long unknown_step = 0;
    f.ball_access_step(nullptr, nullptr, nullptr, &unknown_step, -1, 0);
    EXPECT_EQ(unknown_step, player_ball_access_step(f, f.unknown_player(0), -1));
    EXPECT_LT(unknown_step, 9);
}

// The loss estimate moves no player: teammate 2 is within 1.085 + t + 0.1
// of the ball first at cycle 9 (9.09 m at t = 9, 9.56 m at t = 8).
TEST_F(Race, StrictLoseStepIsTheFirstCycleAnotherPlayerIsNearEnough) {
    Field_Recog_Interface f = w.view();
    EXPECT_EQ(f.strict_ball_lose_step(30, -5), 9);
    // Cached per time and threshold, whatever the limit.
    EXPECT_EQ(f.strict_ball_lose_step(3, -5), 9);
    EXPECT_EQ(f.strict_ball_lose_step(3, -100), 4);
}

TEST_F(Race, StrictLoseStepIsZeroWithoutAFreshBallOrBodyDirection) {
    w.snap->ball.velocity_accuracy = -1;
    EXPECT_EQ(w.view().strict_ball_lose_step(30, -5), 0);

    Hand_Built_World blind;
    blind.ball(D2_Vector(0.0, 0.0), D2_Vector(1.5, 0.0));
    Hand_Built_World::place(&blind.teammate(1), D2_Vector(-30.0, 0.0));
    EXPECT_EQ(blind.view().strict_ball_lose_step(30, -5), 0);
}

// Ball from the origin at 2 m per cycle along +x; the agent at (-20, 0)
// and opponent 3 at (-15, 10) chase it from behind.  Within 10 cycles
// nobody gets it: the ball is then 15.4 m further on.
TEST(NobodyInTime, EveryoneIsBeyondTheLimit) {
    Hand_Built_World w;
    w.ball(D2_Vector(0.0, 0.0), D2_Vector(2.0, 0.0));
    Hand_Built_World::place(&w.teammate(1), D2_Vector(-20.0, 0.0));
    Hand_Built_World::face(&w.teammate(1), 0.0);
    Hand_Built_World::place(&w.opponent(3), D2_Vector(-15.0, 10.0));
    Field_Recog_Interface f = w.view();

    long self_step = 0, teammate_step = 0, opponent_step = 0;
    f.ball_access_step(&self_step, &teammate_step, &opponent_step, nullptr, 10, -5);
    EXPECT_GT(self_step, 10);
    EXPECT_EQ(teammate_step, -1);
    EXPECT_GT(opponent_step, 10);
    EXPECT_EQ(f.strict_ball_lose_step(10, -5), 11);
    EXPECT_EQ(player_ball_access_step(f, f.opponent(3), -1), 48);
}

TEST(ViewOfASnapshot, PlainAccessorsReadTheSnapshot) {
    Hand_Built_World w(7);
    w.snap->game_state.game_over_flag = true;
    w.snap->offence_line = 12.5;
    w.add_unknown_player(D2_Vector(1.0, 1.0));
    Field_Recog_Interface f = w.view();

    EXPECT_TRUE(f.game_over());
    EXPECT_EQ(f.current_time(), w.snap->game_state.current_time);
    EXPECT_EQ(f.self().player_number(), 7);
    EXPECT_TRUE(f.self().self_player());
    EXPECT_EQ(f.n_unknown_player(), 1u);
    EXPECT_EQ(f.n_unknown_teammate(), 0u);
    EXPECT_EQ(&f.sserver_param(), &w.param());
    EXPECT_FALSE(f.teammate(0).valid());
    EXPECT_EQ(f.previous_command().base_command().type(), Soccer_Command::No_Command_Command);
    // At or beyond the opponents' offside line.
    EXPECT_TRUE(f.offside_position(D2_Vector(12.5, 0.0)));
    EXPECT_FALSE(f.offside_position(D2_Vector(12.4, 0.0)));
}

TEST(ViewOfASnapshot, CoachNumberPointsSelfAtThePlaceholder) {
    Hand_Built_World w(0);
    Field_Recog_Interface f = w.view();
    EXPECT_FALSE(f.self().valid());
}

// A live view sees the model's latest state through its plain accessors,
// and the cached references once update() has run.
class Scripted_World : public Field_Recog_Abstract {
public:
    ref_count_ptr<const Field_Recog_Abstract::Field_Recog_Snapshot> state;
    ref_count_ptr<const Field_Recog_Abstract::Field_Recog_Snapshot> snapshot() const override {
        return state;
    }
};

TEST(LiveView, ReferencesFollowTheModelAfterUpdate) {
    Hand_Built_World first;
    first.ball(D2_Vector(1.0, 1.0), D2_Vector(0.0, 0.0));
    Hand_Built_World second;
    second.ball(D2_Vector(5.0, -5.0), D2_Vector(0.0, 0.0));

    Scripted_World model;
    model.state = first.snap;
    Field_Recog_Interface f(&model);
    EXPECT_EQ(f.ball().coordinate(), D2_Vector(1.0, 1.0));

    model.state = second.snap;
    EXPECT_EQ(f.current_time(), second.snap->game_state.current_time);
    EXPECT_EQ(f.ball().coordinate(), D2_Vector(1.0, 1.0));
    f.update();
    EXPECT_EQ(f.ball().coordinate(), D2_Vector(5.0, -5.0));
}

} // namespace

namespace {

TEST(InterfaceDeath, OutOfContractInputStops) {
    Hand_Built_World bad(12);
    EXPECT_DEATH(bad.view(),
                 "this -> snapshot\\(\\).game_state.game_info.self_player_number >= 0 && "
                 "this -> snapshot\\(\\).game_state.game_info.self_player_number <= MAX_PLAYER");
    Hand_Built_World w;
    Field_Recog_Interface f = w.view();
    EXPECT_DEATH(f.ball_predict_point(-1), "t >= 0");
    EXPECT_DEATH(player_ball_accessable_step(f, f.self(), -1), "step >= 0");
}

} // namespace
