#include "act_scenario_driver.h"

#include "s_basic.h"

Act_Scenario_Driver::Act_Scenario_Driver(const Field_Recog_Interface& f, Skill_Maker make,
                                         bool repeat_skill)
    : Soccer_Action(f), make_skill(std::move(make)), repeat(repeat_skill), started(false),
      skill(make_skill()), steps(0) {}

Act_Scenario_Driver::Act_Scenario_Driver(const Act_Scenario_Driver& other)
    : Soccer_Action(other), make_skill(other.make_skill), repeat(other.repeat),
      started(other.started), skill(other.skill ? other.skill->copy() : other.skill),
      steps(other.steps) {}

Soccer_Composite_Command Act_Scenario_Driver::INTERNAL_real_action() {
    if (!started) {
        if (f.play_mode().mode() == Play_Mode::Before_Kick_Off)
            return Soccer_Composite_Command();
        started = true;
    }
    if (skill->finished()) {
        if (!repeat) {
            set_finished();
            return Soccer_Composite_Command();
        }
        skill = make_skill();
        if (skill->finished())
            return Soccer_Composite_Command();
    }
    ++steps;
    const Soccer_Composite_Command c = skill->get_command();
    if (!repeat && skill->finished())
        set_finished();
    return c;
}
