/*
 * Checks what a field player and the sweeper decide in hand-built scenes where the test sets the
 * agent, the ball, the clock and the referee's state itself. A test fills the world through
 * Team_Scene, refreshes it, and then either asks a behaviour for its whole command with action()
 * or calls one of its inner decisions through Df_Probe or a static function. The table tests build
 * a new scene for each row, so nothing a behaviour remembers leaks from one row to the next. The
 * two set piece tests do the opposite and keep one behaviour over several cycles, because its
 * memory of the kick is what they check.
 */
#include "../basic_action/skill_scene.h"
#include "act_vantor_sweeper.h"
#include "act_wexa_df.h"
#include "team_roles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The decisions the ladder takes internally.
struct Df_Probe : Act_Wexa_Df {
    using Act_Wexa_Df::Act_Wexa_Df;
    using Act_Wexa_Df::chase_allowed;
    using Act_Wexa_Df::home_position;
    using Act_Wexa_Df::may_kick;
    using Act_Wexa_Df::may_rest;
    using Act_Wexa_Df::positioning_power;
};

// The agent with a uniform number on today's server (stamina up to 8000,
// 45 back per cycle), in play on, standing at the origin facing +x with
// the ball 10 m ahead; the opponents' offside line at x = 30, ours at -40.
struct Team_Scene : Skill_Scene {
    // Leaves a complete scene, so a test may call a behaviour at once or change the world further.
    // After a change made directly through w, the test has to refresh again, as mode() and
    // next_cycle() do by themselves.
    explicit Team_Scene(int number = 8) {
        // The base scene placed the agent as number 1.
        w.teammate(1) = Hand_Built_World::Player_Info();
        // Has to come before the interface is rebuilt below: the interface picks the own record
        // when it is made, so a later change of number would leave it on the wrong player.
        w.snap->game_state.game_info.self_player_number = number;
        // The kick power rate is read and passed back unchanged, so that only the stamina figures
        // differ from the base scene.
        w.param().overwrite_server_param(w.param().KICK_POWER_RATE(), 8000.0, 45.0);
        w.self(D2_Vector(0.0, 0.0), 0.0).stamina(8000.0).neck(0.0);
        w.snap->offence_line = 30.0;
        w.snap->defence_line = -40.0;
        // The interface picks the agent's own record when it is made.
        f = Field_Recog_Interface(&w);
        refresh();
    }
    // The play mode, started `age` cycles ago for `reason`.
    void mode(Play_Mode::Mode m, long age = 0,
              Judgement_Type::Type reason = Judgement_Type::Unknown,
              S_Side side = S_Side::Unknown) {
        // Both start times are counted back from the current clock, so set the time before calling
        // this: an age of 30 at cycle t gives a start at t - 30. Leaving out reason and side
        // overwrites an earlier judgement with Unknown.
        w.play_mode(m);
        w.snap->game_state.play_mode_start_time = static_cast<int32_t>(w.time() - age);
        w.snap->game_state.last_judgement_time = static_cast<int32_t>(w.time() - age);
        w.snap->game_state.last_judgement.type = reason;
        w.snap->game_state.last_judgement.side = side;
        refresh();
    }
    // Moves the clock on by one and refreshes. The command the agent gave last is not carried out
    // here, so a kicked ball stays where the test put it unless the test moves it.
    void next_cycle() {
        w.time(w.time() + 1);
        refresh();
    }
};

// What a command is compared with. Not_Kick is the loose one: it accepts any body command except a
// kick, for cases where only leaving the ball alone matters. The values also index the names in
// kind_name, so keep both in the same order.
enum Kind { Move, Turn, Kick, Not_Kick };

const char* kind_name(Kind k) {
    static const char* const names[] = {"move", "turn", "kick", "no kick"};
    return names[k];
}

// Looks at the base type alone; the power, angle or target of the command is not compared.
bool is(Kind k, const Soccer_Composite_Command& c) {
    switch (k) {
    case Move:
        return c.base_type() == Soccer_Command::Move_Command;
    case Turn:
        return c.base_type() == Soccer_Command::Turn_Command;
    case Kick:
        return c.base_type() == Soccer_Command::Kick_Command;
    case Not_Kick:
    default:
        return c.base_type() != Soccer_Command::Kick_Command;
    }
}

