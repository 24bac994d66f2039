/*
 * Steers a scene through waiting, prelude and skill, choosing the stage anew on each call. The
 * stages fall through, so the call that finds one stage over already asks the next for its
 * command.
 */
#include "act_scenario_driver.h"

#include "s_basic.h"

Act_Scenario_Driver::Act_Scenario_Driver(const Field_Recog_Interface& f, Skill_Maker make,
                                         bool repeat_skill, Skill_Maker make_prelude)
    : Soccer_Action(f), make_skill(std::move(make)), repeat(repeat_skill), started(false),
      prelude(make_prelude ? make_prelude() : ref_count_ptr<Soccer_Action>()), skill(make_skill()),
      steps(0), current(Phase::Waiting) {}

Act_Scenario_Driver::Act_Scenario_Driver(const Act_Scenario_Driver& other)
    : Soccer_Action(other), make_skill(other.make_skill), repeat(other.repeat),
      started(other.started), prelude(other.prelude ? other.prelude->copy() : other.prelude),
      skill(other.skill ? other.skill->copy() : other.skill), steps(other.steps),
      current(other.current) {}

Soccer_Composite_Command Act_Scenario_Driver::INTERNAL_real_action() {
    if (!started) {
        // The mode matters only until the first step outside before_kick_off; after that `started`
        // stays set and a later return to this mode does not pause the skill.
        if (f.play_mode().mode() == Play_Mode::Before_Kick_Off) {
            current = Phase::Waiting;
            return Soccer_Composite_Command();
        }
        started = true;
    }
    if (prelude && !prelude->finished()) {
        current = Phase::Prelude;
        return prelude->get_command();
    }
    if (skill->finished()) {
        if (!repeat) {
            current = Phase::Done;
            set_finished();
            return Soccer_Composite_Command();
        }
        skill = make_skill();
        // A new skill may be finished at once; this step then sends nothing and is not counted.
        if (skill->finished()) {
            current = Phase::Skill;
            return Soccer_Composite_Command();
        }
    }
    ++steps;
    current = Phase::Skill;
    const Soccer_Composite_Command c = skill->get_command();
    // Checked after the command is taken, so the last command still goes out with the phase left
    // at Skill.
    if (!repeat && skill->finished())
        set_finished();
    return c;
}
