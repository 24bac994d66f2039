// Turning the body toward the ball.
#pragma once

#include "angle.h"
#include "command_queue.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// Turns the body so that the ball is seen at a given angle from the body
// direction (0: straight ahead), within a tolerance.  It first makes sure of
// the player's own pose and then of the ball (searching for it when its
// position is unknown, and never finished while nothing is known of it),
// and aims from where both will be after this cycle.
class Act_Face_To_Ball : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Face_To_Ball);

public:
    // The tolerance callers use when they have none of their own: 1.5 degrees.
    static const Angle DEFAULT_MAX_ERROR;

protected:
    Angle max_error;
    // The ball's wanted direction relative to the body.
    Angle angle;
    Command_Queue self_position_q;
    Command_Queue find_ball_q;

public:
    Act_Face_To_Ball(const Field_Recog_Interface& field, const Angle& max_err, Angle ang);
    ~Act_Face_To_Ball() override;

    bool finished() const override;
};
