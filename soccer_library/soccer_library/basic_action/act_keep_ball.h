// Holding a kickable ball away from the nearest opponent.
#pragma once

#include "command_queue.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// Keeps the kickable ball: first stops the ball and the player, then,
// cycle after cycle, moves the ball to the side of the body away from the
// nearest other player (two cycles per plan); with nobody near it stops
// ball and player and glances round.  Finished once the ball is out of
// kicking distance.
class Act_Keep_Ball : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Keep_Ball);

protected:
    Command_Queue q;

public:
    explicit Act_Keep_Ball(const Field_Recog_Interface& field);
    ~Act_Keep_Ball() override;

    bool finished() const override;
};
