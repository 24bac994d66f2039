// Killing the ball's motion with a kick against it.
#pragma once

#include "field_recog_interface.h"
#include "soccer_action.h"

// Kicks against the kickable ball's velocity, every cycle, until the ball is
// slower than a threshold or out of kicking distance.
class Act_Stop_Ball : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Stop_Ball);

protected:
    double speed_threshold;

public:
    Act_Stop_Ball(const Field_Recog_Interface& field, double thr);
    ~Act_Stop_Ball() override;

    bool finished() const override;
};
