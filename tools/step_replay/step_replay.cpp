/*
 * Drives the agent's cycle manager over a replay connection and records the CPU cost of each
 * decision step. run wires up connection, manager, world model, query interface and an optional
 * behaviour, then loops: the manager takes a step on the recorded messages, and the behaviour's
 * command goes back through the manager. Parse, model and interface times are running sums, so a
 * step's share is the difference between readings before and after it. One local flag switches all
 * the phase timing.
 */
#include "step_replay.h"

#include "field_recog.h"
#include "game_info.h"
#include "replay_connection.h"
#include "soccer_composite_command.h"
#include "soccer_manager.h"
#include "sserver_message_translator.h"
#include "sserver_param.h"
#include "thread_cpu_clock.h"

namespace {

// Adds the CPU time of a piece of work to a sum while it is in scope, when
// timing is on.
class Phase_Timer {
public:
    // With timing off the member stays null, so neither this constructor nor the destructor reads
    // the clock. The parameter hides the member of the same name, hence this-> in the body.
    Phase_Timer(bool on, long long* sum) : sum(on ? sum : nullptr) {
        if (this->sum) {
            start = Thread_Cpu_Clock::now_ns();
        }
    }
    ~Phase_Timer() {
        if (sum) {
            *sum += Thread_Cpu_Clock::now_ns() - start;
        }
    }
    // A copy would add the same span to the sum a second time.
    Phase_Timer(const Phase_Timer&) = delete;
    Phase_Timer& operator=(const Phase_Timer&) = delete;

private:
    long long* sum;
    long long start = 0;
};

// The world model, timing its update.
class Timed_Field_Recog : public Field_Recog {
public:
    Timed_Field_Recog(const SServer_Param* p, const Game_Info& gi, bool goalie, bool* timed)
        : Field_Recog(p, gi, goalie, false), timed(timed) {}
    void update() override {
        Phase_Timer t(*timed, &ns);
        Field_Recog::update();
    }
    long long ns = 0;

private:
    // Points at the caller's flag, which must outlive this object and is read at each update.
    const bool* timed;
};

// The query interface, timing its update.
class Timed_Interface : public Field_Recog_Interface {
public:
    Timed_Interface(const Field_Recog_Abstract* f, bool* timed)
        : Field_Recog_Interface(f), timed(timed) {}
    void update() override {
        Phase_Timer t(*timed, &ns);
        Field_Recog_Interface::update();
    }
    long long ns = 0;

private:
    const bool* timed;
};

// The connection skips the init answer, so the model is given side, number and play mode from here
// instead.
Game_Info registration_answer(const Transcript& t) {
    const S_Side_LR side = t.side() == 'l' ? S_Side_LR::Left_Side : S_Side_LR::Right_Side;
    Game_Info gi;
    gi.our_side = side;
    gi.self_player_number = t.unum();
    gi.play_mode = SServer_Message_Translator::string_to_play_mode(t.initial_play_mode(), side);
    return gi;
}

} // namespace

Step_Replay::Step_Replay(const Transcript& transcript,
                         const Replay_Behaviour_Factory& make_behaviour)
    : transcript(transcript), make_behaviour(make_behaviour) {}

// Appends to *costs without clearing it, so entries from earlier runs stay in front.
void Step_Replay::run(std::vector<Step_Cost>* costs, long long reading_cost_ns) const {
    bool timed = phases;
    // Declared ahead of the connection and the model, which are built from it; locals are
    // destroyed in reverse order.
    ref_count_ptr<SServer_Param> param(new SServer_Param());
    Replay_Connection connection(*param, transcript);
    connection.time_parsing(timed);
    Soccer_Manager manager(param, &connection, false);
    Timed_Field_Recog model(param.get(), registration_answer(transcript), transcript.goalie(),
                            &timed);
    manager.register_field_recog(&model, true);
    Timed_Interface interface(&model, &timed);
    manager.register_field_recog_interface(&interface);
    manager.pin_view(View_Width::Normal, View_Quality::High);
    ref_count_ptr<Soccer_Action> action;
    // Without a factory action stays null, and the loop measures steps in which no command is
    // sent.
    if (make_behaviour) {
        action = make_behaviour(interface, transcript);
    }

    while (connection.responsive() && !manager.game_over()) {
        Step_Cost c;
        const long long parse0 = connection.parse_ns();
        const long long model0 = model.ns;
        const long long interface0 = interface.ns;
        long long behaviour = 0;
        const long long start = Thread_Cpu_Clock::now_ns();
        manager.next_step();
        // The messages ran out before the step was due: no step.
        const bool complete = connection.responsive() || manager.next_step_ready();
        // Taking the last message makes the connection unresponsive, yet the step it completed may
        // still be due; next_step_ready tells that case from a step cut short.
        if (complete && action && !action->finished()) {
            Soccer_Composite_Command command;
            {
                // The inner block ends the timer before the command is sent, so behaviour covers
                // get_command alone, while the total includes sending.
                Phase_Timer t(timed, &behaviour);
                command = action->get_command();
            }
            c.body_command = command.base_command().type() != Soccer_Command::No_Command_Command &&
                             command.base_command().type() != Soccer_Command::Illegal_Command;
            manager.send_composite_command(command, 0L);
        }
        const long long end = Thread_Cpu_Clock::now_ns();
        // Costs of a step cut short are dropped, so *costs holds complete steps only.
        if (!complete) {
            break;
        }
        c.cycle = interface.current_time().main_step();
        // Takes off the caller's figure for the clock reading: a span of 52000 with a cost of 200
        // gives 51800.
        c.total_ns = end - start - reading_cost_ns;
        c.parse_ns = connection.parse_ns() - parse0;
        c.model_ns = model.ns - model0;
        c.interface_ns = interface.ns - interface0;
        c.behaviour_ns = behaviour;
        // The digest covers everything sent so far, not just this step, so the first entry that
        // differs between two runs shows where their decisions parted.
        c.sent_digest = connection.sent_digest();
        costs->push_back(c);
    }
}
