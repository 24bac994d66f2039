// Putting the ball into play at one of our set pieces with a single kick.
#pragma once

#include "command_queue.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// The taker's one touch at a kick-off, kick-in, free kick, corner or goal
// kick: the referee calls a free-kick fault when the taker touches the ball
// twice before anybody else, so every play here is one kick.  From the pass
// course table without the taker's own dribble: a shot when the table
// offers one and the set piece allows a goal straight from it (not at an
// indirect free kick); a full-power pass to the chosen receiver; with no
// pass on, a cross in front of the goal near the opponents' goal line and
// a clearance elsewhere.  Decided once; finished after the kick.
class Act_Set_Piece_Kick : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Set_Piece_Kick);

public:
    // With no pass on and the ball at least this far up-field (the
    // opponents' penalty-area line), the ball is crossed towards
    // CROSS_POINT.
    static const D2_Vector CROSS_POINT;

    // The kinds of play.
    enum Play { Shot, Pass, Cross, Clear };

protected:
    bool initialized;
    Command_Queue q;

public:
    explicit Act_Set_Piece_Kick(const Field_Recog_Interface& field);
    ~Act_Set_Piece_Kick() override;

    bool finished() const override;

    // The play for the situation, with the receiver's uniform number for a
    // pass in *receiver (when not null) and the absolute direction or
    // target in *target.
    static Play choose(const Field_Recog_Interface& f, int* receiver, D2_Vector* target);
};