// Play mode x situation -> the kind of command the ladder gives.
TEST(Act_Wexa_Df, Ladder) {
    // The lines are 33 m apart, and the midfield role stands halfway: 16.5 m ahead of -34. The
    // rows at 0.9 m and 1.0 m from this point fix the edge: strictly inside 1 m the player turns,
    // at 1 m it still moves.
    const D2_Vector MF_KICK_OFF(-17.5, 0.0); // (-1 + 34) x 0.5 - 34
    const struct {
        const char* name;
        int number;
        Play_Mode::Mode mode;
        long age;
        Judgement_Type::Type reason;
        S_Side side;
        bool pending;
        D2_Vector self;
        D2_Vector ball; // (99, 99): not known
        Kind expected;
    } cases[] = {
        {"kick-off: far from the point",
         8,
         Play_Mode::Before_Kick_Off,
         0,
         Judgement_Type::Unknown,
         S_Side::Unknown,
         false,
         {0.0, 20.0},
         {0.0, 0.0},
         Move},
        {"kick-off: 0.9 m from it",
         8,
         Play_Mode::Before_Kick_Off,
         0,
         Judgement_Type::Unknown,
         S_Side::Unknown,
         false,
         MF_KICK_OFF + D2_Vector(0.0, 0.9),
         {0.0, 0.0},
         Turn},
        {"kick-off: 1 m from it",
         8,
         Play_Mode::Before_Kick_Off,
         0,
         Judgement_Type::Unknown,
         S_Side::Unknown,
         false,
         MF_KICK_OFF + D2_Vector(0.0, 1.0),
         {0.0, 0.0},
         Move},
        {"their free kick",
         8,
         Play_Mode::Opponent_Free_Kick,
         0,
         Judgement_Type::Unknown,
         S_Side::Unknown,
         false,
         {0.0, 0.0},
         {0.5, 0.0},
         Turn},
        {"their kick-off",
         8,
         Play_Mode::Opponent_Kick_Off,
         0,
         Judgement_Type::Unknown,
         S_Side::Unknown,
         false,
         {-10.0, 0.0},
         {0.0, 0.0},
         Turn},
        {"ball lost",
         8,
         Play_Mode::Play_On,
         0,
         Judgement_Type::Unknown,
         S_Side::Unknown,
         false,
         {0.0, 0.0},
         {99.0, 99.0},
         Turn},
        {"play on: shot",
         8,
         Play_Mode::Play_On,
         0,
         Judgement_Type::Unknown,
         S_Side::Unknown,
         false,
         {40.0, 0.0},
         {40.5, 0.0},
         Kick},
        {"our kick-in",
         8,
         Play_Mode::Our_Kick_In,
         0,
         Judgement_Type::Unknown,
         S_Side::Unknown,
         false,
         {0.0, -33.5},
         {0.0, -34.0},
         Kick},
        {"our kick-in, not yet announced",
         8,
         Play_Mode::Our_Kick_In,
         0,
         Judgement_Type::Foul,
         S_Side::Opponent_Side,
         true,
         {0.0, -33.5},
         {0.0, -34.0},
         Not_Kick},
        {"their kick-in",
         8,
         Play_Mode::Opponent_Kick_In,
         0,
         Judgement_Type::Unknown,
         S_Side::Unknown,
         false,
         {0.0, -33.5},
         {0.0, -34.0},
         Not_Kick},
        {"our indirect free kick",
         8,
         Play_Mode::Our_Indirect_Free_Kick,
         0,
         Judgement_Type::Catch_Fault,
         S_Side::Opponent_Side,
         false,
         {40.0, 0.0},
         {40.5, 0.0},
         Kick},
        {"our goal kick: field player",
         3,
         Play_Mode::Our_Goal_Kick,
         0,
         Judgement_Type::Unknown,
         S_Side::Unknown,
         false,
         {-47.5, 9.16},
         {-47.0, 9.16},
         Not_Kick},
        {"our goal kick left 30 cycles",
         3,
         Play_Mode::Our_Goal_Kick,
         30,
         Judgement_Type::Unknown,
         S_Side::Unknown,
         false,
         {-47.5, 9.16},
         {-47.0, 9.16},
         Kick},
        {"our goal kick: goalkeeper",
         1,
         Play_Mode::Our_Goal_Kick,
         0,
         Judgement_Type::Unknown,
         S_Side::Unknown,
         false,
         {-47.5, 9.16},
         {-47.0, 9.16},
         Kick},
        {"our goalkeeper's free kick",
         3,
         Play_Mode::Our_Free_Kick,
         0,
         Judgement_Type::Goalie_Catch_Ball,
         S_Side::Our_Side,
         false,
         {-45.5, 0.0},
         {-45.0, 0.0},
         Not_Kick},
        {"our free kick",
         3,
         Play_Mode::Our_Free_Kick,
         0,
         Judgement_Type::Foul,
         S_Side::Opponent_Side,
         false,
         {-45.5, 0.0},
         {-45.0, 0.0},
         Kick},
    };
    // Each row asks a new behaviour for its first command, so the guard that follows a set piece
    // kick cannot be on from an earlier row.
    for (const auto& c : cases) {
        Team_Scene s(c.number);
        // Wearing number 1 is not enough to be the goalkeeper: the world has to name it as well.
        // The row where the goalkeeper takes our goal kick depends on this.
        if (c.number == 1) {
            s.w.snap->our_team_goalie_number = 1;
        }
        s.w.self(c.self, 0.0);
        // 99 lies far outside the field, whose goal lines are at 52.5, so no real ball position
        // can be taken for the marker.
        if (c.ball.x() > 90.0) {
            s.w.ball_unknown();
        } else {
            s.w.ball(c.ball, D2_Vector(0.0, 0.0));
        }
        s.mode(c.mode, c.age, c.reason, c.side);
        // Set after mode(), which has already refreshed, so the flag needs the second refresh
        // below to be seen.
        s.w.snap->game_state.restart_pending = c.pending;
        s.refresh();
        // The role is the one that belongs to the number, so number 1 runs here as a field player
        // with the role "Goalie", not as the goalkeeper's own behaviour.
        Act_Wexa_Df df(s.f, Team_Roles::default_role(c.number));
        const Soccer_Composite_Command command = df.action();
        EXPECT_TRUE(is(c.expected, command)) << c.name << ": expected " << kind_name(c.expected)
                                             << ", got body command " << command.base_type();
    }
}

