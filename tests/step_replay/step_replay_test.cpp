// The decision-step replay: which recorded messages make a step, that the
// behaviour is asked once in each, and where the replay ends.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "soccer_action.h"
#include "step_replay.h"
#include "transcript.h"

namespace {

// Dashes every cycle and counts how often it was asked.
class Counting_Dash : public Soccer_Action {
public:
    // The counter belongs to the caller, so its total remains readable after the replay has
    // dropped its behaviour objects.
    Counting_Dash(const Field_Recog_Interface& f, int* calls) : Soccer_Action(f), calls(calls) {}
    Soccer_Composite_Command action() override {
        ++*calls;
        return Soccer_Composite_Command::Dash(50.0);
    }
    // The implicit copy constructor copies the pointer, so a copy adds to the same counter as its
    // original.
    ref_count_ptr<Soccer_Action> copy() const override {
        return ref_count_ptr<Soccer_Action>(new Counting_Dash(*this));
    }

private:
    // Not owned; the integer has to outlive this object and its copies.
    int* calls;
};

// Begins with the tab that follows the time, because the callers put the milliseconds in front:
// 100 and body(1) give "100\tRECV\t(sense_body 1 ...".
std::string body(int cycle) {
    return "\tRECV\t(sense_body " + std::to_string(cycle) +
           " (view_mode high normal) (stamina 8000 1) (speed 0 0) (head_angle 0) (kick 0) (dash "
           "0) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0))";
}

std::string see(int cycle) {
    return "\tRECV\t(see " + std::to_string(cycle) +
           " ((f c) 10 0) ((f c t) 35.2 -60) ((g r) 55.3 10) ((b) 5 20 0 0))";
}

// The sender is fixed to the referee, so hear(2, "time_over") gives "(hear 2 referee time_over)".
std::string hear(int cycle, const std::string& what) {
    return "\tRECV\t(hear " + std::to_string(cycle) + " referee " + what + ")";
}

// A transcript of player l7: registration, then the given messages.
Transcript transcript(const std::vector<std::string>& messages) {
    std::vector<std::string> lines = {"0\tSEND\t(init Replay (version 7.08))",
                                      "0\tRECV\t(init l 7 before_kick_off)"};
    // Arrival times start at 100 ms and grow by 10 for each message, whatever its cycle: body(1),
    // see(1), body(2) arrive at 100, 110 and 120.
    long ms = 100;
    for (const std::string& m : messages) {
        lines.push_back(std::to_string(ms) + m);
        ms += 10;
    }
    Transcript t;
    std::string error;
    EXPECT_TRUE(t.read(lines, &error)) << error;
    return t;
}

// What one replay produced: the cycle of each step in order, how often the behaviour was asked,
// and how many steps gave a body command.
struct Replayed {
    std::vector<long> cycles;
    int calls = 0;
    long body_commands = 0;
};

Replayed replay(const Transcript& t) {
    Replayed r;
    // The factory keeps a reference to r and the behaviour a pointer to r.calls. Both stay valid
    // because r is declared before the replay and so is destroyed after it.
    Step_Replay replay(t, [&r](const Field_Recog_Interface& f, const Transcript&) {
        return ref_count_ptr<Soccer_Action>(new Counting_Dash(f, &r.calls));
    });
    std::vector<Step_Cost> costs;
    replay.run(&costs, 0);
    for (const Step_Cost& c : costs) {
        r.cycles.push_back(c.cycle);
        r.body_commands += c.body_command ? 1 : 0;
    }
    return r;
}

} // namespace

