#include "act_get_ball_fragment.h"
#include "act_wexa_goalie.h"
#include "hand_built_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Cmd = Soccer_Command::Command_Type;

const double CATCH_L = SServer_Param::DEFAULT_CATCHABLE_AREA_L;

// Our goalkeeper (number 1, registered as goalkeeper) in a hand-built world
// that the test moves on one decision step at a time.  Every keeper gets
// simulation times of its own: the interception's answers are cached per
// time for the whole process.
struct Keeper {
    Hand_Built_World w;
    Field_Recog_Interface f{&w};
    Act_Wexa_Goalie goalie{f};
    long t;

    Keeper() : w(1, 1000000 + 100 * Hand_Built_World::fresh_time()), t(w.time()) {
        Act_Get_Ball_Fragment::reset_cache();
        w.snap->our_team_goalie_number = 1;
        w.self(D2_Vector(-48.0, 0.0), 0.0).stamina(w.param().STAMINA_MAX());
        w.ball(D2_Vector(-20.0, 0.0), D2_Vector(0.0, 0.0));
        w.snap->game_state.play_mode_start_time = static_cast<int32_t>(t);
        f.update();
    }

    // The next decision step.
    Soccer_Composite_Command step() {
        w.time(++t);
        f.update();
        return goalie.get_command();
    }
    // From the next step on the play mode is m, begun for the given reason.
    void mode(Play_Mode::Mode m, Judgement_Type::Type reason = Judgement_Type::Unknown,
              S_Side side = S_Side::Unknown) {
        w.play_mode(m);
        w.snap->game_state.play_mode_start_time = static_cast<int32_t>(t + 1);
        if (reason != Judgement_Type::Unknown) {
            w.snap->game_state.last_judgement.type = reason;
            w.snap->game_state.last_judgement.side = side;
            w.snap->game_state.last_judgement_time = static_cast<int32_t>(t + 1);
        }
    }
    void ball_at_keeper(double ahead = CATCH_L - 0.4) {
        const D2_Vector self = w.me().coordinate.point();
        w.ball(self + D2_Vector(ahead, 0.0), D2_Vector(0.0, 0.0));
    }
    // Everybody but the keeper leaves the ball's surroundings.
    void clear_players() {
        for (int n = 2; n <= 11; ++n) {
            w.teammate(n) = Hand_Built_World::Player_Info();
        }
        for (int n = 1; n <= 11; ++n) {
            w.opponent(n) = Hand_Built_World::Player_Info();
        }
        w.snap->unknown_player.clear();
    }
};

bool is_catch(const Soccer_Composite_Command& c) {
    return c.base_type() == Soccer_Command::Catch_Ball_Command;
}

