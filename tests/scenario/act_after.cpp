/*
 * Counts down with empty commands, then makes the skill on demand and passes on its commands.
 */
#include "act_after.h"

Act_After::Act_After(const Field_Recog_Interface& f, long steps, Skill_Maker make, bool again)
    : Soccer_Action(f), steps_left(steps), make_skill(std::move(make)), repeat(again), skill() {}

Act_After::Act_After(const Act_After& other)
    : Soccer_Action(other), steps_left(other.steps_left), make_skill(other.make_skill),
      repeat(other.repeat), skill(other.skill ? other.skill->copy() : other.skill) {}

bool Act_After::finished() const {
    // While no skill has been made the pointer is null, so a run-out countdown alone does not
    // count as finished.
    return !repeat && steps_left <= 0 && skill && skill->finished();
}

Soccer_Composite_Command Act_After::INTERNAL_real_action() {
    if (steps_left > 0) {
        --steps_left;
        return Soccer_Composite_Command();
    }
    if (!skill || (repeat && skill->finished()))
        skill = make_skill();
    return skill->finished() ? Soccer_Composite_Command() : skill->get_command();
}