// After a set piece's kick the taker leaves the ball alone until somebody
// else can play it, or until it is clear that the kick missed.
TEST(Act_Wexa_Df, SetPieceTakerTouchesTheBallOnce) {
    // The taker stands half a metre from the ball and faces it, so the kick is possible in every
    // cycle. When no kick comes later, it is the guard that holds it back and not the distance.
    Team_Scene s(8);
    s.w.self(D2_Vector(0.0, -33.5), 90.0);
    s.w.ball(D2_Vector(0.0, -33.0), D2_Vector(0.0, 0.0));
    s.mode(Play_Mode::Our_Kick_In);
    // One object has to live through the whole test: a new one would know nothing of the kick and
    // could kick again at once.
    Df_Probe df(s.f, "MF");
    ASSERT_EQ(df.action().base_type(), Soccer_Command::Kick_Command);

    // Play on; the ball still at the taker's foot.
    for (int i = 0; i < 5; ++i) {
        s.next_cycle();
        // The age grows with the clock, so play on keeps one fixed start. If the kick was at cycle
        // t, i = 0 gives t + 1 - 0 and i = 4 gives t + 5 - 4, both t + 1.
        s.mode(Play_Mode::Play_On, i);
        EXPECT_NE(df.action().base_type(), Soccer_Command::Kick_Command) << i;
        // Asked after action(), so it shows the state of the guard that this cycle's decision
        // used.
        EXPECT_FALSE(df.may_kick()) << i;
    }

    // A teammate can play it: the guard is off.
    Hand_Built_World::place(&s.w.teammate(7), D2_Vector(0.8, -33.0));
    s.next_cycle();
    // The command itself is not checked, because with a teammate at the ball something other than
    // a kick may be the better choice. The test only wants the permission back.
    df.action();
    EXPECT_TRUE(df.may_kick());
}

// The counterpart of the test above: the mode stays our kick-in, so the guard has to end by
// waiting alone. Without that end the taker would stand at a dead ball.
TEST(Act_Wexa_Df, SetPieceKickThatMissedIsTakenAgain) {
    Team_Scene s(8);
    s.w.self(D2_Vector(0.0, -33.5), 90.0);
    s.w.ball(D2_Vector(0.0, -33.0), D2_Vector(0.0, 0.0));
    s.mode(Play_Mode::Our_Kick_In);
    Act_Wexa_Df df(s.f, "MF");
    ASSERT_EQ(df.action().base_type(), Soccer_Command::Kick_Command);
    // No play on follows: the referee did not see a kick.
    for (long i = 1; i < Set_Piece_Guard::PLAY_ON_WAIT; ++i) {
        s.next_cycle();
        EXPECT_NE(df.action().base_type(), Soccer_Command::Kick_Command) << i;
    }
    s.next_cycle();
    EXPECT_EQ(df.action().base_type(), Soccer_Command::Kick_Command);
}

