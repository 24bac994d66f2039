// Who last kicked the ball since the last stoppage, as far as the agent saw.
#pragma once

#include "field_recog_interface.h"
#include "s_basic.h"

// The referee forbids our goalkeeper to catch a ball that a teammate kicked
// last (a back pass).  Nothing tells the agent who kicks, so this memory
// judges it from what the agent sees, one decision step after another:
// - A stoppage forgets every kicker.  When play resumes from a restart, its
//   taker kicked: a teammate at our restarts (the agent itself when it sent
//   the kick), an opponent at theirs, nobody at a drop ball.
// - In play, a player seen with the ball within its kicking reach may have
//   kicked it.  A teammate counts with a generous margin for the estimates'
//   error and wins over an opponent near the ball at the same time; an
//   opponent counts only when clearly within reach; a player of unknown
//   team counts as a teammate.  So the memory errs towards "a teammate":
//   a catch forgone costs less than an indirect free kick in our own
//   penalty area.
// - A kick the agent itself sent with the ball in its reach counts from
//   the next step on.
// Only steps that see the ball (or saw it in the step before) are judged.
class Last_Kicker_Memory {
public:
    enum Kicker { Nobody = 0, Self = 1, Teammate = 2, Opponent = 3 };

    // A teammate may have kicked when the ball lies within its kickable
    // distance plus this margin plus TEAMMATE_MARGIN_RATE times the
    // ball's distance from the agent (the seen positions' error grows with
    // the distance).
    static const double TEAMMATE_MARGIN;
    static const double TEAMMATE_MARGIN_RATE;
    // An opponent has kicked only when the ball lies within its kickable
    // distance plus this margin.
    static const double OPPONENT_MARGIN;
    // Players count when their position is at least this fresh.
    static constexpr long TEAMMATE_ACCURACY = -5;
    static constexpr long OPPONENT_ACCURACY = -2;
    // The ball is judged when its position is at least this fresh.
    static constexpr long BALL_ACCURACY = -1;
    // The referee's play_on follows a restart kick within this many steps.
    static constexpr long RESTART_ANSWER_STEPS = 2;

    Last_Kicker_Memory();

    // Takes in the current step; call it once per decision step, before
    // asking last().
    void update(const Field_Recog_Interface& f);
    // The agent sent a kick with the ball in its reach at this step.
    void self_kicked(long time);

    Kicker last() const { return kicker; }
    // A teammate, or possibly one, kicked the ball last: our goalkeeper may
    // not catch it.
    bool back_pass() const { return kicker == Teammate; }

    static const char* name(Kicker k);

private:
    Kicker kicker;
    Play_Mode mode;
    long mode_start;
    long self_kick_time;

    // The kicker when play resumes after `previous` (started at
    // `previous_start`) for the reason given.
    Kicker restart_kicker(const Play_Mode& previous, long previous_start,
                          const Server_Raw_Whistle_Info& reason) const;
    // Who, seen near the ball now, may have kicked it; Nobody when no one.
    static Kicker near_ball(const Field_Recog_Interface& f);
};
