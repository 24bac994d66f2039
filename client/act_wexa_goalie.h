// Top-level behaviour of the goalkeeper.
#pragma once

#include "angle.h"
#include "command_queue.h"
#include "d2_vector.h"
#include "field_recog_interface.h"
#include "last_kicker_memory.h"
#include "soccer_action.h"

// The goalkeeper: before the kick-off it moves to the middle of our goal
// area's front line; in the game it stands at the goal-guarding point
// (Act_Morvan_Basic_Mode::get_best_position) against the ball, catches a
// ball in its catchable area inside our penalty area during play, chases a
// ball it reaches first inside the penalty area and clears a ball at its
// feet.  It never catches a ball that a teammate kicked last (the referee
// calls a back pass; Last_Kicker_Memory tells), nor within the catch ban
// after an attempt.  Holding the ball it moves once towards the side of the
// area with fewer opponents, and then puts the ball back in play with one
// kick well before the referee's drop ball; it takes our goal kick with one
// kick too, and does not kick again before somebody else has touched the
// ball (the free-kick fault).  Every cycle it sends a body command; the
// neck follows the ball or looks around, as for the field players.
class Act_Wexa_Goalie : public Soccer_Action {
    SOCCER_BEHAVIOUR_WITH_FILTER(Act_Wexa_Goalie);

public:
    // The ball must lie this much inside the catchable length, and inside
    // our penalty area, for a catch: the estimates' error.
    static const double CATCH_LENGTH_MARGIN;
    static const double CATCH_AREA_MARGIN;
    // A catch needs the ball seen at least this recently.
    static constexpr long CATCH_BALL_ACCURACY = -1;
    // Holding the ball or at our goal kick, the keeper kicks once this many
    // cycles have passed since the restart began (teammates spread out
    // meanwhile), and at the latest RESTART_DEADLINE_MARGIN cycles before
    // the referee would drop the ball.
    static constexpr long RESTART_WAIT = 8;
    static constexpr long RESTART_DEADLINE_MARGIN = 25;
    // Where the keeper carries a caught ball: this far inside the penalty
    // area's front line, this far from the middle.
    static const double HOLD_SPOT_DEPTH;
    static const double HOLD_SPOT_SIDE;
    // Before the kick the keeper turns to face the ball when it lies more
    // than this off its body (a kick of a ball ahead is stronger).
    static const Angle KICK_FACING_ERROR;
    // Within this distance of its point the keeper stands and faces the
    // ball; farther it runs there.
    static const double POSITION_ERROR;
    // The ball is searched for when its position is older than this.
    static constexpr long BALL_SEARCH_ACCURACY = -10;

protected:
    Last_Kicker_Memory kicker;
    // The step of the last catch sent; -1 for none.
    long last_catch_time;
    // The restart the keeper is taking (its start time) and what it did in
    // it: the moves sent, the step of the last move and of its kick (-1
    // before them).
    long restart_start;
    int restart_moves;
    long restart_move_time;
    long restart_kick_time;
    // Our restart kick was made and nobody else has touched the ball since:
    // a second kick would be a free-kick fault.
    bool second_touch_banned;
    Command_Queue kick_q;
    Command_Queue premise_q;
    Command_Queue filter_q;

    // The body command of this cycle for each situation.
    Soccer_Composite_Command before_kick_off();
    Soccer_Composite_Command take_restart(bool holding);
    Soccer_Composite_Command in_play();
    Soccer_Composite_Command guard_goal();
    // Turns the body towards the ball (a turn of 0 when already facing it),
    // or 30 degrees when the ball is unknown.
    Soccer_Composite_Command face_ball() const;
    // One kick that puts the ball into play: a full-power kick along the
    // clearance direction.
    Soccer_Composite_Command restart_kick() const;
    // Where the keeper carries a caught ball.
    D2_Vector hold_spot() const;
    // Remembers a kick the keeper sends with the ball in its reach.
    Soccer_Composite_Command note_kick(const Soccer_Composite_Command& c);

public:
    explicit Act_Wexa_Goalie(const Field_Recog_Interface& field);
    ~Act_Wexa_Goalie() override;

    bool finished() const override { return false; }

    // Whether the ball now lies where a catch takes it: inside our penalty
    // area and within the keeper's catchable length, both with their
    // margins.
    static bool ball_in_catch_area(const Field_Recog_Interface& f);
    // The catch direction, relative to the body, that points the catch
    // area at the ball.
    static Angle catch_direction(const Field_Recog_Interface& f);
    // Whether the keeper catches now: the ball in play and in its catch
    // area, the keeper not banned by an earlier attempt, and no teammate
    // the last kicker.
    bool catch_allowed() const;
    // Who the keeper believes kicked the ball last.
    Last_Kicker_Memory::Kicker last_kicker() const { return kicker.last(); }
    // The goal-guarding point against the ball.
    static D2_Vector guard_point(const Field_Recog_Interface& f);
};