// Who runs for the ball: the first of our team, a defender leaving an
// equally fast teammate to go; nobody at the opponents' restarts; our goal
// kick left to the goalkeeper; a ball far up-field only with no opponent as
// fast; at our set pieces others help when the first does not come.
TEST(Act_Wexa_Df, Chase) {
    // A step count of -1 stands for a player who does not reach the ball or is not known. For a
    // ball up-field in play on, one step ahead of the opponent is too little (15 against 16 is
    // refused), two are enough (15 against 17), and an unknown opponent also means no. At our
    // waiting kick-in, the second player goes with 12 steps but not with 14, and only from an age
    // of 30: at 29 the same 12 steps are refused.
    const struct {
        const char* name;
        const char* role;
        Play_Mode::Mode mode;
        long age;
        D2_Vector ball;
        long self_step, mate_step, opp_step;
        bool expected;
    } cases[] = {
        {"first", "MF", Play_Mode::Play_On, 0, {3, 0}, 3, 5, 8, true},
        {"tie, non-defender", "MF", Play_Mode::Play_On, 0, {3, 0}, 3, 3, 8, true},
        {"tie, defender", "-SB", Play_Mode::Play_On, 0, {3, 0}, 3, 3, 8, false},
        {"defender one ahead", "-SB", Play_Mode::Play_On, 0, {3, 0}, 3, 4, 8, true},
        {"second", "MF", Play_Mode::Play_On, 0, {3, 0}, 4, 3, 8, false},
        {"alone", "MF", Play_Mode::Play_On, 0, {3, 0}, 3, -1, 8, true},
        {"cannot reach", "MF", Play_Mode::Play_On, 0, {3, 0}, -1, -1, -1, false},
        {"up-field, opponent as fast", "MF", Play_Mode::Play_On, 0, {15, 0}, 15, 20, 16, false},
        {"up-field, opponent slower", "MF", Play_Mode::Play_On, 0, {15, 0}, 15, 20, 17, true},
        {"up-field, no opponent known", "MF", Play_Mode::Play_On, 0, {15, 0}, 15, 20, -1, false},
        {"up-field at our kick-in", "MF", Play_Mode::Our_Kick_In, 0, {15, 0}, 15, 20, -1, true},
        {"their kick-in", "MF", Play_Mode::Opponent_Kick_In, 0, {3, 0}, 3, 5, 8, false},
        {"their corner", "MF", Play_Mode::Opponent_Corner_Kick, 0, {3, 0}, 3, 5, 8, false},
        {"their goal kick", "MF", Play_Mode::Opponent_Goal_Kick, 0, {3, 0}, 3, 5, 8, false},
        {"our goal kick", "MF", Play_Mode::Our_Goal_Kick, 0, {3, 0}, 3, 5, 8, false},
        {"our goal kick left 30 cycles", "MF", Play_Mode::Our_Goal_Kick, 30, {3, 0}, 3, 5, 8, true},
        {"our kick-in, second", "MF", Play_Mode::Our_Kick_In, 29, {3, 0}, 12, 3, 8, false},
        {"our kick-in waiting, second", "MF", Play_Mode::Our_Kick_In, 30, {3, 0}, 12, 3, 8, true},
        {"our kick-in waiting, far", "MF", Play_Mode::Our_Kick_In, 30, {3, 0}, 14, 3, 8, false},
    };
    for (const auto& c : cases) {
        Team_Scene s(8);
        s.w.ball(c.ball, D2_Vector(0.0, 0.0));
        s.mode(c.mode, c.age);
        Df_Probe df(s.f, c.role);
        // The steps are written by hand in the order self, teammate, opponent, so the rows test
        // the rule alone and not the calculation of who reaches the ball when.
        const Act_Wexa_Df::Access a{c.self_step, c.mate_step, c.opp_step, c.ball};
        EXPECT_EQ(df.chase_allowed(a), c.expected) << c.name;
    }
}

// The dash power of the run to the formation point, for today's stamina
// maximum of 8000: the figures written for 3500 scale by 8000 / 3500.
TEST(Act_Wexa_Df, StaminaCaps) {
    // About 2.286, so the limit written as 2500 lies near 5714 today. The rows take one unit on
    // either side of a limit before scaling, for example 2501 x K = 5716.6 and 2499 x K = 5712.
    const double K = 8000.0 / 3500.0;
    // The agent stands at the origin facing +x, so {10, 0} is a run straight ahead and {0, 10} one
    // to the side. Low stamina cuts the run ahead hardest: below 1500 it gets 15, the run sideways
    // 45. A ball near our goal eases the cut, from 30 to 75 below 2500 and from 15 to 45 below
    // 1500. The value low is no lower bound of power: several rows have 15 to 30 beside a low of
    // 45.
    const struct {
        const char* name;
        double stamina;
        D2_Vector pos;
        double ball_x;
        double power, low;
    } cases[] = {
        {"full, ahead", 8000, {10, 0}, 0, 75, 75},
        {"above 2500, ahead", 2501 * K, {10, 0}, 0, 75, 45},
        {"below 2500, ahead", 2499 * K, {10, 0}, 0, 30, 45},
        {"below 2000, ahead", 1999 * K, {10, 0}, 0, 25, 45},
        {"below 1500, ahead", 1499 * K, {10, 0}, 0, 15, 45},
        {"below 1500, sideways", 1499 * K, {0, 10}, 0, 45, 45},
        {"below 2500, sideways", 2499 * K, {0, 10}, 0, 75, 45},
        {"below 2500, ball 20 m ahead", 2499 * K, {0, 10}, 21, 30, 45},
        {"below 2500, ahead, ball near our goal", 2499 * K, {10, 0}, -36, 75, 45},
        {"below 1500, ahead, ball near our goal", 1499 * K, {10, 0}, -36, 45, 45},
    };
    for (const auto& c : cases) {
        Team_Scene s(8);
        s.w.stamina(c.stamina);
        s.refresh();
        Df_Probe df(s.f, "MF");
        const Act_Wexa_Df::Access a{-1, -1, -1, D2_Vector(c.ball_x, 0.0)};
        // No row expects zero, so an output left unwritten fails the test.
        double power = 0.0;
        double low = 0.0;
        df.positioning_power(c.pos, a, &power, &low);
        EXPECT_DOUBLE_EQ(power, c.power) << c.name;
        EXPECT_DOUBLE_EQ(low, c.low) << c.name;
    }
}