TEST(Step_Replay, StepsWhenBodySenseAndVisualMessageOfACycleAreIn) {
    struct Case {
        const char* name;
        std::vector<std::string> messages;
        std::vector<long> cycles;
    };
    const Case cases[] = {
        {"every cycle seen", {body(1), see(1), body(2), see(2), body(3), see(3)}, {1, 2, 3}},
        {"a cycle without sight makes no step",
         {body(1), see(1), body(2), body(3), see(3)},
         {1, 3}},
        {"aural messages wait for the sight",
         {body(1), hear(1, "play_on"), see(1), body(2), see(2)},
         {1, 2}},
        {"a second sight in the cycle makes no second step",
         {body(1), see(1), see(1), body(2), see(2)},
         {1, 2}},
        {"a step cut short by the end is left out", {body(1), see(1), body(2)}, {1}},
        {"nothing after the end of the game",
         {body(1), see(1), body(2), hear(2, "time_over"), see(2), body(3), see(3)},
         {1, 2}},
    };
    for (const Case& c : cases) {
        const Replayed r = replay(transcript(c.messages));
        EXPECT_EQ(r.cycles, c.cycles) << c.name;
        // With one call and one body command for each step, neither a skipped nor a repeated
        // request can hide behind a correct list of cycles.
        EXPECT_EQ(r.calls, static_cast<int>(c.cycles.size())) << c.name;
        EXPECT_EQ(r.body_commands, static_cast<long>(c.cycles.size())) << c.name;
    }
}

// The steps follow the recorded arrival times, not the replay's own pace:
// before kick-off the cycle stands still, and a body sense of the same cycle
// a whole cycle after the last one makes a new step, while a copy 30 ms
// after it is the network's duplicate and makes none.
TEST(Step_Replay, RecordedArrivalTimesDecideTheSteps) {
    std::vector<std::string> lines = {"0\tSEND\t(init Replay (version 7.08))",
                                      "0\tRECV\t(init l 7 before_kick_off)"};
    // Body senses arrive at 100, 200, up to 500 ms, each followed by its sight 20 ms later, and
    // all carry cycle 0. Only the arrival times can tell the five steps apart.
    for (int i = 1; i <= 5; ++i) {
        lines.push_back(std::to_string(100 * i) + body(0));
        lines.push_back(std::to_string(100 * i + 20) + see(0));
    }
    // Follows the body sense of 500 ms by 30 ms, so the sight at 540 must not complete a sixth
    // step.
    lines.push_back("530" + body(0));
    lines.push_back("540" + see(0));
    Transcript t;
    std::string error;
    ASSERT_TRUE(t.read(lines, &error)) << error;
    const Replayed r = replay(t);
    EXPECT_EQ(r.cycles, std::vector<long>({0, 0, 0, 0, 0}));
}

// One Step_Replay is run twice over the same transcript, so state left from the first run would
// show in the second.
TEST(Step_Replay, EachRunStartsAFreshAgent) {
    const Transcript t = transcript({body(1), see(1), body(2), see(2)});
    int calls = 0;
    Step_Replay replay(t, [&calls](const Field_Recog_Interface& f, const Transcript&) {
        return ref_count_ptr<Soccer_Action>(new Counting_Dash(f, &calls));
    });
    std::vector<Step_Cost> costs;
    replay.run(&costs, 0);
    // The costs are appended, not replaced: two steps from each run make four entries, and index 2
    // is the second run's first step, back at cycle 1.
    replay.run(&costs, 0);
    ASSERT_EQ(costs.size(), 4u);
    EXPECT_EQ(costs[2].cycle, 1);
    EXPECT_EQ(calls, 4);
}

TEST(Step_Replay, WithoutBehaviourThePlayerOnlyFollowsTheGame) {
    const Transcript t = transcript({body(1), see(1), body(2), see(2)});
    // An empty factory means there is no behaviour to ask. Steps are still found and recorded, but
    // without a body command.
    Step_Replay replay(t, Replay_Behaviour_Factory());
    std::vector<Step_Cost> costs;
    replay.run(&costs, 0);
    ASSERT_EQ(costs.size(), 2u);
    EXPECT_FALSE(costs[0].body_command);
    EXPECT_EQ(costs[1].cycle, 2);
}
