// Getting the ball away from our half when nothing better is on.
#pragma once

#include "command_queue.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// Clears the ball at once when an opponent is within 3 m of it or the body
// already points along the clearance direction; otherwise first stops the
// ball, or (the ball still) turns the body and the face towards the
// clearance direction, so that a later defensive kick clears straight.  The
// choice is made once; finished when the chosen skill is done or the ball
// is out of reach.
class Act_Defensive_Kick : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Defensive_Kick);

public:
    // An opponent this close to the ball leaves no time to prepare.
    static const double NEAR_OPPONENT_DISTANCE;
    // The body counts as turned towards the clearance within this angle.
    static const Angle FACING_ERROR;

protected:
    bool initialized;
    Command_Queue q;

public:
    explicit Act_Defensive_Kick(const Field_Recog_Interface& field);
    ~Act_Defensive_Kick() override;

    bool finished() const override;
};
