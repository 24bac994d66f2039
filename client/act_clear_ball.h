// Clearing the ball as hard as possible along a free direction.
#pragma once

#include "angle.h"
#include "command_queue.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// Kicks the ball as hard as possible in a clearance direction that no
// opponent can reach: towards the wing on the ball's side first, then a scan
// of directions up-field, never back across our goal mouth; straight
// up-field at once when an opponent can kick the ball already.  Plans once,
// then serves the kick until it is done.
class Act_Clear_Ball : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Clear_Ball);

public:
    // A clearance line needs at least this margin to every opponent's reach.
    static const Angle MIN_FREE_ANGLE;

protected:
    Command_Queue q;
    bool initialized;

    // Whether an opponent, or a player of unknown team, whose position is
    // usable can kick the ball now.
    static bool opponent_kickable(const Field_Recog_Interface& f);
    // Whether the ball may be cleared along dir (absolute): not back across
    // our goal mouth, not out over a near touch line, and with a margin of
    // MIN_FREE_ANGLE to every opponent within 40 m of the ball.
    static bool check_free_angle(const Field_Recog_Interface& f, const Angle& dir);

public:
    explicit Act_Clear_Ball(const Field_Recog_Interface& field);
    ~Act_Clear_Ball() override;

    bool finished() const override;

    // The clearance direction: towards a point 2 m inside the touch line on
    // the ball's side, 20, 10 or 0 m into the opponent half, when free; else
    // the first free direction of a scan away from the nearer touch line;
    // else straight away from our goal.
    static Angle clear_cource(const Field_Recog_Interface& f);
};
