// The top-level behaviour of a scenario player.
#pragma once

#include <functional>

#include "ref_count_ptr.h"
#include "soccer_action.h"

// Runs one skill in a scene set up by the trainer: stands (sends nothing)
// while the play mode is before_kick_off, so that the trainer can place
// everything, then runs an optional prelude once (tiring the player, giving
// it speed, waiting a few cycles), then the skill until it finishes, or -
// repeating - a new one whenever the last one has finished.  A repeated
// skill is made at most once per decision step.
class Act_Scenario_Driver : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Scenario_Driver);

public:
    using Skill_Maker = std::function<ref_count_ptr<Soccer_Action>()>;

    // What the driver did in its latest decision step.
    enum class Phase { Waiting, Prelude, Skill, Done };

    // Makes the first skill (and the prelude) at once, so that bad arguments
    // show before play.  An empty prelude maker: no prelude.
    Act_Scenario_Driver(const Field_Recog_Interface& f, Skill_Maker make_skill, bool repeat,
                        Skill_Maker make_prelude = Skill_Maker());
    // Copies run a copy of the current skill.
    Act_Scenario_Driver(const Act_Scenario_Driver& other);

    // Decision steps in which the skill was asked for a command.
    long skill_steps() const { return steps; }
    Phase phase() const { return current; }

private:
    Skill_Maker make_skill;
    bool repeat;
    bool started;
    ref_count_ptr<Soccer_Action> prelude;
    ref_count_ptr<Soccer_Action> skill;
    long steps;
    Phase current;
};
