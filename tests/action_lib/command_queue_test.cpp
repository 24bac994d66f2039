/*
 * Checks the plain, time-limited and condition-bound command queues and the controller that keeps
 * several queues exclusive. Act_Script supplies actions of known length, and Flag_Predicate a
 * condition that a test switches from outside. Commands are told apart by their dash power, so the
 * order of the powers popped shows which element played. The clock of the shared world moves only
 * when a test sets it, which makes time limits exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_queue.h"
#include "hand_built_world.h"

namespace {

// Sends the given commands one per cycle and finishes with the last one.
class Act_Script : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Script);

public:
    Act_Script(const Field_Recog_Interface& f, const std::vector<Soccer_Composite_Command>& s)
        : Soccer_Action(f), script(s), next(0) {}
    std::vector<Soccer_Composite_Command> script;
    // Held by value along with the script, so a copied action goes on from the same place and
    // advances on its own.
    size_t next;
};

Soccer_Composite_Command Act_Script::INTERNAL_real_action() {
    const Soccer_Composite_Command c = script[next++];
    // The action finishes while its last command is being handed out, not on a further call. With
    // two commands, the second call raises next to 2 and sets the flag. The script must not be
    // empty, and nothing may ask again after the end.
    if (next == script.size()) {
        set_finished();
    }
    return c;
}

// Holds while its flag is set.
class Flag_Predicate : public Field_Predicate {
public:
    explicit Flag_Predicate(const bool& f) : flag(f) {}
    bool operator()(const Field_Recog_Interface&) const override { return flag; }

private:
    // A reference, so a test can flip its variable after the queue has taken the predicate. The
    // variable must outlive the predicate.
    const bool& flag;
};

Soccer_Composite_Command dash(double power) {
    return Soccer_Composite_Command::Dash(power);
}

// Any other command fails the test and gives -1, a power no test uses, so dash_power() is only
// asked of a dash.
double dash_power(const Soccer_Composite_Command& c) {
    EXPECT_EQ(c.base_type(), Soccer_Command::Dash_Command);
    return c.base_type() == Soccer_Command::Dash_Command ? c.base_command().dash_power() : -1.0;
}

class Command_Queue_Test : public ::testing::Test {
protected:
    // Must stay declared before field, which is built from its address. The clock starts at cycle
    // 100.
    Hand_Built_World world{1, 100};
    Field_Recog_Interface field{&world};

    // Callers hand the new action straight to a queue or a ref_count_ptr; nothing here deletes it.
    Soccer_Action* script(const std::vector<Soccer_Composite_Command>& s) {
        return new Act_Script(field, s);
    }
};

TEST_F(Command_Queue_Test, PlaysCommandsInOrderThenFinishes) {
    Command_Queue q;
    q.push(dash(50.0)).push(Soccer_Composite_Command::Kick(30.0, Angle()));
    EXPECT_FALSE(q.finished());
    EXPECT_TRUE(static_cast<bool>(q));
    EXPECT_DOUBLE_EQ(dash_power(q.pop()), 50.0);
    // A queue is an action too: get_command() takes the next element just as pop() does.
    EXPECT_EQ(q.get_command().base_type(), Soccer_Command::Kick_Command);
    EXPECT_TRUE(q.finished());
    EXPECT_TRUE(q.succeeded());
    EXPECT_THROW(q.pop(), Command_Queue::Empty_Queue_Pop_Exception);
}

TEST_F(Command_Queue_Test, CommandsWithoutBodyAreSkipped) {
    Command_Queue neck_only(Soccer_Composite_Command::Turn_Neck(Angle(Angle::Degree, 30.0)));
    EXPECT_TRUE(neck_only.empty());
    EXPECT_THROW(neck_only.pop(), Command_Queue::Empty_Queue_Pop_Exception);

    Command_Queue q;
    q.push(Soccer_Composite_Command::Illegal());
    q.push(Soccer_Composite_Command::No_Command());
    q.push(dash(20.0));
    // Neither of the two bodiless commands may use up a pop, so the first pop already gives 20.
    EXPECT_DOUBLE_EQ(dash_power(q.pop()), 20.0);
    EXPECT_TRUE(q.empty());
}

TEST_F(Command_Queue_Test, TwoCommandPushMerges) {
    Command_Queue q;
    // Two arguments of one push share a cycle, while chained pushes take one cycle each. A single
    // pop therefore empties the queue.
    q.push(Soccer_Composite_Command::Turn_Neck(Angle(Angle::Degree, 10.0)), dash(40.0));
    const Soccer_Composite_Command c = q.pop();
    EXPECT_DOUBLE_EQ(dash_power(c), 40.0);
    EXPECT_TRUE(c.turn_neck());
    EXPECT_TRUE(q.empty());
}

TEST_F(Command_Queue_Test, ActionRunsUntilFinishedBeforeNextElement) {
    // The action stays at the front until it reports finished, so it fills three pops and the dash
    // of 4 comes fourth.
    Command_Queue q(script({dash(1.0), dash(2.0), dash(3.0)}));
    q.push(dash(4.0));
    for (double p : {1.0, 2.0, 3.0, 4.0}) {
        EXPECT_DOUBLE_EQ(dash_power(q.pop()), p);
    }
    EXPECT_TRUE(q.finished());
}

TEST_F(Command_Queue_Test, ActionFinishingWithoutBodyCommandPassesItsTurnOn) {
    Command_Queue q(script({dash(1.0), Soccer_Composite_Command::Turn_Neck(Angle())}));
    q.push(dash(2.0));
    EXPECT_DOUBLE_EQ(dash_power(q.pop()), 1.0);
    // The action ends with a neck-only command: the same pop moves on.
    EXPECT_DOUBLE_EQ(dash_power(q.pop()), 2.0);

    // As the last element, its no-command composite is returned.
    Command_Queue last(script({Soccer_Composite_Command::Turn_Neck(Angle())}));
    const Soccer_Composite_Command c = last.pop();
    EXPECT_EQ(c.base_type(), Soccer_Command::No_Command_Command);
    EXPECT_TRUE(c.turn_neck());
    EXPECT_TRUE(last.empty());
}

TEST_F(Command_Queue_Test, FinishedAndEmptyActionsAreNotQueued) {
    ref_count_ptr<Soccer_Action> done(script({dash(1.0)}));
    // This one call finishes the script, so the queue is given an action that is already finished.
    done->get_command();
    Command_Queue q(done);
    q.push(ref_count_ptr<Soccer_Action>());
    EXPECT_TRUE(q.empty());
}

TEST_F(Command_Queue_Test, CopiesCloneQueuedActions) {
    Command_Queue original(script({dash(1.0), dash(2.0)}));
    original.push(dash(3.0));

    Command_Queue copied(original);
    // If the copy shared the action, these pops would use up the original's script and the checks
    // at the end would fail.
    EXPECT_DOUBLE_EQ(dash_power(copied.pop()), 1.0);
    EXPECT_DOUBLE_EQ(dash_power(copied.pop()), 2.0);

    const ref_count_ptr<Soccer_Action> cloned = original.copy();
    EXPECT_DOUBLE_EQ(dash_power(cloned->get_command()), 1.0);

    Command_Queue assigned;
    assigned.push(dash(9.0));
    // Assignment replaces the old content: the dash of 9 must not come out. Assigning the queue to
    // itself must then leave the content intact.
    assigned = original;
    assigned = assigned;
    EXPECT_DOUBLE_EQ(dash_power(assigned.pop()), 1.0);

    // The original's action was never asked.
    EXPECT_DOUBLE_EQ(dash_power(original.pop()), 1.0);
    EXPECT_DOUBLE_EQ(dash_power(original.pop()), 2.0);
    EXPECT_DOUBLE_EQ(dash_power(original.pop()), 3.0);
}

TEST_F(Command_Queue_Test, QueueNestsAsAnAction) {
    Command_Queue inner;
    inner.push(dash(1.0)).push(dash(2.0));
    Command_Queue outer(inner.copy());
    outer.push(dash(3.0));
    for (double p : {1.0, 2.0, 3.0}) {
        EXPECT_DOUBLE_EQ(dash_power(outer.pop()), p);
    }
    EXPECT_TRUE(outer.finished());
}

TEST_F(Command_Queue_Test, TimeLimitQueueExpires) {
    // Three cycles from 100 end at 103: the rest is 2 at cycle 101 and 0 from 103 on, never
    // negative.
    Time_Limit_Queue q(field, 3, dash(1.0));
    q.push(dash(2.0)).push(dash(3.0)).push(dash(4.0));
    world.time(101);
    EXPECT_EQ(q.rest(), 2);
    EXPECT_DOUBLE_EQ(dash_power(q.pop()), 1.0);
    world.time(102);
    EXPECT_FALSE(q.empty());
    EXPECT_DOUBLE_EQ(dash_power(q.pop()), 2.0);
    world.time(103);
    // The dashes of 3 and 4 are still held, but an expired queue reports itself empty and refuses
    // to pop.
    EXPECT_TRUE(q.empty());
    EXPECT_TRUE(q.finished());
    EXPECT_EQ(q.rest(), 0);
    EXPECT_THROW(q.pop(), Command_Queue::Empty_Queue_Pop_Exception);
    world.time(105);
    EXPECT_EQ(q.rest(), 0);

    // The new limit counts from the current cycle, 105. The dash of 3 then plays, so expiry only
    // hides the remaining commands.
    q.set_limit(2);
    EXPECT_EQ(q.rest(), 2);
    EXPECT_DOUBLE_EQ(dash_power(q.pop()), 3.0);
}

TEST_F(Command_Queue_Test, CopiedTimeLimitQueueKeepsItsLimit) {
    Command_Queue outer(new Time_Limit_Queue(field, 1, dash(1.0)));
    outer.push(dash(2.0));
    const Command_Queue copied(outer);
    // Popping changes a queue, so the const copy is copied again; the limit has to survive both
    // steps.
    Command_Queue run(copied);
    world.time(101);
    // The expired inner queue is finished and skipped in the copy too.
    EXPECT_DOUBLE_EQ(dash_power(run.pop()), 2.0);

    Time_Limit_Queue assigned(field, 10);
    assigned = Time_Limit_Queue(field, 2, dash(5.0));
    EXPECT_EQ(assigned.rest(), 2);
    EXPECT_DOUBLE_EQ(dash_power(assigned.pop()), 5.0);
}

TEST_F(Command_Queue_Test, ConditionQueueClearsWhenConditionFails) {
    bool flag = true;
    const ref_count_ptr<const Field_Predicate> holds(new Flag_Predicate(flag));
    Condition_Queue q(field, holds, dash(1.0));
    q.push(dash(2.0));
    EXPECT_TRUE(q(field));
    EXPECT_DOUBLE_EQ(dash_power(q.pop()), 1.0);

    flag = false;
    // This call notices the failed condition and drops the dash of 2 for good. Unlike an expired
    // time limit, setting the flag again brings nothing back.
    EXPECT_TRUE(q.empty());
    flag = true;
    EXPECT_TRUE(q.empty());
    EXPECT_THROW(q.pop(), Command_Queue::Empty_Queue_Pop_Exception);

    // Without a condition, or with the base predicate, the queue is empty.
    Condition_Queue none(field, ref_count_ptr<const Field_Predicate>(), dash(1.0));
    EXPECT_FALSE(none(field));
    EXPECT_TRUE(none.empty());
    Condition_Queue never(field, ref_count_ptr<const Field_Predicate>(new Field_Predicate()),
                          dash(1.0));
    EXPECT_TRUE(never.empty());
}

TEST_F(Command_Queue_Test, ExclusiveControllerClearsOtherQueues) {
    Exclusive_Queue_Controler controler;
    Command_Queue q1(dash(1.0));
    Command_Queue q2(dash(2.0));
    Command_Queue q3(dash(3.0));
    controler.register_queue(&q1);
    controler.register_queue(&q2);
    controler.register_queue(&q3);

    // The other queues are cleared, but the target keeps what it held: 1 plays before the added 4.
    controler.push(q1, dash(4.0));
    EXPECT_TRUE(q2.empty());
    EXPECT_TRUE(q3.empty());
    EXPECT_DOUBLE_EQ(dash_power(q1.pop()), 1.0);
    EXPECT_DOUBLE_EQ(dash_power(q1.pop()), 4.0);

    controler.push(q2, script({dash(5.0)}));
    controler.push(q2, dash(6.0));
    EXPECT_DOUBLE_EQ(dash_power(q2.pop()), 5.0);
    EXPECT_DOUBLE_EQ(dash_power(q2.pop()), 6.0);

    // A direct push bypasses the controller and clears nothing, which leaves q1 filled for the
    // next call.
    q1.push(dash(7.0));
    controler.clear_all_queues();
    EXPECT_TRUE(q1.empty());
}

TEST_F(Command_Queue_Test, ExclusiveControllerReportsMisuse) {
    Exclusive_Queue_Controler controler;
    Command_Queue q1;
    Command_Queue stranger(dash(2.0));
    controler.register_queue(&q1);

    testing::internal::CaptureStderr();
    // Registering a queue twice only prints a warning and still returns the queue.
    EXPECT_EQ(controler.register_queue(&q1), &q1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Exclusive queue registered\n");

    q1.push(dash(1.0));
    testing::internal::CaptureStderr();
    // A push to an unregistered queue still clears the registered ones, so q1 loses its dash,
    // while the stranger's first command stays in place.
    controler.push(stranger, dash(3.0));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "internal error:\n  Exclusive_Queue_Controler: no such queue\n");
    EXPECT_TRUE(q1.empty());
    EXPECT_DOUBLE_EQ(dash_power(stranger.pop()), 2.0);
}

} // namespace