// The rest: at the stamina from which a dash no longer gets full power
// (0.3 x 8000 + 100), with the ball away from our goal, not as the taker
// of our set piece.
TEST(Act_Wexa_Df, Rest) {
    // The limit is 0.3 x 8000 + 100 = 2500 and belongs to the rest: 2500 rests, 2501 does not. The
    // other rows stay at 2500 and change one condition at a time, so a failure points to that
    // condition.
    const struct {
        const char* name;
        double stamina;
        double ball_x;
        Play_Mode::Mode mode;
        bool expected;
    } cases[] = {
        {"tired, ball away", 2500, -20, Play_Mode::Play_On, true},
        {"tired, ball near our goal", 2500, -40, Play_Mode::Play_On, false},
        {"fresh enough", 2501, -20, Play_Mode::Play_On, false},
        {"tired, our kick-in", 2500, -20, Play_Mode::Our_Kick_In, false},
        {"tired, their kick-in", 2500, -20, Play_Mode::Opponent_Kick_In, true},
    };
    for (const auto& c : cases) {
        Team_Scene s(8);
        s.w.stamina(c.stamina);
        s.mode(c.mode);
        Df_Probe df(s.f, "MF");
        const Act_Wexa_Df::Access a{-1, -1, -1, D2_Vector(c.ball_x, 0.0)};
        EXPECT_EQ(df.may_rest(a), c.expected) << c.name;
    }
}

// The formation's lines follow the predicted ball.
TEST(Act_Wexa_Df, FormationLines) {
    // The front line runs 30 m ahead of the ball: -44 gives -14 and -10 gives 20. It is held back
    // where that goes too far: a ball at 20 would give 50, but the scene's offence line keeps it
    // at 30. In the last row -60 + 30 = -30 would fall behind the back line at -20, so the front
    // stops at -20 and the two lines never cross.
    const struct {
        const char* name;
        double ball_x;
        Play_Mode::Mode mode;
        double front, back;
    } cases[] = {
        {"ball at -44", -44, Play_Mode::Play_On, -14, -49},
        {"ball at -46", -46, Play_Mode::Play_On, -16, -45},
        {"ball at -10", -10, Play_Mode::Play_On, 20, -25},
        {"ball at 20", 20, Play_Mode::Play_On, 30, -15},
        {"ball at 40", 40, Play_Mode::Play_On, 52.5, 0},
        {"our goal kick", -47, Play_Mode::Our_Goal_Kick, -17, -20},
        {"behind our back line", -60, Play_Mode::Our_Goal_Kick, -20, -20},
    };
    for (const auto& c : cases) {
        Team_Scene s(8);
        s.mode(c.mode);
        double front = 0.0;
        double back = 0.0;
        // The predicted point is passed in and the scene's own ball is not moved, so the lines
        // have to follow the argument.
        Act_Wexa_Df::formation_lines(s.f, D2_Vector(c.ball_x, 0.0), &front, &back);
        EXPECT_DOUBLE_EQ(front, c.front) << c.name;
        EXPECT_DOUBLE_EQ(back, c.back) << c.name;
    }
}

