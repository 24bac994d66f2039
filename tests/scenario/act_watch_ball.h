// A test-only action for scenes: a skill with the face kept on the ball.
#pragma once

#include "ref_count_ptr.h"
#include "soccer_action.h"

// Runs another action and turns the neck so that the face points at the
// ball, as the team behaviours do around a body skill that has no neck
// control of its own.  Finished when the inner action is.
class Act_Watch_Ball : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Watch_Ball);

public:
    Act_Watch_Ball(const Field_Recog_Interface& f, const ref_count_ptr<Soccer_Action>& inner);
    Act_Watch_Ball(const Act_Watch_Ball& other);
    bool finished() const override;

private:
    ref_count_ptr<Soccer_Action> inner;
};
