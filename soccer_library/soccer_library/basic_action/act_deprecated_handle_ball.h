// Moving a kickable ball to a point near the body, kick by kick.
#pragma once

#include "angle.h"
#include "command_queue.h"
#include "d2_vector.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// Moves the kickable ball to a point given relative to the body by
// alternating a placing kick and a stopping kick, until the ball rests
// within a distance of the point or leaves kicking distance.  Finishes at
// once when the player cannot see enough to kick.
class Act_Deprecated_Handle_Ball : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Deprecated_Handle_Ball);

protected:
    D2_Vector to_rel;
    double max_error_r;
    // A placing kick was made in the previous cycle.
    bool stop_ball;
    double kicked_dist;
    Angle kicked_angle;
    Command_Queue q;

    // The ball relative to the body.
    D2_Vector relative_ball() const;

public:
    Act_Deprecated_Handle_Ball(const Field_Recog_Interface& field, const D2_Vector& relative_vector,
                               double max_err_r);
    ~Act_Deprecated_Handle_Ball() override;

    bool finished() const override;
};