// The home point: the role's place between the lines, half the ball's y,
// behind the offence line, 2 m inside the touch lines, and within 24 m of
// the middle near the ball at the opponents' kick-ins.
TEST(Act_Wexa_Df, HomePosition) {
    // Worked from the lines of the test above. With the ball at x = 0 they are 30 and -25, so the
    // midfield rate 0.5 gives -25 + 0.5 x 55 = 2.5. A forward's 0.95 would give 27.25 but is held
    // at 24, 6 m behind the offence line at 30. With the ball at -20 the lines are 10 and -25, and
    // -25 + 0.95 x 35 = 8.25 needs no limit. An unknown role has rate 0 and stands on the back
    // line.
    const struct {
        const char* name;
        const char* role;
        Play_Mode::Mode mode;
        D2_Vector ball_point;
        D2_Vector expected;
    } cases[] = {
        {"midfield, ball at the centre", "MF", Play_Mode::Play_On, {0, 0}, {2.5, 0}},
        {"wide, ball wide", "+FW", Play_Mode::Play_On, {0, 30}, {24, 32}},
        {"wide, ball wide on the other side", "-SFW", Play_Mode::Play_On, {0, -30}, {24, -32}},
        {"forward behind the offence line", "FW", Play_Mode::Play_On, {20, 0}, {24, 0}},
        {"their kick-in near", "+MF", Play_Mode::Opponent_Kick_In, {0, 34}, {2.5, 24}},
        {"their kick-in far", "+FW", Play_Mode::Opponent_Kick_In, {-20, 34}, {8.25, 32}},
        {"unknown role", "sweeper", Play_Mode::Play_On, {0, 0}, {-25, 0}},
    };
    for (const auto& c : cases) {
        Team_Scene s(8);
        // The same point goes into the world and into the access below, so the result does not
        // depend on which of them is read.
        s.w.ball(c.ball_point, D2_Vector(0.0, 0.0));
        s.mode(c.mode);
        Df_Probe df(s.f, c.role);
        const Act_Wexa_Df::Access a{-1, -1, -1, c.ball_point};
        const D2_Vector home = df.home_position(a);
        // Compared with a tolerance because products such as 0.95 x 35 are not exact in floating
        // point.
        EXPECT_NEAR(home.x(), c.expected.x(), 1e-9) << c.name;
        EXPECT_NEAR(home.y(), c.expected.y(), 1e-9) << c.name;
    }
}

// Roles and uniform numbers give the rates of the formation.
TEST(Act_Wexa_Df, BasePositionRate) {
    // A known role decides whatever the number, an empty role falls back to the number, and a role
    // that is not known gives zero for both rates even though number 8 has a place of its own. The
    // two sides are not mirror images: +SFW has 0.325 across where -SFW has -0.75, so neither can
    // be had by changing the sign.
    const struct {
        const char* role;
        int number;
        double x, y;
    } cases[] = {
        {"+FW", 8, 0.95, 0.75}, {"+SFW", 8, 0.95, 0.325}, {"-SFW", 8, 0.95, -0.75},
        {"sweeper", 8, 0, 0},   {"", 7, 0.5, 0.55},       {"", 2, 0, -0.45},
    };
    for (const auto& c : cases) {
        Team_Scene s(c.number);
        Act_Wexa_Df df(s.f, c.role);
        // Starts at a value no row expects, so the rows with zero prove that zero was really
        // written.
        double x = -1.0;
        double y = -1.0;
        df.base_position_rate(&x, &y);
        EXPECT_DOUBLE_EQ(x, c.x) << c.role << " " << c.number;
        EXPECT_DOUBLE_EQ(y, c.y) << c.role << " " << c.number;
    }
}

// Before either kick-off every player of the shape stands in our half, out
// of the centre circle and at least 2 m from every teammate; our kick-off
// taker stands at the ball.
TEST(Act_Wexa_Df, KickOffPositions) {
    // Both kick-offs are needed because the taker's place changes with them. The list of points is
    // made anew for each, so players of one shape are not measured against those of the other.
    for (bool ours : {true, false}) {
        std::vector<D2_Vector> points;
        for (int n = 1; n <= 11; ++n) {
            Team_Scene s(n);
            s.mode(Play_Mode::Before_Kick_Off);
            s.w.time(0);
            // At time 0 with no goal judged, the left team kicks off, so the side alone decides
            // whether the kick-off is ours.
            s.w.snap->game_state.game_info.our_side =
                ours ? S_Side_LR::Left_Side : S_Side_LR::Right_Side;
            s.refresh();
            const std::string role = Team_Roles::default_role(n);
            D2_Vector p;
            // The sweeper does not take its place from the formation, so its point comes from its
            // own post, here for a ball on the centre spot.
            if (role == Team_Roles::SWEEPER_ROLE) {
                p = Act_Vantor_Sweeper::post(s.w.param(), Act_Vantor_Sweeper::Normal,
                                             D2_Vector(0.0, 0.0), false);
            } else {
                p = Act_Wexa_Df(s.f, role).get_position();
            }
            // The taker is the one exception to the limits below, and only at our kick-off; at
            // theirs the same player has to keep out of the circle like the rest. The 0.3 m margin
            // keeps the ball well within its reach, and a negative x keeps it in our half.
            if (ours && role == Team_Roles::KICK_OFF_TAKER_ROLE) {
                EXPECT_LT(p.r(), s.w.param().kickable_distance() - 0.3) << n;
                EXPECT_LT(p.x(), 0.0) << n;
            } else {
                EXPECT_LE(p.x(), -1.0) << n << (ours ? " ours" : " theirs");
                // The centre circle's 9.15 m and 1 m to spare. The tiny tolerance lets a point
                // placed exactly on that limit pass despite rounding.
                EXPECT_GE(p.r(), 9.15 + 1.0 - 1e-9) << n << (ours ? " ours" : " theirs");
                EXPECT_LE(std::fabs(p.y()), 32.0) << n;
            }
            // Compares with the lower numbers only, which covers each pair once. The point is
            // added afterwards, so it never meets itself, and index i belongs to number i + 1. The
            // taker is included.
            for (std::size_t i = 0; i < points.size(); ++i) {
                EXPECT_GE((points[i] - p).r(), 2.0) << "numbers " << i + 1 << " and " << n;
            }
            points.push_back(p);
        }
    }
}

