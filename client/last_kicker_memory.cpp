/*
 * Keeps a running judgement of who last kicked the ball, drawn from play mode changes, kicks the
 * agent reports through self_kicked(), and players seen close to the ball. In play, update()
 * applies these in that order within one step, so what is seen near the ball overrides the other
 * two. While play is stopped no kicker is held, and only a recent kick by the agent is carried
 * over to the restart.
 */
#include "last_kicker_memory.h"

#include "player_set.h"

const double Last_Kicker_Memory::TEAMMATE_MARGIN = 0.5;
const double Last_Kicker_Memory::TEAMMATE_MARGIN_RATE = 0.04;
const double Last_Kicker_Memory::OPPONENT_MARGIN = 0.1;

Last_Kicker_Memory::Last_Kicker_Memory()
    : kicker(Nobody), mode(Play_Mode::Unknown), mode_start(-1), self_kick_time(-1) {}

const char* Last_Kicker_Memory::name(Kicker k) {
    switch (k) {
    case Self:
        return "self";
    case Teammate:
        return "teammate";
    case Opponent:
        return "opponent";
    default:
        return "nobody";
    }
}

void Last_Kicker_Memory::self_kicked(long time) {
    self_kick_time = time;
}

Last_Kicker_Memory::Kicker
Last_Kicker_Memory::restart_kicker(const Play_Mode& previous, long previous_start,
                                   const Server_Raw_Whistle_Info& reason) const {
    if (reason.type == Judgement_Type::Drop_Ball) {
        return Nobody;
    }
    if (previous.our_set_play()) {
        // A kick counts for this restart only if it was sent after the restart began: with a start
        // at step 90, a kick at 95 gives Self, one at 80 gives Teammate.
        return self_kick_time >= 0 && self_kick_time >= previous_start ? Self : Teammate;
    }
    if (previous.opponent_set_play()) {
        return Opponent;
    }
    return Nobody;
}

Last_Kicker_Memory::Kicker Last_Kicker_Memory::near_ball(const Field_Recog_Interface& f) {
    const Ball_Reference& b = f.ball();
    if (!b.coordinate().accuracy_check(BALL_ACCURACY)) {
        return Nobody;
    }
    const D2_Vector& ball = b.coordinate();
    // For a ball 20 away the margin is 0.5 + 0.04 * 20 = 1.3.
    const double teammate_margin =
        TEAMMATE_MARGIN + TEAMMATE_MARGIN_RATE * (ball - f.self().coordinate()).r();
    bool teammate = false;
    bool opponent = false;
    const Player_Set others = f.player_set(new All_Player_Except_Self_Predicate());
    for (const Player_Reference& p : others) {
        const Soccer_Object_Reference::D2_Vector_with_Accuracy& c = p.coordinate();
        const double reach = (c - ball).r() - p.param().kickable_distance();
        if (p.side() == S_Side::Opponent_Side) {
            opponent =
                opponent || (c.accuracy_check(OPPONENT_ACCURACY) && reach <= OPPONENT_MARGIN);
        } else {
            // Our players and players of unknown team.
            teammate =
                teammate || (c.accuracy_check(TEAMMATE_ACCURACY) && reach <= teammate_margin);
        }
    }
    if (teammate) {
        return Teammate;
    }
    return opponent ? Opponent : Nobody;
}

void Last_Kicker_Memory::update(const Field_Recog_Interface& f) {
    const long now = f.current_time().main_step();
    const Play_Mode_Reference pm = f.play_mode();
    const Play_Mode m = pm.mode();
    const long start = pm.start_time();
    if (m != mode || start != mode_start) {
        // The members still describe the previous mode here, which restart_kicker() needs, so they
        // are overwritten only afterwards.
        kicker =
            m == Play_Mode::Play_On ? restart_kicker(mode, mode_start, pm.start_reason()) : Nobody;
        mode = m;
        mode_start = start;
    }
    if (m != Play_Mode::Play_On) {
        // A restart kick of ours that play did not follow soon missed the
        // ball: it does not make the agent the restart's taker.
        if (self_kick_time >= 0 && now > self_kick_time + RESTART_ANSWER_STEPS) {
            // A kick at step 100 is kept through step 102 and dropped at 103.
            self_kick_time = -1;
        }
        return;
    }
    // The time is cleared once used, or Self would be set again on each later step.
    if (self_kick_time >= 0 && now > self_kick_time) {
        kicker = Self;
        self_kick_time = -1;
    }
    // Nobody leaves the earlier kicker standing, so a ball rolling free keeps its last one.
    const Kicker near = near_ball(f);
    if (near != Nobody) {
        kicker = near;
    }
}
