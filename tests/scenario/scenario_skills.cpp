// The skills scenes can name.  To make a skill available, add one entry
// below: its name, the usage of its arguments, and how to build it from the
// query interface and the arguments (Skill_Arguments reads numbers, points
// and words and reports bad ones).
#include "skill_registry.h"

#include "act_repeat_command.h"

namespace {

// Builds an action of class A from the query interface and the arguments.
template <class A, class... Args>
ref_count_ptr<Soccer_Action> make(const Field_Recog_Interface& f, Args&&... args) {
    return ref_count_ptr<Soccer_Action>(new A(f, std::forward<Args>(args)...));
}

// A test-only action: the command for CYCLES decision steps (default 1).
ref_count_ptr<Soccer_Action> repeated(const Field_Recog_Interface& f,
                                      const Soccer_Composite_Command& command,
                                      const Skill_Arguments& args, std::size_t cycles_at) {
    const long cycles = args.integer_or(cycles_at, 1);
    if (cycles < 1)
        throw Skill_Argument_Error("CYCLES must be at least 1");
    if (args.size() > cycles_at + 1)
        throw Skill_Argument_Error("too many arguments");
    return make<Act_Repeat_Command>(f, command, cycles);
}

} // namespace

void register_scenario_skills(Skill_Registry& r) {
    // Test-only actions that prove the harness: one command each step.
    r.add("stand", "", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        if (a.size() != 0)
            throw Skill_Argument_Error("takes no arguments");
        return make<Act_Repeat_Command>(f, Soccer_Composite_Command(), -1L);
    });
    r.add("dash", "POWER [CYCLES]", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        return repeated(f, Soccer_Composite_Command::Dash(a.number(0)), a, 1);
    });
    r.add("turn", "MOMENT [CYCLES]", [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
        return repeated(f, Soccer_Composite_Command::Turn(Degree(a.number(0))), a, 1);
    });
    r.add("turn_neck", "MOMENT [CYCLES]",
          [](const Field_Recog_Interface& f, const Skill_Arguments& a) {
              return repeated(f, Soccer_Composite_Command::Turn_Neck(Degree(a.number(0))), a, 1);
          });

    // The basic skills (basic_action/) and kicks are added here as they come.
}