// Whose kick-off is next: the left team's in the first half, the right
// team's in the second, after a goal the team that conceded.
TEST(Act_Wexa_Df, OurKickOffNext) {
    // A goal outranks the half: the right team at time 0 has no kick-off by the first rule, but
    // gets it in the last row because the opponents scored.
    const struct {
        S_Side_LR::Side side;
        long time;
        Judgement_Type::Type reason;
        S_Side scorer;
        bool expected;
    } cases[] = {
        {S_Side_LR::Left_Side, 0, Judgement_Type::Unknown, S_Side::Unknown, true},
        {S_Side_LR::Right_Side, 0, Judgement_Type::Unknown, S_Side::Unknown, false},
        {S_Side_LR::Left_Side, 3000, Judgement_Type::Half_Time, S_Side::Unknown, false},
        {S_Side_LR::Right_Side, 3000, Judgement_Type::Half_Time, S_Side::Unknown, true},
        {S_Side_LR::Left_Side, 158, Judgement_Type::Goal, S_Side::Our_Side, false},
        {S_Side_LR::Left_Side, 158, Judgement_Type::Goal, S_Side::Opponent_Side, true},
        {S_Side_LR::Right_Side, 0, Judgement_Type::Goal, S_Side::Opponent_Side, true},
    };
    for (const auto& c : cases) {
        Team_Scene s(8);
        // The clock is set before mode(), which dates the judgement from it.
        s.w.time(c.time);
        s.w.snap->game_state.game_info.our_side = c.side;
        s.mode(Play_Mode::Before_Kick_Off, 0, c.reason, c.scorer);
        EXPECT_EQ(Act_Wexa_Df::our_kick_off_next(s.f), c.expected)
            << c.side << " " << c.time << " " << c.reason;
    }
}

// The free radii count the players whose position is usable, never the
// agent itself nor a player never seen.
TEST(Act_Wexa_Df, FreeRadius) {
    Team_Scene s(8);
    const double diagonal = s.w.param().field_diagonal_length();
    const D2_Vector p(10.0, 0.0);
    // With no usable player to measure to, the result is the field's diagonal: large, but still a
    // finite number that can be compared.
    EXPECT_DOUBLE_EQ(Act_Wexa_Df::get_teammate_free_radius(s.f, p), diagonal);
    EXPECT_DOUBLE_EQ(Act_Wexa_Df::get_opponent_free_radius(s.f, p), diagonal);

    // The agent stands nearer to p than anybody else, so a radius of 1 would show that it was
    // counted by mistake.
    s.w.self(p + D2_Vector(1.0, 0.0), 0.0);                              // the agent
    Hand_Built_World::place(&s.w.teammate(3), p + D2_Vector(0, 2), -41); // stale
    Hand_Built_World::place(&s.w.teammate(4), p + D2_Vector(0, 6), -40);
    s.w.add_unknown_teammate(p + D2_Vector(0, -5), 0);
    Hand_Built_World::place(&s.w.opponent(2), p + D2_Vector(3, 0), -50); // stale
    Hand_Built_World::place(&s.w.opponent(5), p + D2_Vector(8, 0), 0);
    s.w.add_unknown_player(p + D2_Vector(-7, 0), -3);
    s.refresh();
    // Counting the stale teammate 3 would give 2, so the answer is the unknown teammate at 5 m. On
    // the other side the stale opponent would give 3; the player whose team is not known, at 7 m,
    // counts as an opponent and beats number 5 at 8 m.
    EXPECT_DOUBLE_EQ(Act_Wexa_Df::get_teammate_free_radius(s.f, p), 5.0);
    EXPECT_DOUBLE_EQ(Act_Wexa_Df::get_opponent_free_radius(s.f, p), 7.0);
}

