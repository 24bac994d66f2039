// A test-only action for scenes: a skill that starts some cycles later.
#pragma once

#include <functional>

#include "ref_count_ptr.h"
#include "soccer_action.h"

// Stands for a number of decision steps, so that the player has seen the
// scene the trainer set, then makes its skill - from the world as it is
// then - and runs it until it finishes; repeating, it makes the skill anew
// whenever it has finished, at most once per decision step, and never
// finishes itself.
class Act_After : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_After);

public:
    using Skill_Maker = std::function<ref_count_ptr<Soccer_Action>()>;

    Act_After(const Field_Recog_Interface& f, long steps, Skill_Maker make_skill, bool repeat);
    // Copies run a copy of the skill once it is made.
    Act_After(const Act_After& other);
    bool finished() const override;

private:
    long steps_left;
    Skill_Maker make_skill;
    bool repeat;
    ref_count_ptr<Soccer_Action> skill;
};