// The catch itself: the ball in the keeper's catchable length (less a
// margin) inside our penalty area (less a margin), seen lately, in play,
// and the agent our registered goalkeeper.  The catch points the catch
// area at the ball.
TEST(Act_Wexa_Goalie, CatchesOnlyABallInItsAreaDuringPlay) {
    const struct {
        const char* name;
        Play_Mode::Mode mode;
        D2_Vector self;
        double body;
        D2_Vector ball;
        int ball_level;
        bool goalie;
        double catch_dir; // NaN: no catch
    } cases[] = {
        {"in reach", Play_Mode::Play_On, {-48, 0}, 0, {-48 + CATCH_L - 0.3, 0}, 0, true, 0.0},
        {"to the side, body turned", Play_Mode::Play_On, {-48, 0}, 90, {-47, 1}, 0, true, -45.0},
        {"beyond the catchable length",
         Play_Mode::Play_On,
         {-48, 0},
         0,
         {-48 + CATCH_L + 0.1, 0},
         0,
         true,
         NAN},
        {"beyond the area's front line", Play_Mode::Play_On, {-37, 0}, 0, {-35.8, 0}, 0, true, NAN},
        {"beside the area", Play_Mode::Play_On, {-45, 19.5}, 0, {-45, 20.4}, 0, true, NAN},
        {"seen three cycles ago", Play_Mode::Play_On, {-48, 0}, 0, {-47, 0}, -3, true, NAN},
        {"a field player", Play_Mode::Play_On, {-48, 0}, 0, {-47, 0}, 0, false, NAN},
        {"their free kick", Play_Mode::Opponent_Free_Kick, {-48, 0}, 0, {-47, 0}, 0, true, NAN},
        {"their corner kick", Play_Mode::Opponent_Corner_Kick, {-48, 0}, 0, {-47, 0}, 0, true, NAN},
        {"our goal kick", Play_Mode::Our_Goal_Kick, {-48, 0}, 0, {-47, 0}, 0, true, NAN},
        {"before the kick-off", Play_Mode::Before_Kick_Off, {-48, 0}, 0, {-47, 0}, 0, true, NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Keeper k;
        k.w.self(c.self, c.body);
        k.w.ball(c.ball, D2_Vector(0, 0), c.ball_level);
        if (!c.goalie) {
            k.w.snap->our_team_goalie_number = -1;
        }
        k.mode(c.mode);
        const Soccer_Composite_Command cmd = k.step();
        EXPECT_EQ(is_catch(cmd), !std::isnan(c.catch_dir));
        if (is_catch(cmd)) {
            EXPECT_NEAR(cmd.base_command().catch_direction().degree(), c.catch_dir, 1e-6);
        }
    }
}

// Every attempt starts the referee's catch ban anew: the keeper tries
// again only once the ban is surely over.
TEST(Act_Wexa_Goalie, WaitsOutTheCatchBan) {
    Keeper k;
    k.ball_at_keeper();
    ASSERT_TRUE(is_catch(k.step()));
    const int ban = k.w.param().CATCH_BAN_CYCLE();
    for (int i = 1; i <= ban; ++i) {
        EXPECT_FALSE(is_catch(k.step())) << i << " cycles after the attempt";
    }
    EXPECT_TRUE(is_catch(k.step()));
}

// Who kicked last, as the keeper saw it: a history of steps with players
// near the ball (20 m from the keeper) or restarts, then the ball in reach.
// A teammate, or a player who may be one, near the ball makes the next
// catch a back pass; an opponent near it after that, a stoppage, or a
// restart of theirs or a drop ball lifts it.
TEST(Act_Wexa_Goalie, NeverCatchesWhatATeammateKickedLast) {
    enum Kind { Mate, Opp, Both, Unknown_Team, Restart };
    struct Event {
        Kind kind;
        double beyond_reach = 0.0; // distance to the ball beyond the kickable distance
        int level = 0;
        Play_Mode::Mode mode = Play_Mode::Play_On;
        Judgement_Type::Type reason = Judgement_Type::Unknown;
    };
    auto near = [](Kind k, double beyond = -0.5, int level = 0) {
        Event e;
        e.kind = k;
        e.beyond_reach = beyond;
        e.level = level;
        return e;
    };
    auto restart = [](Play_Mode::Mode m, Judgement_Type::Type r = Judgement_Type::Unknown) {
        Event e;
        e.kind = Restart;
        e.mode = m;
        e.reason = r;
        return e;
    };
    const struct {
        const char* name;
        std::vector<Event> history;
        bool catches;
    } cases[] = {
        {"nobody near the ball", {}, true},
        {"a teammate at the ball", {near(Mate)}, false},
        {"a teammate, then an opponent", {near(Mate), near(Opp)}, true},
        {"an opponent, then a teammate", {near(Opp), near(Mate)}, false},
        {"a teammate and an opponent together", {near(Both)}, false},
        {"a player of unknown team", {near(Unknown_Team)}, false},
        {"a teammate seen ten cycles ago", {near(Mate, -0.5, -10)}, true},
        {"a teammate 2 m beyond its reach", {near(Mate, 2.0)}, true},
        {"a teammate 1 m beyond its reach", {near(Mate, 1.0)}, false},
        {"a teammate, then an opponent 0.5 m beyond reach", {near(Mate), near(Opp, 0.5)}, false},
        {"our kick-in",
         {near(Opp), restart(Play_Mode::Our_Kick_In), restart(Play_Mode::Play_On)},
         false},
        {"their kick-in",
         {restart(Play_Mode::Opponent_Kick_In), restart(Play_Mode::Play_On)},
         true},
        {"a teammate, then their free kick",
         {near(Mate), restart(Play_Mode::Opponent_Free_Kick), restart(Play_Mode::Play_On)},
         true},
        {"a drop ball after our kick-in",
         {restart(Play_Mode::Our_Kick_In), restart(Play_Mode::Play_On, Judgement_Type::Drop_Ball)},
         true},
        {"our kick-in, then an opponent",
         {restart(Play_Mode::Our_Kick_In), restart(Play_Mode::Play_On), near(Opp)},
         true},
    };
    const D2_Vector far_ball(-28.0, 0.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Keeper k;
        // Two cycles of the ball alone before the history.
        k.step();
        k.step();
        for (const Event& e : c.history) {
            k.clear_players();
            k.w.ball(far_ball, D2_Vector(-1.0, 0.0));
            if (e.kind == Restart) {
                k.mode(e.mode, e.reason);
            } else {
                const double reach = k.w.param().kickable_distance() + e.beyond_reach;
                const D2_Vector at = far_ball + D2_Vector(0.0, reach);
                if (e.kind == Mate || e.kind == Both) {
                    Hand_Built_World::place(&k.w.teammate(5), at, e.level);
                }
                if (e.kind == Opp || e.kind == Both) {
                    const D2_Vector other_side(at.x(), 2.0 * far_ball.y() - at.y());
                    Hand_Built_World::place(&k.w.opponent(9), other_side, e.level);
                }
                if (e.kind == Unknown_Team) {
                    k.w.add_unknown_player(at, e.level);
                }
            }
            k.step();
        }
        k.clear_players();
        k.ball_at_keeper();
        EXPECT_EQ(is_catch(k.step()), c.catches)
            << "last kicker " << Last_Kicker_Memory::name(k.goalie.last_kicker());
    }
}

// Holding the ball the keeper moves once, towards the side of the area with
// fewer opponents, then kicks once when its teammates have had time to
// spread and it faces the ball; after the kick it waits for the referee's
// answer and kicks again only when that is overdue (the kick missed).
TEST(Act_Wexa_Goalie, PutsACaughtBallBackInPlayWithOneKick) {
    const struct {
        const char* name;
        std::vector<D2_Vector> opponents;
        double spot_y;
    } cases[] = {
        {"nobody near: the ball's side", {}, 12.0},
        {"opponents on the ball's side", {{-30, 15}, {-32, 8}}, -12.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Keeper k;
        k.w.self(D2_Vector(-50.0, 2.0), 0.0);
        k.ball_at_keeper(0.6);
        for (std::size_t i = 0; i < c.opponents.size(); ++i) {
            Hand_Built_World::place(&k.w.opponent(static_cast<int>(i) + 2), c.opponents[i]);
        }
        k.mode(Play_Mode::Our_Free_Kick, Judgement_Type::Goalie_Catch_Ball, S_Side::Our_Side);
        const long start = k.t + 1;
        Soccer_Composite_Command cmd = k.step();
        ASSERT_EQ(cmd.base_type(), Cmd::Move_Command);
        const D2_Vector spot(cmd.base_command().move_x(), cmd.base_command().move_y());
        EXPECT_NEAR(spot.x(), k.w.param().our_penalty_area_line_x() - 1.5, 1e-9);
        EXPECT_NEAR(spot.y(), c.spot_y, 1e-9);
        // The server carries the keeper and the ball there.
        k.w.self(spot, 0.0);
        k.ball_at_keeper(0.6);

        long kick_at = -1;
        for (int i = 0; i < 40 && kick_at < 0; ++i) {
            cmd = k.step();
            EXPECT_NE(cmd.base_type(), Cmd::Move_Command) << "a second move at step " << i;
            if (cmd.base_type() == Cmd::Kick_Command) {
                kick_at = k.t;
            }
        }
        ASSERT_GE(kick_at, 0);
        EXPECT_GE(kick_at - start, Act_Wexa_Goalie::RESTART_WAIT);
        EXPECT_LT(kick_at - start, k.w.param().DROP_BALL_TIME());
        // No answer yet: no second kick while it may still come.
        for (long i = 0; i < Last_Kicker_Memory::RESTART_ANSWER_STEPS; ++i) {
            EXPECT_NE(k.step().base_type(), Cmd::Kick_Command);
        }
        EXPECT_EQ(k.step().base_type(), Cmd::Kick_Command);
    }
}

// Our goal kick: the keeper goes to the ball and kicks it once.  Then,
// with the ball back at its feet (outside the area, where it may not
// catch), it leaves the ball until somebody else has been at it.
TEST(Act_Wexa_Goalie, TakesOurGoalKickOnceAndTouchesTheBallAgainOnlyAfterAnother) {
    Keeper k;
    const D2_Vector corner(-47.0, 9.16);
    k.w.self(corner + D2_Vector(-5.0, 0.0), 0.0);
    k.w.ball(corner, D2_Vector(0.0, 0.0));
    k.mode(Play_Mode::Our_Goal_Kick);
    const Soccer_Composite_Command approach = k.step();
    EXPECT_TRUE(approach.base_type() == Cmd::Dash_Command ||
                approach.base_type() == Cmd::Turn_Command);

    k.w.self(corner + D2_Vector(-0.6, 0.0), 0.0);
    int kicks = 0;
    for (int i = 0; i < 30; ++i) {
        if (k.step().base_type() == Cmd::Kick_Command) {
            ++kicks;
            break;
        }
    }
    ASSERT_EQ(kicks, 1);

    k.mode(Play_Mode::Play_On);
    k.w.self(D2_Vector(-30.0, 0.0), 0.0);
    k.w.ball(D2_Vector(-29.5, 0.0), D2_Vector(0.0, 0.0));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(k.step().base_type(), Cmd::Kick_Command) << i;
    }
    Hand_Built_World::place(&k.w.opponent(9), D2_Vector(-29.0, 0.8));
    EXPECT_EQ(k.step().base_type(), Cmd::Kick_Command);
}

// Without the ball the keeper stands at the goal-guarding point, facing the
// ball; before the kick-off it moves to the front of our goal area.
TEST(Act_Wexa_Goalie, StandsAtTheGuardingPoint) {
    {
        Keeper k;
        k.w.ball(D2_Vector(-20.0, 10.0), D2_Vector(0.0, 0.0));
        k.f.update();
        const D2_Vector point = Act_Wexa_Goalie::guard_point(k.f);
        k.w.self(point, 0.0);
        const Soccer_Composite_Command at = k.step();
        ASSERT_EQ(at.base_type(), Cmd::Turn_Command);
        const double to_ball = (D2_Vector(-20.0, 10.0) - point).theta().degree();
        EXPECT_GT(at.base_command().turn_moment().degree() * to_ball, 0.0) << "turns to the ball";
        // Off its point, facing it: it runs.
        const D2_Vector off = point + D2_Vector(-5.0, 0.0);
        k.w.self(off, 0.0);
        k.f.update();
        k.w.self(off, (Act_Wexa_Goalie::guard_point(k.f) - off).theta().degree());
        EXPECT_EQ(k.step().base_type(), Cmd::Dash_Command);
    }
    {
        Keeper k;
        k.mode(Play_Mode::Before_Kick_Off);
        const Soccer_Composite_Command move = k.step();
        ASSERT_EQ(move.base_type(), Cmd::Move_Command);
        const D2_Vector target(move.base_command().move_x(), move.base_command().move_y());
        EXPECT_NEAR(target.x(), k.w.param().our_goal_area_line_x(), 1e-9);
        EXPECT_NEAR(target.y(), 0.0, 1e-9);
        k.w.self(target, 0.0);
        EXPECT_EQ(k.step().base_type(), Cmd::Turn_Command);
    }
}

} // namespace
