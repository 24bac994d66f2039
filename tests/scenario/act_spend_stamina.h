// A test-only action for scenes: tires the player.
#pragma once

#include "soccer_action.h"

// Dashes at full power until the player's stamina is at or below a level,
// then finishes.  Facing the edge of the players' area the player spends
// stamina without moving: the way to begin a scene tired, since the trainer
// cannot set stamina.
class Act_Spend_Stamina : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Spend_Stamina);

public:
    Act_Spend_Stamina(const Field_Recog_Interface& f, double level);
    bool finished() const override;

private:
    double level;
};
