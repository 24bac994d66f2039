// Searching for the ball by a fixed sweep of turns.
#pragma once

#include "command_queue.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// Turns the body, neck straight, until the ball's position is known to a
// given accuracy level: after making sure of its own pose it faces where the
// ball was last estimated, sweeps -40, 80, -120 and 160 degrees, faces the
// field centre, and then keeps turning (35 degrees per cycle, later a
// degree more each cycle so that the view does not fall into a cycle).
class Act_Find_Ball : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Find_Ball);

protected:
    Command_Queue init_q;
    bool initialized;
    long accuracy_level;
    int count;

public:
    // The ball counts as found when its coordinate's accuracy level reaches
    // accuracy_level.
    Act_Find_Ball(const Field_Recog_Interface& field, long accuracy_level);
    ~Act_Find_Ball() override;

    bool finished() const override;
};