// Opponents beyond p on lines from the ball within 20 degrees: passes to
// them run past p.
TEST(Act_Wexa_Df, PassCutCount) {
    // The ball is at the origin and p straight ahead, so an opponent's angle off the line follows
    // from y / x: (20, 3) is about 8.5 degrees off and counts. Each of the others that do not
    // count breaks one condition only, and an opponent without a number counts like a known one.
    Team_Scene s(8);
    const D2_Vector ball(0.0, 0.0);
    const D2_Vector p(10.0, 0.0);
    Hand_Built_World::place(&s.w.opponent(2), D2_Vector(20.0, 3.0), 0);   // counts
    Hand_Built_World::place(&s.w.opponent(3), D2_Vector(20.0, 9.0), 0);   // 24 degrees off
    Hand_Built_World::place(&s.w.opponent(4), D2_Vector(5.0, 0.0), 0);    // nearer the ball
    Hand_Built_World::place(&s.w.opponent(5), D2_Vector(30.0, 0.0), -41); // stale
    s.w.add_unknown_opponent(D2_Vector(40.0, 0.0), 0);                    // counts
    s.w.add_unknown_opponent(D2_Vector(61.0, 0.0), 0);                    // beyond 60 m
    s.refresh();
    EXPECT_EQ(Act_Wexa_Df::get_pass_cut_count(s.f, p, ball), 2);
}

// The sweeper's post.
TEST(Act_Vantor_Sweeper, Post) {
    // The x is 1 m in front of our goal line at -52.5 in every row. The normal type stands on the
    // side of the goal away from the ball, with a ball at y = 0 treated like one at positive y,
    // and off_line swaps that side. The two fixed types stand at 4 or -4 even with the ball on the
    // other side.
    const SServer_Param param;
    const struct {
        Act_Vantor_Sweeper::Type type;
        double ball_y;
        bool off_line;
        double y;
    } cases[] = {
        {Act_Vantor_Sweeper::Normal, 10, false, -1.75},
        {Act_Vantor_Sweeper::Normal, -10, false, 1.75},
        {Act_Vantor_Sweeper::Normal, 0, false, -1.75},
        {Act_Vantor_Sweeper::Normal, 10, true, 1.75},
        {Act_Vantor_Sweeper::Normal, -10, true, -1.75},
        {Act_Vantor_Sweeper::Positive_Side, -10, false, 4},
        {Act_Vantor_Sweeper::Negative_Side, 10, false, -4},
    };
    for (const auto& c : cases) {
        const D2_Vector p =
            Act_Vantor_Sweeper::post(param, c.type, D2_Vector(-40.0, c.ball_y), c.off_line);
        EXPECT_DOUBLE_EQ(p.x(), -51.5) << c.type << " " << c.ball_y << " " << c.off_line;
        EXPECT_DOUBLE_EQ(p.y(), c.y) << c.type << " " << c.ball_y << " " << c.off_line;
    }
}

// The sweeper plays only in its modes, and with the ball at its foot
// clears it (a single kick at our set pieces).
TEST(Act_Vantor_Sweeper, Modes) {
    // The first three rows put the ball within reach and still expect a turn, so it is the mode
    // that stops the kick. In play on the mode allows it, and the distance decides: a kick at 1.0
    // m, none at 1.05 m.
    const struct {
        Play_Mode::Mode mode;
        double ball_distance;
        Kind expected;
    } cases[] = {
        {Play_Mode::Our_Goal_Kick, 0.5, Turn},          {Play_Mode::Opponent_Free_Kick, 0.5, Turn},
        {Play_Mode::Opponent_Kick_In, 0.5, Turn},       {Play_Mode::Play_On, 1.0, Kick},
        {Play_Mode::Play_On, 1.05, Not_Kick},           {Play_Mode::Our_Free_Kick, 0.5, Kick},
        {Play_Mode::Our_Indirect_Free_Kick, 0.5, Kick},
    };
    for (const auto& c : cases) {
        Team_Scene s(2);
        s.w.self(D2_Vector(-45.0, 0.0), 0.0);
        // The ball lies straight ahead of the sweeper, so ball_distance is exactly the gap between
        // their centres.
        s.w.ball(D2_Vector(-45.0 + c.ball_distance, 0.0), D2_Vector(0.0, 0.0));
        s.mode(c.mode);
        Act_Vantor_Sweeper sweeper(s.f, Act_Vantor_Sweeper::Normal);
        const Soccer_Composite_Command command = sweeper.action();
        EXPECT_TRUE(is(c.expected, command))
            << Play_Mode(c.mode).name() << " " << c.ball_distance << ": expected "
            << kind_name(c.expected) << ", got " << command.base_type();
    }
}

} // namespace
